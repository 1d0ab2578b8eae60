#pragma once

#include "LevelReading.h"
#include "PanelControls.h"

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

  // Window state shared with the station list.
  QString rxFrequenz, suchfrequenz, rxMod, rxBw;
  qint16 nichtSuchen = 0;
  bool qrgFokus = false, kanalFokus = false, dbFokus = false;
  LevelMeter meter;

  // The station search run by each status reply while it is allowed.
  void setSuchen(std::function<void()> suchen) { m_suchen = std::move(suchen); }

  void showFRQ(const QString &buffer);
  void showFST(const QString &buffer);
  // The KeyDown of the window; returns nothing and never swallows the key.
  void keyDown(int qtKey, bool keypad);

  // Watches focus changes and the focus of this window's fields; station code plugs in here.
  void onFocus(QWidget *field, std::function<void()> gotFocus, std::function<void()> lostFocus);

protected:
  bool eventFilter(QObject *watched, QEvent *event) override;

private:
  void queue(const QString &text);
  void toEnter();
  void wireControls();
  void clickEnter();
  void stepChannel(bool up);
  void callFixed(const QString &channel);
  void showLinkColour();
  bool handleDefaultButton(QKeyEvent *key);

  struct FocusHooks {
    QWidget *field;
    std::function<void()> got, lost;
  };

  ReceiverLink *m_link;
  PanelControls c;
  std::function<void()> m_suchen;
  std::vector<FocusHooks> m_focusHooks;
};
