// Every table's schema, as numbered steps in one place. A file records the last step it has
// taken (PRAGMA user_version); opening it takes the steps after that, each in one transaction,
// so a crash leaves it at the old version or the new, never between. A step is never changed
// once released: a new column or table is a new step.
#include "StationFile.h"

#include "Statement.h"

#include <QByteArray>
#include <QStringList>

namespace {
struct Step {
  int to;
  const char *sql;
  // A step that changes a table made before: where another tool made that name a view (or
  // anything but a plain table), the step is recorded as taken and the table left alone;
  // the check of the tables then names it, and only what uses it is refused.
  const char *alters = nullptr;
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
    // 4: a reception report's SINPO (or SIO) code with each log entry.
    {4, "ALTER TABLE reception_log ADD COLUMN sinpo TEXT", "reception_log"},
    // 5: several schedules at once, each entry with its file; a site and a power where known.
    {5,
     "ALTER TABLE schedule ADD COLUMN source TEXT; ALTER TABLE schedule ADD COLUMN site TEXT; "
     "ALTER TABLE schedule ADD COLUMN power TEXT",
     "schedule"},
    // 6: recordings set for later (timers): what to tune, when (UTC), on which days.
    {6, "CREATE TABLE IF NOT EXISTS timers (name TEXT, khz REAL, mode INTEGER, bandwidth "
        "INTEGER, start INTEGER, stop INTEGER, days INTEGER, first_day TEXT, last_day TEXT, "
        "margin_before INTEGER, margin_after INTEGER, schedule TEXT, done_until INTEGER)"},
    // 7: a log entry of a recording names its file and its length.
    {7,
     "ALTER TABLE reception_log ADD COLUMN recording TEXT; ALTER TABLE reception_log ADD COLUMN "
     "seconds REAL",
     "reception_log"},
};

// The tables the steps make, with the columns the program reads and writes, so that a table
// another tool dropped, replaced by a view or rebuilt with other columns is found at opening.
struct Shape {
  const char *table;
  const char *columns[20];
  int steps[4]; // the steps that make it, in order; 0 ends the list
};
constexpr Shape Shapes[] = {
    {"schedule",
     {"khz", "start", "stop", "days", "days_known", "itu", "station", "language", "target",
      "remarks", "p", "start_date", "stop_date", "source", "site", "power", nullptr},
     {2, 5}},
    {"reception_log",
     {"utc", "khz", "mode", "bandwidth", "level", "held", "station", "schedule", "remark", "sinpo",
      "recording", "seconds", nullptr},
     {3, 4, 7}},
    {"timers",
     {"name", "khz", "mode", "bandwidth", "start", "stop", "days", "first_day", "last_day",
      "margin_before", "margin_after", "schedule", "done_until", nullptr},
     {6}},
};

const char *stepSql(int step) {
  for (const Step &s : Steps) {
    if (s.to == step)
      return s.sql;
  }
  return nullptr;
}

QString typeOf(StationFile &file, const char *name) {
  Statement type(file, "SELECT type FROM sqlite_master WHERE name=?1");
  type.bind(1, QString::fromLatin1(name));
  return type.next() ? type.text(0) : QString();
}
} // namespace

QList<QByteArray> StationFile::columnsOf(const char *table) {
  QList<QByteArray> out;
  for (const Shape &shape : Shapes) {
    if (qstrcmp(shape.table, table) != 0)
      continue;
    for (const char *const *c = shape.columns; *c; ++c)
      out << QByteArray(*c);
  }
  return out;
}

int StationFile::currentSchema() { return std::end(Steps)[-1].to; }

int StationFile::readVersion() {
  Statement q(*this, "PRAGMA user_version");
  return q.ok() && q.next() ? int(q.integer(0)) : 0;
}

// A missing table is made again (it held nothing to lose); a view or a table with other
// columns is left alone and named, and what uses it says so instead of failing obscurely.
void StationFile::checkTables() {
  m_tableProblems.clear();
  for (const Shape &shape : Shapes) {
    const QString kind = typeOf(*this, shape.table);
    if (kind.isEmpty()) {
      bool made = writable() && prepareJournal();
      for (const int *step = shape.steps; made && *step; ++step)
        made = exec(stepSql(*step));
      if (made)
        continue;
      m_tableProblems[QString::fromLatin1(shape.table)] =
          tr("Die Tabelle %1 fehlt in der Stationsliste %2 und lässt sich hier "
             "nicht anlegen.")
              .arg(QLatin1String(shape.table), m_path);
      continue;
    }
    QStringList have;
    {
      const QByteArray sql = QByteArray("PRAGMA table_info(") + shape.table + ")";
      Statement columns(*this, sql.constData());
      while (columns.next())
        have << columns.text(1).toLower();
    }
    QStringList missing;
    for (const char *const *c = shape.columns; *c; ++c) {
      if (!have.contains(QLatin1String(*c)))
        missing << QLatin1String(*c);
    }
    if (kind != QLatin1String("table") || !missing.isEmpty())
      m_tableProblems[QString::fromLatin1(shape.table)] =
          tr("Die Tabelle %1 in der Stationsliste %2 ist von anderer Art, als "
             "ekd500 sie anlegt (%3). Sie bleibt unverändert; was ekd500 dort "
             "ablegen würde, wird nicht gespeichert. Abhilfe: die Tabelle "
             "umbenennen oder löschen, dann legt ekd500 sie neu an.")
              .arg(QLatin1String(shape.table), m_path,
                   kind != QLatin1String("table")
                       ? tr("ein %1").arg(kind)
                       : tr("es fehlen %1").arg(missing.join(QStringLiteral(", "))));
  }
}

StorageResult StationFile::tableReady(const QString &table) const {
  if (const auto it = m_tableProblems.find(table); it != m_tableProblems.end())
    return StorageResult::failed(*it);
  return StorageResult::ok();
}

bool StationFile::migrate() {
  if (!prepareJournal())
    return false;
  for (const Step &s : Steps) {
    if (s.to <= m_version)
      continue;
    const bool leftAlone = s.alters && typeOf(*this, s.alters) != QLatin1String("table");
    const QByteArray sql = QByteArray("BEGIN IMMEDIATE; ") + (leftAlone ? "" : s.sql) +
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
