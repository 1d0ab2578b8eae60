#pragma once

#include <QList>
#include <QObject>
#include <QPair>
#include <QString>

#include <functional>

class QPoint;
class QPushButton;
class Receiver;

// The RS-232 button beyond its click: its tooltip (the port's own word, the servers beside the
// panel with their clients and problems, the receiver's silence) and its menu (the ports to
// choose from, the servers' switches, the language). What is chosen there is asked for with a
// signal; the port is chosen at once.
class PortButton : public QObject {
  Q_OBJECT
public:
  // The port's state as a screen reader says it ("Serial port: open").
  static QString spokenState(bool open);
  // A server as the menu and the tooltip tell of it.
  struct ServerStatus {
    bool available = false; // offered in the menu at all
    bool listening = false;
    QString where; // "127.0.0.1:4532", or the page's address
    int clients = 0;
    QString error;   // why it could not listen, or a warning while it listens
    QString instead; // a free place to offer when its port is taken
  };

  PortButton(QPushButton *button, Receiver *receiver, QObject *parent = nullptr);

  // The port's own word: what it does, or why it did not open.
  void setTip(const QString &tip);
  QString tip() const { return m_tip; }
  void showSilence(int unanswered);
  void showRemote(const ServerStatus &status);
  void showWeb(const ServerStatus &status);
  // The Icecast stream: "where" host:port/mount, "listening" while it streams.
  void showIcecast(const ServerStatus &status);
  // The receiver's sound: "where" the input's name, "clients" who listen, "listening" not
  // switched off; `chosen` the input as chosen ("" the system's default, "off", an id).
  void showSound(const ServerStatus &status, const QString &chosen);
  // The sound inputs present now, by id and name, offered in the menu.
  std::function<QList<QPair<QString, QString>>()> soundInputs;
  void showLanguage(const QString &language) { m_language = language; }

Q_SIGNALS:
  void portChosen();
  void remoteSwitchRequested(bool on);
  void webSwitchRequested(bool on);
  void webMoveRequested(const QString &where);
  void icecastSwitchRequested(bool on);
  void soundInputRequested(const QString &input);
  void languageRequested(const QString &language);

private:
  void showMenu(const QPoint &at);
  void choose(const QString &device);
  void refresh();

  QPushButton *m_button;
  Receiver *m_receiver;
  QString m_tip;
  ServerStatus m_remote, m_web, m_sound, m_icecast;
  QString m_soundChosen;
  QString m_language;
  int m_unanswered = 0;
};
