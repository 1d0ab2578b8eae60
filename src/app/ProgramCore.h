#pragma once

#include "CommandLine.h"
#include "EkdPort.h"
#include "IcecastFeature.h"
#include "OnAirMatcher.h"
#include "Receiver.h"
#include "ReceptionLog.h"
#include "RecordSet.h"
#include "RecordingFeature.h"
#include "RigctlFeature.h"
#include "Schedule.h"
#include "ScheduleKeeper.h"
#include "Settings.h"
#include "SoundFeature.h"
#include "StationFile.h"
#include "StationStore.h"
#include "TimerFeature.h"
#include "WebFeature.h"

#include <memory>
#include <vector>

// What runs with the panel and without it: the receiver on its port, the station list, the
// schedules and what is on the air, and the servers as features, whose settings are kept as
// they change. The panel's session and the service mode each hold one.
class ProgramCore : public QObject {
  Q_OBJECT
public:
  // With a port made elsewhere (a test's hand-driven one), else the one the command line and
  // the settings choose.
  ProgramCore(const CommandLine &cmd, std::unique_ptr<EkdPort> port = nullptr);
  // The features end first (a timer's run and a recording logged) while all is still there.
  ~ProgramCore() override;

  // The station list at its place, and the schedules kept in it.
  void openList();
  // The features as the command line gives them, else as remembered (the language with them).
  void startServers();
  // The features that show themselves beside the panel and in the service's log.
  std::vector<ServerFeature *> shownFeatures() { return {&rigctl, &web, &icecast, &sound}; }
  // Every feature ends; what they remember stays for the next start.
  void stopServers();
  // Recordings in the folder that the log does not name (the program killed, the power gone):
  // made whole and logged with their length and how they ended. At the start.
  void findLostRecordings();
  // What a recording started now is of: the receiver's frequency, mode and bandwidth, the
  // station the list has there.
  RecordingTags receivedNow() const;
  // The schedule's broadcast on the air at a frequency and a moment, as F11 names it; empty
  // when none.
  QString broadcastAt(double khz, int bandwidthDigit, const QDateTime &when) const;
  void keepSettings();
  // Each recording and each run a timer missed is logged, as the operator would have.
  void logRecordings();
  // The log entry of a recording that ended: the file, its length and what happened.
  static ReceptionLog::Entry entryOf(const RecordingFeature::Done &done);

Q_SIGNALS:
  // An entry was added to the reception log from here (a recording, a missed timer).
  void logged();
  // A recording the program did not end was found at the start and logged; in the user's
  // language, for the operator.
  void recordingFound(const QString &message);

public:
  const CommandLine cmd;
  Settings settings;
  std::unique_ptr<Receiver> receiver;
  StationFile file;
  StationStore stations{&file};
  RecordSet records{&stations};
  Schedule schedule;
  OnAirMatcher onAir;
  ScheduleKeeper schedules{&file, &schedule, &onAir};
  RigctlFeature rigctl;
  SoundFeature sound;
  RecordingFeature recordings;
  ReceptionLog log{&file};
  TimerFeature timers;
  WebFeature web;
  IcecastFeature icecast;
};
