#pragma once

#include "CommandLine.h"
#include "OnAirMatcher.h"
#include "Receiver.h"
#include "RecordSet.h"
#include "RigctlFeature.h"
#include "Schedule.h"
#include "ScheduleKeeper.h"
#include "Settings.h"
#include "StationFile.h"
#include "StationStore.h"
#include "WebFeature.h"

#include <memory>

// The program without a window, for a small computer beside the receiver that the house
// reaches by browser: the link (the port opened at the start), the station file, the rigctld
// server and the web page as remembered or given. It says what it does on stderr (the journal
// under systemd) and ends cleanly on SIGTERM or SIGINT: the servers closed, the file's lock let
// go.
class Service : public QObject {
  Q_OBJECT
public:
  explicit Service(const CommandLine &cmd);
  ~Service() override;

  // Runs until a signal ends it; the process's exit code.
  int run();

private:
  const CommandLine m_cmd;
  Settings m_settings;
  std::unique_ptr<Receiver> m_receiver;
  StationFile m_file;
  StationStore m_stations{&m_file};
  RecordSet m_records{&m_stations};
  Schedule m_schedule;
  OnAirMatcher m_onAir;
  ScheduleKeeper m_schedules{&m_file, &m_schedule, &m_onAir};
  RigctlFeature m_rigctl;
  WebFeature m_web;
};
