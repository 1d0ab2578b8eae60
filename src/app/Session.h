#pragma once

#include "CommandLine.h"
#include "FrontPanel.h"
#include "LevelRecorder.h"
#include "OnAirMatcher.h"
#include "Receiver.h"
#include "ReceptionLog.h"
#include "RecordSet.h"
#include "RigctlServer.h"
#include "Schedule.h"
#include "Settings.h"
#include "StationFile.h"
#include "StationScan.h"
#include "StationStore.h"
#include "WebPanel.h"

#include <QHostAddress>

#include <functional>

#include <memory>

class HistoryWindow;
class LogWindow;
class ScanWindow;
class BandWindow;
class ScheduleWindow;
class StationPanel;

// One run of the panel: builds the receiver, opens the station file, makes the models (the
// level recorder, the schedule and what is on the air, the reception log, the scan) and the
// windows, and wires them. It owns what several windows share: the network server and its
// switch, the keys F9 to F12, dropped files, and the answer to "what is on the air here".
// The extra windows are made the first time they are asked for; the models run from the start.
class Session : public QObject {
  Q_OBJECT
public:
  explicit Session(const CommandLine &cmd);
  // With a port made elsewhere (a test's hand-driven one).
  Session(const CommandLine &cmd, std::unique_ptr<EkdPort> port);
  ~Session() override;

  // Shows the panel and runs until it is closed; the process's exit code.
  int run();

  FrontPanel &panel() { return *m_panel; }
  Receiver &receiver() { return *m_receiver; }
  StationPanel &stationPanel() { return *m_stationPanel; }
  RecordSet &records() { return m_records; }
  LevelRecorder &levels() { return m_levels; }
  OnAirMatcher &onAir() { return m_onAir; }
  const Schedule &schedule() const { return m_schedule; }
  ReceptionLog &log() { return m_log; }
  StationScan &scan() { return m_scan; }
  RigctlServer &rigctld() { return m_server; }
  WebPanel &web() { return m_web; }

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

  // A file dropped on the panel: a broadcast schedule, or a station list to import.
  void takeFile(const QString &path);
  // Reads a schedule file into the station file and shows its summary; true when loaded.
  bool loadSchedule(const QString &path, QString *summary);
  // The first station of the list within half a kHz of a frequency; empty when none.
  QString stationAt(double khz) const;
  // Starts or stops the rigctld server; `confirmed`: an address beyond loopback is meant.
  void switchRemote(bool on, bool confirmed = false);
  void switchRemoteFromMenu(bool on);
  // Asked before the server listens beyond loopback from the menu; tests replace it.
  std::function<bool(const QString &where)> confirmNetwork;
  // Starts or stops the web page (at the address given or remembered).
  void switchWeb(bool on);
  void switchWebFromMenu(bool on);

protected:
  bool eventFilter(QObject *watched, QEvent *event) override;

private:
  std::unique_ptr<EkdPort> makePort() const;
  // Where the operator left it, with the panel's free keys (F9 to F12).
  void setUpWindow(QWidget *window, const char *name);
  // The extra windows made so far, each with the name its place is kept under.
  std::vector<std::pair<QWidget *, const char *>> extraWindows() const;
  // Every loaded schedule file's entries from the station file, matched again.
  void reloadSchedule();
  void setUpRemote();
  void showOnAir();
  void showRemote();
  void setUpWeb();
  void showWeb();
  QString remoteWhere() const;
  void handle(FrontPanel::Request request);
  void startScan(const std::vector<Station> &stations);

  const CommandLine m_cmd;
  Settings m_settings;
  std::unique_ptr<Receiver> m_receiver;
  StationFile m_file;
  StationStore m_stations{&m_file};
  RecordSet m_records{&m_stations};
  Schedule m_schedule;
  OnAirMatcher m_onAir;
  LevelRecorder m_levels;
  ReceptionLog m_log{&m_file};
  StationScan m_scan;
  RigctlServer m_server;
  QHostAddress m_remoteAddress{QHostAddress::LocalHost};
  quint16 m_remotePort = RigctlServer::DefaultPort;
  QString m_remoteError;   // why it does not listen
  QString m_remoteWarning; // that it listens beyond loopback
  WebPanel m_web;
  QHostAddress m_webAddress{QHostAddress::LocalHost};
  quint16 m_webPort = WebPanel::DefaultPort;
  WebPanel::Tls m_webTls;
  QString m_webError;   // why it does not listen
  QString m_webWarning; // that passwords cross the network readable
  bool m_webWarned = false;
  std::unique_ptr<FrontPanel> m_panel;
  StationPanel *m_stationPanel = nullptr; // the panel's child
  std::unique_ptr<ScheduleWindow> m_scheduleWindow;
  std::unique_ptr<BandWindow> m_bandWindow;
  std::unique_ptr<HistoryWindow> m_historyWindow;
  std::unique_ptr<LogWindow> m_logWindow;
  std::unique_ptr<ScanWindow> m_scanWindow;
};
