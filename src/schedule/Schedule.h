#pragma once

#include "ScheduleEntry.h"

#include <QCoreApplication>
#include <QDateTime>

#include <memory>
#include <vector>

// The broadcast schedule in memory, ordered by frequency, with the lookup the panel runs after
// every status reply: what is on the air within a tolerance of a frequency at a moment.
class Schedule {
  Q_DECLARE_TR_FUNCTIONS(Schedule)

public:
  // Replaces the entries; each learns its season's end from its file's name.
  void set(std::vector<ScheduleEntry> entries);
  const std::vector<ScheduleEntry> &entries() const { return *m_entries; }
  // The same entries for another thread: never changed, only replaced by the next set().
  std::shared_ptr<const std::vector<ScheduleEntry>> shared() const { return m_entries; }
  // Counts the set() calls: a view holding pointers into entries() knows they went stale.
  quint64 generation() const { return m_generation; }
  bool isEmpty() const { return m_entries->empty(); }

  // On the air at `when` within `toleranceKhz` of `khz`: nearest frequency first, then the
  // lower P code; a broadcast that several files list, once. Pointers into entries(), valid
  // until the next set().
  std::vector<const ScheduleEntry *> onAirAt(double khz, double toleranceKhz,
                                             const QDateTime &when) const;

  // "Station, language, target", as the title and the lists name an entry.
  static QString describe(const ScheduleEntry &e);
  // The hours on the air, "2200-0200".
  static QString hours(const ScheduleEntry &e);
  // The days on the air by name: "täglich", "Mo-Fr", "Sa, So", "Di, Do"; "?" when the
  // schedule gives no day list (its words stand in the remarks).
  static QString days(const ScheduleEntry &e);

private:
  std::shared_ptr<const std::vector<ScheduleEntry>> m_entries =
      std::make_shared<const std::vector<ScheduleEntry>>();
  quint64 m_generation = 0;
};
