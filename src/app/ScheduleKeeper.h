#pragma once

#include "OnAirMatcher.h"
#include "Schedule.h"
#include "StationFile.h"
#include "StorageResult.h"

// The broadcast schedules kept in the station file, as the program holds them: a file taken
// in or a loaded one removed, and each time the schedule read again and what is on the air
// matched anew.
class ScheduleKeeper {
public:
  ScheduleKeeper(StationFile *file, Schedule *schedule, OnAirMatcher *onAir)
      : m_file(file), m_schedule(schedule), m_onAir(onAir) {}

  // Every loaded file's entries from the station file, matched again.
  void reload();
  // Reads a schedule file into the station file; true when loaded, the summary either way.
  bool load(const QString &path, QString *summary);
  StorageResult remove(const QString &source);

private:
  StationFile *m_file;
  Schedule *m_schedule;
  OnAirMatcher *m_onAir;
};
