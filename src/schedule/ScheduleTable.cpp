#include "ScheduleTable.h"

#include <QCoreApplication>
#include "Statement.h"
#include "StationFile.h"

namespace ScheduleTable {
namespace {
QString tr(const char *text, const char *disambiguation = nullptr, int n = -1) {
  return QCoreApplication::translate("ScheduleTable", text, disambiguation, n);
}
} // namespace

StorageResult replace(StationFile &file, const std::vector<ScheduleEntry> &entries) {
  if (const StorageResult ready = file.tableReady(QStringLiteral("schedule")); !ready)
    return ready;
  Transaction tx(file);
  if (!tx.ok())
    return tx.failure();
  auto failed = [&file] { return file.writeFailed(tr("Sendeplan")); };
  Statement clear(file, "DELETE FROM schedule");
  if (!clear.ok() || !clear.run())
    return failed();
  Statement st(file, "INSERT INTO schedule (khz, start, stop, days, days_known, itu, station, "
                     "language, target, remarks, p, start_date, stop_date) VALUES "
                     "(?1,?2,?3,?4,?5,?6,?7,?8,?9,?10,?11,?12,?13)");
  if (!st.ok())
    return failed();
  for (const ScheduleEntry &e : entries) {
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
    if (!st.run())
      return failed();
  }
  return tx.commit();
}

std::vector<ScheduleEntry> load(StationFile &file) {
  std::vector<ScheduleEntry> out;
  Statement st(file, "SELECT khz, start, stop, days, days_known, itu, station, language, "
                     "target, remarks, p, start_date, stop_date FROM schedule");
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
    out.push_back(std::move(e));
  }
  return out;
}
} // namespace ScheduleTable
