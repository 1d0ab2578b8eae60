#pragma once

#include "PanelControls.h"
#include "PanelNotes.h"
#include "PortButton.h"
#include "ReceiverRequest.h"
#include "ReceiverState.h"
#include "ReceiverView.h"

#include <QPointer>
#include <QWidget>

#include <functional>
#include <optional>
#include <vector>

class Announcer;
struct KeyAction;
class Receiver;
class RepaintPacer;
class QFocusEvent;
class QKeyEvent;

// The window `RFT`: the receiver's front panel. It renders the receiver's state and turns the
// operator's clicks and keys into the receiver's requests; it never touches the port and knows
// no other window: what it cannot do itself (the extra windows, the network server) it asks
// for with a signal.
class FrontPanel : public QWidget {
  Q_OBJECT
public:
  FrontPanel(Receiver *receiver, QWidget *parent = nullptr);

  const PanelControls &controls() const { return c; }
  Receiver *receiver() const { return m_receiver; }

  // Focus flags the key map reads. The station list tells DB_Fokus with stationFieldFocus().
  bool QRG_Fokus = false, Kanal_Fokus = false, DB_Fokus = false;
  // The station frame, for the station list; the rest of the panel is the panel's own.
  StationFrame stationFrame() const { return c.stationFrame(); }
  // A station field took the focus (the key map leaves the keys to it) or gave it up.
  void stationFieldFocus(bool focused) { DB_Fokus = focused; }
  // The focus back on ENTER, as after a key of the panel.
  void toEnter();

  // Renders the receiver's state: displays, indicators and the RS-232 button.
  void render(const ReceiverState &state, unsigned what);
  void follow(const ReceiverView &view, unsigned what);
  // The KeyDown of the window; returns nothing and never swallows the key.
  void keyDown(int qtKey, bool keypad);
  // Another window of the program, whose keys the panel's key map serves where they mean
  // nothing to the window itself.
  void takeKeysFrom(QWidget *window);

  // The caption of the upper frame names the port: "EKD 500     COM1  24007e2".
  static QString portCaption(const QString &port);

  // What is on the air here: a name for the window's title (empty: none) and the lines of the
  // frequency display's tooltip.
  void showOnAir(const QString &name, const QString &tooltip);
  // A feature beside the panel (rigctld, the page, the stream, the sound) as the RS-232
  // button's menu and tooltip tell of it.
  void showFeature(const FeatureStatus &status);
  // The sound inputs to offer in that menu, by id and name.
  void offerSoundInputs(std::function<QList<QPair<QString, QString>>()> inputs);
  // The language in use ("de", "en"), offered for a change in the RS-232 button's menu.
  void showLanguage(const QString &language);

  // Says where the eye is why the port did not open (a click's failure, once for the same
  // reason; the tooltip keeps it). Tests and the screenshot mode replace it.
  std::function<void(const QString &why)> warnPort;

  // Watches focus changes of this window's fields; station code plugs in here.
  void onFocus(QWidget *field, std::function<void()> gotFocus, std::function<void()> lostFocus);

  // What the panel asks of the program beyond the receiver: its keys F9 to F12 and its labels'
  // context menus.
  enum class Request {
    ShowSchedule,
    LoadSchedule,
    ShowHistory,
    LogNow,
    ShowLog,
    ShowBand,
    Record,    // start a recording now, or end the running one (Shift+F11)
    ShowTimers // the recordings set for later (Shift+F12)
  };
  // A recording now: shown in the title ("● 1:23") and the display's tooltip (its file and
  // what ended it); empty file: none.
  void showRecording(const RecordingStatus &status);

  // Said once through the screen reader (nothing is shown).
  void announce(const QString &sentence, bool again = false);
  // The level as a screen reader says it: "34 dBµV, S9, held 40 dBµV" (Ctrl+F10 says it aloud).
  QString spokenLevel() const;
  // The frequency, mode and bandwidth as a screen reader says them: "980.50 kHz, A3, 3100 Hz".
  QString spokenFrequency() const;

Q_SIGNALS:
  void requested(FrontPanel::Request request);
  // A file was dropped onto the window (a station list or a schedule to take in).
  void fileDropped(const QString &path);
  // A feature is to be switched on or off (from the RS-232 button's menu).
  void featureSwitched(FeatureStatus::Feature feature, bool on);
  // The page to a free address, the sound to another input ("off", "" the system's default,
  // an input's id).
  void featureMoved(FeatureStatus::Feature feature, const QString &where);
  // Another language is chosen (for the next start).
  void languageRequested(const QString &language);

protected:
  bool eventFilter(QObject *watched, QEvent *event) override;
  void dragEnterEvent(QDragEnterEvent *event) override;
  void dropEvent(QDropEvent *event) override;

private:
  void showStale(bool stale);
  void showSettings();
  void wireControls();
  void wireChannels();
  void light(QPushButton *key, bool lit);
  void keepLit(QPushButton *key);
  void tellFocus(QObject *watched, const QFocusEvent *event);
  void wireMenus();
  void clickEnter();
  void stepChannel(bool up);
  void callFixed(const QString &channel);
  bool handleDefaultButton(QKeyEvent *key);
  bool windowKey(QKeyEvent *key, QWidget *focused);
  // What the key map asked for, done; false for nothing.
  bool carryOut(const KeyAction &a);
  bool servesKeysOf(const QWidget *window) const;
  void clickRs232();
  void checkTyped(const QString &typed, std::optional<double> khz);
  RequestOutcome ask(const ReceiverRequest &request);
  void showNotes();
  void freeKey(int qtKey, Qt::KeyboardModifiers modifiers);

  struct FocusHooks {
    QWidget *field;
    std::function<void()> got, lost;
  };

  Receiver *m_receiver;
  PanelControls c;
  std::vector<FocusHooks> m_focusHooks;
  bool m_keypadDigits = false; // digits typed on the keypad wait for Enter to send them
  std::vector<QPointer<QWidget>> m_keyWindows; // the other windows whose keys the panel serves
  PortButton *m_port = nullptr;                // the RS-232 button's tooltip and menu
  QString m_portWarned;                        // the last failure a message box told of
  PanelNotes m_notes;                          // what the title and the display's tooltip tell
  RepaintPacer *m_levelPacer = nullptr;        // the level display's
  Announcer *m_announcer = nullptr;
  bool m_recordingShown = false; // announced when a recording starts and ends
  std::optional<bool> m_portShownOpen;
};
