#include "Schedule.h"

#include "SqliteText.h"
#include "StationStore.h"

#include <sqlite3.h>

#include <algorithm>
#include <cmath>

void Schedule::set(std::vector<ScheduleEntry> entries) {
  std::stable_sort(entries.begin(), entries.end(),
                   [](const ScheduleEntry &a, const ScheduleEntry &b) { return a.khz < b.khz; });
  m_entries = std::move(entries);
}

std::vector<const ScheduleEntry *> Schedule::onAirAt(double khz, double tolerance,
                                                     const QDateTime &when) const {
  std::vector<const ScheduleEntry *> out;
  auto it = std::lower_bound(m_entries.begin(), m_entries.end(), khz - tolerance,
                             [](const ScheduleEntry &e, double f) { return e.khz < f; });
  for (; it != m_entries.end() && it->khz <= khz + tolerance; ++it) {
    if (it->onAir(when))
      out.push_back(&*it);
  }
  std::stable_sort(out.begin(), out.end(), [khz](const ScheduleEntry *a, const ScheduleEntry *b) {
    const double da = std::fabs(a->khz - khz), db = std::fabs(b->khz - khz);
    if (da != db)
      return da < db;
    const int pa = a->persistence ? a->persistence : 99, pb = b->persistence ? b->persistence : 99;
    return pa < pb;
  });
  return out;
}

QString Schedule::replaceInStore(StationStore &store, const std::vector<ScheduleEntry> &entries) {
  sqlite3 *db = store.database();
  if (!store.writable() || !db)
    return store.problem().isEmpty() ? QStringLiteral("Die Stationsliste ist schreibgeschützt.")
                                     : store.problem();
  auto fail = [db] {
    const QString why = QString::fromUtf8(sqlite3_errmsg(db));
    sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr);
    return why;
  };
  if (sqlite3_exec(db, "BEGIN IMMEDIATE; DELETE FROM schedule", nullptr, nullptr, nullptr) !=
      SQLITE_OK)
    return fail();
  sqlite3_stmt *st = nullptr;
  if (sqlite3_prepare_v2(db,
                         "INSERT INTO schedule (khz, start, stop, days, days_known, itu, station, "
                         "language, target, remarks, p, start_date, stop_date) VALUES "
                         "(?1,?2,?3,?4,?5,?6,?7,?8,?9,?10,?11,?12,?13)",
                         -1, &st, nullptr) != SQLITE_OK)
    return fail();
  for (const ScheduleEntry &e : entries) {
    sqlite3_reset(st);
    sqlite3_bind_double(st, 1, e.khz);
    sqlite3_bind_int(st, 2, e.startMin);
    sqlite3_bind_int(st, 3, e.endMin);
    sqlite3_bind_int(st, 4, e.days);
    sqlite3_bind_int(st, 5, e.daysKnown ? 1 : 0);
    sqlBindText(st, 6, e.itu);
    sqlBindText(st, 7, e.station);
    sqlBindText(st, 8, e.language);
    sqlBindText(st, 9, e.target);
    sqlBindText(st, 10, e.remarks);
    sqlite3_bind_int(st, 11, e.persistence);
    sqlite3_bind_int(st, 12, e.startDate);
    sqlite3_bind_int(st, 13, e.stopDate);
    if (sqlite3_step(st) != SQLITE_DONE) {
      sqlite3_finalize(st);
      return fail();
    }
  }
  sqlite3_finalize(st);
  if (sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr) != SQLITE_OK)
    return fail();
  return {};
}

std::vector<ScheduleEntry> Schedule::loadFromStore(StationStore &store) {
  std::vector<ScheduleEntry> out;
  sqlite3 *db = store.database();
  sqlite3_stmt *st = nullptr;
  if (!db || sqlite3_prepare_v2(db,
                                "SELECT khz, start, stop, days, days_known, itu, station, "
                                "language, target, remarks, p, start_date, stop_date FROM "
                                "schedule",
                                -1, &st, nullptr) != SQLITE_OK)
    return out; // an older file without the table: no schedule
  while (sqlite3_step(st) == SQLITE_ROW) {
    ScheduleEntry e;
    e.khz = sqlite3_column_double(st, 0);
    e.startMin = sqlite3_column_int(st, 1);
    e.endMin = sqlite3_column_int(st, 2);
    e.days = quint8(sqlite3_column_int(st, 3));
    e.daysKnown = sqlite3_column_int(st, 4) != 0;
    e.itu = sqlColumnText(st, 5);
    e.station = sqlColumnText(st, 6);
    e.language = sqlColumnText(st, 7);
    e.target = sqlColumnText(st, 8);
    e.remarks = sqlColumnText(st, 9);
    e.persistence = sqlite3_column_int(st, 10);
    e.startDate = sqlite3_column_int(st, 11);
    e.stopDate = sqlite3_column_int(st, 12);
    out.push_back(std::move(e));
  }
  sqlite3_finalize(st);
  return out;
}
