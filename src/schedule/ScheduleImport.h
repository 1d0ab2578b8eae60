#pragma once

#include "ScheduleEntry.h"

#include <QString>

#include <vector>

class StationFile;

// A schedule file (EiBi's CSV) read, checked and stored in the station file in one go: the
// same for a dropped file, the schedule window and the `schedule` subcommand.
namespace ScheduleImport {
struct Outcome {
  bool ok = false;
  QString summary; // what was loaded and the first lines skipped, or why nothing was
  std::vector<ScheduleEntry> entries;
};
// `file` may be null: then the schedule is only read, not stored.
Outcome importFile(const QString &path, StationFile *file);
// The first bytes of a file read as a schedule rather than a station list.
bool isScheduleFile(const QString &path);
} // namespace ScheduleImport
