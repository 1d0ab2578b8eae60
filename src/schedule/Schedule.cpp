/*
 * Holds the entries sorted by frequency and relies on that order: set() sorts them and stamps each
 * with its season's end, then onAirAt() searches for the lower edge of the tolerance window and
 * filters what lies inside it. The static functions turn one entry into text.
 */
#include "Schedule.h"

#include "Language.h"

#include "EibiCodes.h"
#include "Season.h"

#include <QHash>

#include <algorithm>
#include <cmath>

void Schedule::set(std::vector<ScheduleEntry> entries) {
  std::stable_sort(entries.begin(), entries.end(),
                   [](const ScheduleEntry &a, const ScheduleEntry &b) { return a.khz < b.khz; });
  QHash<QString, QDate> ends; // a file's name is read once, not per entry
  for (ScheduleEntry &e : entries) {
    auto end = ends.constFind(e.source);
    if (end == ends.constEnd()) {
      const auto season = Season::ofFile(e.source);
      // A name without a season is stored too, as an invalid date, so it is not parsed again;
      // seasonOver() is then false for its entries.
      end = ends.insert(e.source, season ? season->to : QDate());
    }
    e.seasonEnd = *end;
  }
  m_entries = std::move(entries);
  ++m_generation;
}

std::vector<const ScheduleEntry *> Schedule::onAirAt(double khz, double tolerance,
                                                     const QDateTime &when) const {
  std::vector<const ScheduleEntry *> out;
  auto it = std::lower_bound(m_entries.begin(), m_entries.end(), khz - tolerance,
                             [](const ScheduleEntry &e, double f) { return e.khz < f; });
  for (; it != m_entries.end() && it->khz <= khz + tolerance; ++it) {
    // Of equal broadcasts the one passed to set() first stays, since the stable sort there keeps
    // entries of one frequency in their given order.
    if (it->onAir(when) && std::none_of(out.begin(), out.end(), [&it](const ScheduleEntry *o) {
          return o->sameBroadcast(*it);
        }))
      out.push_back(&*it);
  }
  std::stable_sort(out.begin(), out.end(), [khz](const ScheduleEntry *a, const ScheduleEntry *b) {
    const double da = std::fabs(a->khz - khz), db = std::fabs(b->khz - khz);
    if (da != db)
      return da < db;
    // A missing P code is 0 and would sort first, so it counts as 99. At 9420 kHz, entries on 9419
    // and 9421 are equally near and this decides.
    const int pa = a->persistence ? a->persistence : 99, pb = b->persistence ? b->persistence : 99;
    return pa < pb;
  });
  return out;
}

QString Schedule::describe(const ScheduleEntry &e) {
  const QString named = EibiCodes::languageToTarget(e.language, e.target);
  return named.isEmpty() ? e.station : e.station + QStringLiteral(", ") + named;
}

QString Schedule::hours(const ScheduleEntry &e) {
  return Language::hoursMinutes(e.startMin, {}) + QLatin1Char('-') +
         Language::hoursMinutes(e.endMin, {});
}

QString Schedule::days(const ScheduleEntry &e) {
  if (!e.daysKnown)
    return QStringLiteral("?");
  if ((e.days & 0x7f) == 0x7f)
    return tr("täglich");
  QStringList parts;
  for (int d = 0; d < 7;) {
    if (!(e.days & (1u << d))) {
      ++d;
      continue;
    }
    int end = d;
    while (end + 1 < 7 && (e.days & (1u << (end + 1))))
      ++end;
    // Three or more days in a row become a range, shorter runs are listed singly: bits 0, 1, 3, 4
    // and 5 read "Mo, Di, Do-Sa" with German names.
    if (end - d >= 2)
      parts << QStringLiteral("%1-%2").arg(Language::weekday(d), Language::weekday(end));
    else
      for (int k = d; k <= end; ++k)
        parts << Language::weekday(k);
    d = end + 1;
  }
  return parts.join(QStringLiteral(", "));
}
