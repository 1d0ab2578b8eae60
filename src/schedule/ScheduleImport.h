#pragma once

#include "ScheduleEntry.h"
#include "Season.h"

#include <QDate>
#include <QDateTime>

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
  std::optional<Season> season; // from the file's name (EiBi's sked-A26, sked-B26)
  bool seasonEnded = false;     // that season was over on `today`
};
// `file` may be null: then the schedule is only read, not stored. The file's name is its
// source: loading it again replaces its entries, other files' entries stay.
Outcome importFile(const QString &path, StationFile *file,
                   const QDate &today = QDateTime::currentDateTimeUtc().date());
// What a season's end means for the listener, or nothing while it runs.
QString seasonWarning(const Season &season, const QDate &today);
// The first bytes of a file read as a schedule rather than a station list.
bool isScheduleFile(const QString &path);
} // namespace ScheduleImport
