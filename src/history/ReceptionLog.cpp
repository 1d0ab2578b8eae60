#include "ReceptionLog.h"

#include "SqliteText.h"
#include "StationStore.h"

#include <sqlite3.h>

namespace {
constexpr const char *Names[] = {"utc",  "khz",     "mode",     "bandwidth", "level",
                                 "held", "station", "schedule", "remark"};

QString csvField(const QString &s) {
  if (!s.contains(QLatin1Char(';')) && !s.contains(QLatin1Char('"')) &&
      !s.contains(QLatin1Char('\n')))
    return s;
  return QLatin1Char('"') + QString(s).replace(QLatin1String("\""), QLatin1String("\"\"")) +
         QLatin1Char('"');
}
} // namespace

const char *ReceptionLog::columnName(Column c) { return Names[c]; }

QString ReceptionLog::add(Entry &e) {
  sqlite3 *db = m_store ? m_store->database() : nullptr;
  if (!db || !m_store->writable())
    return m_store && !m_store->problem().isEmpty()
               ? m_store->problem()
               : QStringLiteral("Die Stationsliste ist schreibgeschützt.");
  sqlite3_stmt *st = nullptr;
  if (sqlite3_prepare_v2(db,
                         "INSERT INTO reception_log (utc, khz, mode, bandwidth, level, held, "
                         "station, schedule, remark) VALUES (?1,?2,?3,?4,?5,?6,?7,?8,?9)",
                         -1, &st, nullptr) != SQLITE_OK)
    return QString::fromUtf8(sqlite3_errmsg(db));
  sqlBindText(st, 1, e.utc);
  sqlite3_bind_double(st, 2, e.khz);
  sqlBindText(st, 3, e.mode);
  sqlBindText(st, 4, e.bandwidth);
  sqlite3_bind_double(st, 5, e.level);
  sqlite3_bind_double(st, 6, e.held);
  sqlBindText(st, 7, e.station);
  sqlBindText(st, 8, e.schedule);
  sqlBindText(st, 9, e.remark);
  const bool ok = sqlite3_step(st) == SQLITE_DONE;
  sqlite3_finalize(st);
  if (!ok)
    return QString::fromUtf8(sqlite3_errmsg(db));
  e.id = sqlite3_last_insert_rowid(db);
  return {};
}

std::vector<ReceptionLog::Entry> ReceptionLog::all() const {
  std::vector<Entry> out;
  sqlite3 *db = m_store ? m_store->database() : nullptr;
  sqlite3_stmt *st = nullptr;
  if (!db || sqlite3_prepare_v2(db,
                                "SELECT rowid, utc, khz, mode, bandwidth, level, held, station, "
                                "schedule, remark FROM reception_log ORDER BY utc",
                                -1, &st, nullptr) != SQLITE_OK)
    return out;
  while (sqlite3_step(st) == SQLITE_ROW) {
    out.push_back({sqlite3_column_int64(st, 0), sqlColumnText(st, 1), sqlite3_column_double(st, 2),
                   sqlColumnText(st, 3), sqlColumnText(st, 4), sqlite3_column_double(st, 5),
                   sqlite3_column_double(st, 6), sqlColumnText(st, 7), sqlColumnText(st, 8),
                   sqlColumnText(st, 9)});
  }
  sqlite3_finalize(st);
  return out;
}

QString ReceptionLog::update(qint64 id, Column column, const QString &value) {
  sqlite3 *db = m_store ? m_store->database() : nullptr;
  if (!db || !m_store->writable() || column < 0 || column >= Columns)
    return QStringLiteral("Das Empfangslog ist schreibgeschützt.");
  // The column name comes from our own table, never from the operator.
  const QByteArray sql =
      QByteArray("UPDATE reception_log SET ") + Names[column] + "=?1 WHERE rowid=?2";
  sqlite3_stmt *st = nullptr;
  if (sqlite3_prepare_v2(db, sql.constData(), -1, &st, nullptr) != SQLITE_OK)
    return QString::fromUtf8(sqlite3_errmsg(db));
  if (column == Khz || column == Level || column == Held) {
    bool ok = false;
    const double v = QString(value).replace(QLatin1Char(','), QLatin1Char('.')).toDouble(&ok);
    if (!ok) {
      sqlite3_finalize(st);
      return QStringLiteral("„%1“ ist keine Zahl.").arg(value);
    }
    sqlite3_bind_double(st, 1, v);
  } else {
    sqlBindText(st, 1, value);
  }
  sqlite3_bind_int64(st, 2, id);
  const bool ok = sqlite3_step(st) == SQLITE_DONE && sqlite3_changes(db) == 1;
  sqlite3_finalize(st);
  return ok ? QString() : QStringLiteral("Der Eintrag ist nicht mehr da.");
}

QByteArray ReceptionLog::toCsv(const std::vector<Entry> &entries) {
  QString out = QStringLiteral("UTC;kHz;M;B;Pegel dBuV;Max dBuV;Station;Sendeplan;Bemerkung\n");
  for (const Entry &e : entries)
    out += QStringList({e.utc, QString::number(e.khz, 'f', 2), e.mode, e.bandwidth,
                        QString::number(e.level), QString::number(e.held), csvField(e.station),
                        csvField(e.schedule), csvField(e.remark)})
               .join(QLatin1Char(';')) +
           QLatin1Char('\n');
  return out.toUtf8();
}
