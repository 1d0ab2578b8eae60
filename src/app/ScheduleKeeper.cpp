/*
 * Each change to the schedules goes to the station file first; when it succeeds, the schedule in
 * memory is read again from that file and the on-air matcher refreshed, in that order.
 */
#include "ScheduleKeeper.h"

#include "ScheduleImport.h"
#include "ScheduleTable.h"

void ScheduleKeeper::reload() {
  m_schedule->set(ScheduleTable::load(*m_file));
  m_onAir->refresh();
}

bool ScheduleKeeper::load(const QString &path, QString *summary) {
  const auto outcome = ScheduleImport::importFile(path, m_file);
  *summary = outcome.summary;
  if (outcome.ok)
    reload(); // every loaded file's entries, this one's new
  return outcome.ok;
}

StorageResult ScheduleKeeper::remove(const QString &source) {
  const StorageResult removed = ScheduleTable::remove(*m_file, source);
  if (removed)
    reload();
  return removed;
}
