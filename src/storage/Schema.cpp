// Every table's schema, as numbered steps in one place. A file records the last step it has
// taken (PRAGMA user_version); opening it takes the steps after that, each in one transaction,
// so a crash leaves it at the old version or the new, never between. A step is never changed
// once released: a new column or table is a new step.
#include "StationFile.h"

#include <QByteArray>

namespace {
struct Step {
  int to;
  const char *sql;
};

constexpr Step Steps[] = {
    // 1: the version is recorded; the station table stays the old program's.
    {1, "CREATE TABLE IF NOT EXISTS ekd500tab (Station TEXT, QRG REAL, M TEXT, B TEXT)"},
    // 2: the broadcast schedule (EiBi), replaced whole season by season.
    {2, "CREATE TABLE IF NOT EXISTS schedule (khz REAL, start INTEGER, stop INTEGER, days "
        "INTEGER, days_known INTEGER, itu TEXT, station TEXT, language TEXT, target TEXT, "
        "remarks TEXT, p INTEGER, start_date INTEGER, stop_date INTEGER)"},
    // 3: the reception log.
    {3, "CREATE TABLE IF NOT EXISTS reception_log (utc TEXT, khz REAL, mode TEXT, bandwidth "
        "TEXT, level REAL, held REAL, station TEXT, schedule TEXT, remark TEXT)"},
};
} // namespace

int StationFile::currentSchema() { return std::end(Steps)[-1].to; }

bool StationFile::migrate() {
  if (!prepareJournal())
    return false;
  for (const Step &s : Steps) {
    if (s.to <= m_version)
      continue;
    const QByteArray sql = QByteArray("BEGIN IMMEDIATE; ") + s.sql +
                           QByteArray("; PRAGMA user_version=") + QByteArray::number(s.to) +
                           QByteArray("; COMMIT");
    if (!exec(sql.constData())) {
      exec("ROLLBACK");
      return false;
    }
    m_version = s.to;
  }
  return true;
}
