#pragma once

#include "FeatureStatus.h"

#include <QList>
#include <QObject>
#include <QPair>
#include <QString>

#include <functional>
#include <map>

class QMenu;
class QPoint;
class QPushButton;
class Receiver;

// The RS-232 button beyond its click: its tooltip (the port's own word, the features beside the
// panel as they tell of themselves, the receiver's silence) and its menu (the ports to choose
// from, the features' switches, the language). What is chosen there is asked for with a
// signal; the port is chosen at once.
class PortButton : public QObject {
  Q_OBJECT
public:
  // The port's state as a screen reader says it ("Serial port: open").
  static QString spokenState(bool open);
  PortButton(QPushButton *button, Receiver *receiver, QObject *parent = nullptr);

  // The port's own word: what it does, or why it did not open.
  void setTip(const QString &tip);
  QString tip() const { return m_tip; }
  void showSilence(int unanswered);
  // A feature beside the panel as it tells of itself: its lines in the tooltip, its switch in
  // the menu (the sound its inputs).
  void showFeature(const FeatureStatus &status);
  // The sound inputs present now, by id and name, offered in the menu.
  std::function<QList<QPair<QString, QString>>()> soundInputs;
  void showLanguage(const QString &language) { m_language = language; }

Q_SIGNALS:
  void portChosen();
  // A feature switched on or off in the menu.
  void featureSwitched(FeatureStatus::Feature feature, bool on);
  // Moved: the page to a free address, the sound to another input.
  void featureMoved(FeatureStatus::Feature feature, const QString &where);
  void languageRequested(const QString &language);

private:
  void showMenu(const QPoint &at);
  void choose(const QString &device);
  void refresh();

  QPushButton *m_button;
  Receiver *m_receiver;
  QString m_tip;
  void offerSwitch(QMenu &menu, const FeatureStatus &status);
  void offerInputs(QMenu &menu, const FeatureStatus &sound);
  std::map<FeatureStatus::Feature, FeatureStatus> m_features; // in the order they are told of
  QString m_language;
  int m_unanswered = 0;
};
