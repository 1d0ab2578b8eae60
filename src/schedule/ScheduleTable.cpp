/*
 * Stores schedule entries in the `schedule` table of a station file, deletes them by source and
 * reads them back. Both writing functions stop early when tableReady refuses; replace then works
 * inside a Transaction and reaches commit only after the delete and all inserts have run, while
 * remove needs just one DELETE after prepareWrites. Column order is written out by hand, so a new
 * field needs its place in the INSERT, the binds, the SELECT and the reads in load.
 */
#include "ScheduleTable.h"

#include "Statement.h"
#include "StationFile.h"

#include <QCoreApplication>

namespace ScheduleTable {
namespace {
QString tr(const char *text, const char *disambiguation = nullptr, int n = -1) {
  return QCoreApplication::translate("ScheduleTable", text, disambiguation, n);
}
} // namespace

StorageResult replace(StationFile &file, const QString &source,
                      const std::vector<ScheduleEntry> &entries) {
  if (const StorageResult ready = file.tableReady(QStringLiteral("schedule")); !ready)
    return ready;
  Transaction tx(file);
  if (!tx.ok())
    return tx.failure();
  auto failed = [&file] { return file.writeFailed(tr("Sendeplan")); };
  // In SQL a NULL source matches nothing in an IN list; coalesce turns it into an empty string, so
  // rows without a source are found as well.
  Statement clear(file, "DELETE FROM schedule WHERE coalesce(source, '') IN (?1, '')");
  if (!clear.ok())
    return failed();
  clear.bind(1, source);
  if (!clear.run())
    return failed();
  Statement st(file, "INSERT INTO schedule (khz, start, stop, days, days_known, itu, station, "
                     "language, target, remarks, p, start_date, stop_date, source, site, power) "
                     "VALUES (?1,?2,?3,?4,?5,?6,?7,?8,?9,?10,?11,?12,?13,?14,?15,?16)");
  if (!st.ok())
    return failed();
  for (const ScheduleEntry &e : entries) {
    // One prepared statement serves all rows. It is reset before the binds, and all 16 parameters
    // are set again, so no value carries over from the previous entry.
    st.reset();
    st.bind(1, e.khz);
    st.bindInt(2, e.startMin);
    st.bindInt(3, e.endMin);
    st.bindInt(4, e.days);
    st.bindInt(5, e.daysKnown ? 1 : 0);
    st.bind(6, e.itu);
    st.bind(7, e.station);
    st.bind(8, e.language);
    st.bind(9, e.target);
    st.bind(10, e.remarks);
    st.bindInt(11, e.persistence);
    st.bindInt(12, e.startDate);
    st.bindInt(13, e.stopDate);
    // The source comes from the argument; e.source is not read, and the parser leaves it unset.
    st.bind(14, source);
    st.bind(15, e.site);
    st.bind(16, e.power);
    if (!st.run())
      return failed();
  }
  return tx.commit();
}

StorageResult remove(StationFile &file, const QString &source) {
  if (const StorageResult ready = file.tableReady(QStringLiteral("schedule")); !ready)
    return ready;
  if (const StorageResult ready = file.prepareWrites(); !ready)
    return ready;
  Statement st(file, "DELETE FROM schedule WHERE coalesce(source, '') = ?1");
  if (!st.ok())
    return file.writeFailed(tr("Sendeplan"));
  st.bind(1, source);
  if (!st.run())
    return file.writeFailed(tr("Sendeplan"));
  return StorageResult::ok();
}

std::vector<ScheduleEntry> load(StationFile &file) {
  std::vector<ScheduleEntry> out;
  // Without ORDER BY the order of the rows is not promised. Columns are read from 0, whereas the
  // binds in replace count from 1.
  Statement st(file, "SELECT khz, start, stop, days, days_known, itu, station, language, "
                     "target, remarks, p, start_date, stop_date, coalesce(source, ''), site, power "
                     "FROM schedule");
  while (st.next()) {
    ScheduleEntry e;
    e.khz = st.number(0);
    e.startMin = int(st.integer(1));
    e.endMin = int(st.integer(2));
    e.days = quint8(st.integer(3));
    e.daysKnown = st.integer(4) != 0;
    e.itu = st.text(5);
    e.station = st.text(6);
    e.language = st.text(7);
    e.target = st.text(8);
    e.remarks = st.text(9);
    e.persistence = int(st.integer(10));
    e.startDate = int(st.integer(11));
    e.stopDate = int(st.integer(12));
    e.source = st.text(13);
    e.site = st.text(14);
    e.power = st.text(15);
    out.push_back(std::move(e));
  }
  return out;
}
} // namespace ScheduleTable
