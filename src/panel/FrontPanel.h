#pragma once

#include "PanelControls.h"
#include "ReceiverState.h"
#include "RigctlServer.h"

#include <QHostAddress>

#include <QWidget>

#include <functional>

class ReceiverLink;
class QKeyEvent;

// The window `RFT`: the receiver's front panel. It shows what the link decodes and turns the
// operator's clicks and keys into queued commands; it never touches the port itself.
class FrontPanel : public QWidget {
  Q_OBJECT
public:
  FrontPanel(ReceiverLink *link, const QString &portCaption, QWidget *parent = nullptr);
  ~FrontPanel() override;

  const PanelControls &controls() const { return c; }
  ReceiverLink *link() const { return m_link; }

  // Focus flags the key map reads.
  bool qrgFokus = false, kanalFokus = false, dbFokus = false;

  // Renders the receiver's state: displays, indicators and the RS-232 button.
  void render(const ReceiverState &state, unsigned what);
  // The KeyDown of the window; returns nothing and never swallows the key.
  void keyDown(int qtKey, bool keypad);

  // The network server the RS-232 button's menu switches and its tip reports on.
  void setRemote(RigctlServer *server, const QHostAddress &address, quint16 port);
  void switchRemote(bool on);

  // The caption of the upper frame names the port: "EKD 500     COM1  24007e2".
  static QString portCaption(const QString &port);

  // Watches focus changes and the focus of this window's fields; station code plugs in here.
  void onFocus(QWidget *field, std::function<void()> gotFocus, std::function<void()> lostFocus);

Q_SIGNALS:
  // The RS-232 button opened the port (the program remembers it for the next start).
  void portOpened(const QString &name);
  // A file was dropped onto the window (a station list or a schedule to take in).
  void fileDropped(const QString &path);
  // The network server was switched on or off from the menu.
  void remoteSwitched(bool on);
  // A key the key map leaves free (F9 to F12) was pressed on the panel.
  void freeKey(int qtKey);

protected:
  bool eventFilter(QObject *watched, QEvent *event) override;
  void dragEnterEvent(QDragEnterEvent *event) override;
  void dropEvent(QDropEvent *event) override;

private:
  void queue(const QString &text);
  void toEnter();
  void wireControls();
  void clickEnter();
  void stepChannel(bool up);
  void callFixed(const QString &channel);
  bool handleDefaultButton(QKeyEvent *key);
  void clickRs232();
  void showPortMenu(const QPoint &at);
  void choosePort(const QString &device);
  void setRs232Tip(const QString &tip);

  struct FocusHooks {
    QWidget *field;
    std::function<void()> got, lost;
  };

  ReceiverLink *m_link;
  PanelControls c;
  std::vector<FocusHooks> m_focusHooks;
  QString m_rs232Tip = QStringLiteral("Öffnet/Schliesst die COM-Ports");
  RigctlServer *m_remote = nullptr;
  QHostAddress m_remoteAddress;
  quint16 m_remotePort = 0;
};
