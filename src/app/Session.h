#pragma once

#include "CommandLine.h"
#include "FrontPanel.h"
#include "LevelRecorder.h"
#include "ListCare.h"
#include "ProgramCore.h"
#include "ReceptionLog.h"
#include "StationScan.h"
#include "WindowPlaces.h"

#include <QHostAddress>
#include <QPointer>

#include <functional>

#include <memory>

class HistoryWindow;
class LogWindow;
class ScanWindow;
class BandWindow;
class ScheduleWindow;
class StationPanel;
class TimersWindow;

// One run of the panel: builds the receiver, opens the station file, makes the models (the
// level recorder, the schedule and what is on the air, the reception log, the scan) and the
// windows, and wires them. It owns what several windows share: the servers' features, the keys F9
// to F12, dropped files, and the answer to "what is on the air here". The extra windows are made
// the first time they are asked for; the models run from the start.
class Session : public QObject, private Receiver::Operator {
  Q_OBJECT
public:
  explicit Session(const CommandLine &cmd);
  // With a port made elsewhere (a test's hand-driven one).
  Session(const CommandLine &cmd, std::unique_ptr<EkdPort> port);
  ~Session() override;

  // Shows the panel and runs until it is closed; the process's exit code.
  int run();

  FrontPanel &panel() { return *m_panel; }
  Receiver &receiver() { return *m_core.receiver; }
  StationPanel &stationPanel() { return *m_stationPanel; }
  RecordSet &records() { return m_core.records; }
  LevelRecorder &levels() { return m_levels; }
  OnAirMatcher &onAir() { return m_core.onAir; }
  const Schedule &schedule() const { return m_core.schedule; }
  ReceptionLog &log() { return m_core.log; }
  StationScan &scan() { return m_scan; }
  RigctlServer &rigctld() { return m_core.rigctl.server(); }
  WebPanel &web() { return m_core.web.page(); }
  SoundFeature &sound() { return m_core.sound; }
  RecordingFeature &recordings() { return m_core.recordings; }
  TimerFeature &timers() { return m_core.timers; }

  // The old program's Access file where the list belongs: asked (askAccessMove) whether its
  // stations come over; not asked again for a file that could not be read until it changes.
  void offerAccessMove();
  std::function<bool(const QString &path)> askAccessMove;

  // The list's file went away or turned read-only: asks (askRescuePath, with the reason)
  // where to save it instead and goes on there; true when it can be written again.
  bool rescueList(const QString &why);
  std::function<QString(const QString &why)> askRescuePath;

  // Messages to the operator (title, text); tests replace it.
  std::function<void(const QString &, const QString &)> inform;

  // The windows, made on first use.
  ScheduleWindow &scheduleWindow();
  HistoryWindow &historyWindow();
  LogWindow &logWindow();
  ScanWindow &scanWindow();
  BandWindow &bandWindow();
  TimersWindow &timersWindow();
  QString soundMissing() const;

  // "Aufnehmen …" from the schedule window, the band view or the station list: the timer is
  // asked for (prefilled with `t`), kept, and the timers window shows it.
  bool recordLater(const RecordingTimer &t);
  // While a timer records, a retune from the panel is asked about first; tests replace it.
  std::function<bool(const QString &why)> askRetuneWhileBusy;
  // Anything else the gate asks while a timer has the receiver (ending its recording, its port).
  std::function<bool(const QString &why, const QString &question)> askWhileBusy;
  // A minute before a timer takes the receiver (shown where the panel is open); tests replace it.
  std::function<void(const QString &message)> warnAhead;
  // The runs the timers missed while the program was off, said once at the start.
  QStringList missedAtStart() const { return m_missed; }

  // A file dropped on the panel: a broadcast schedule, or a station list to import.
  void takeFile(const QString &path);
  // Reads a schedule file into the station file and shows its summary; true when loaded.
  bool loadSchedule(const QString &path, QString *summary);
  // The first station of the list within half a kHz of a frequency; empty when none.
  QString stationAt(double khz) const;
  // The servers switched from the RS-232 button's menu; what they answer is told at once.
  // A feature switched from the RS-232 button's menu; what it says is told at once.
  void switchFromMenu(FeatureStatus::Feature feature, bool on);
  // Asked before the rigctld server listens beyond loopback from the menu; tests replace it.
  std::function<bool(const QString &where)> confirmNetwork;

protected:
  bool eventFilter(QObject *watched, QEvent *event) override;

private:
  bool allows(const ReceiverRequest &request, const QString &heldBy) override;
  // Where the operator left it, with the panel's free keys (F9 to F12).
  void setUpWindow(QWidget *window, const char *name);
  void setUpServers();
  void setUpTimers();
  QWidget *showTimerNote(int icon, const QString &message);
  void showOnAir();
  void handle(FrontPanel::Request request);
  void startScan(const std::vector<Station> &stations);

  ProgramCore m_core;
  LevelRecorder m_levels;
  ListCare m_care{&m_core.file, &m_core.records, &m_core.settings};
  WindowPlaces m_places{&m_core.settings};
  StationScan m_scan;
  std::unique_ptr<FrontPanel> m_panel;
  StationPanel *m_stationPanel = nullptr; // the panel's child
  std::unique_ptr<ScheduleWindow> m_scheduleWindow;
  std::unique_ptr<BandWindow> m_bandWindow;
  std::unique_ptr<HistoryWindow> m_historyWindow;
  std::unique_ptr<LogWindow> m_logWindow;
  std::unique_ptr<ScanWindow> m_scanWindow;
  std::unique_ptr<TimersWindow> m_timersWindow;
  QStringList m_missed;
  QPointer<QWidget> m_timerNote; // the timers' last word on the panel, not modal
  bool m_running = false;        // past the start: a missed run is told as it happens
  bool m_ending = false;         // a signal asked the program to end
};
