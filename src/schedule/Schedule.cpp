/*
 * Keeps the entries sorted by frequency, so that a lookup is a binary search and a short walk, and
 * formats entries as text. set() builds a new vector and swaps it in, so holders of shared() keep
 * the old one; onAirAt() relies on that sort order.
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
      // Without a season the date stays null, which seasonOver() takes as not over.
      end = ends.insert(e.source, season ? season->to : QDate());
    }
    e.seasonEnd = *end;
  }
  m_entries = std::make_shared<const std::vector<ScheduleEntry>>(std::move(entries));
  ++m_generation;
}

std::vector<const ScheduleEntry *> Schedule::onAirAt(double khz, double tolerance,
                                                     const QDateTime &when) const {
  std::vector<const ScheduleEntry *> out;
  const std::vector<ScheduleEntry> &entries = *m_entries;
  auto it = std::lower_bound(entries.begin(), entries.end(), khz - tolerance,
                             [](const ScheduleEntry &e, double f) { return e.khz < f; });
  // Both edges count: 9420 kHz with tolerance 3 covers 9417 to 9423.
  for (; it != entries.end() && it->khz <= khz + tolerance; ++it) {
    if (it->onAir(when) && std::none_of(out.begin(), out.end(), [&it](const ScheduleEntry *o) {
          return o->sameBroadcast(*it);
        }))
      out.push_back(&*it);
  }
  std::stable_sort(out.begin(), out.end(), [khz](const ScheduleEntry *a, const ScheduleEntry *b) {
    const double da = std::fabs(a->khz - khz), db = std::fabs(b->khz - khz);
    if (da != db)
      return da < db;
    // An empty P column (0) ranks as 99, behind the lower codes, instead of first.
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
  // In the week's order from Monday, but a run over the week's end stays one, as the
  // broadcast writes it ("Sa-Mo", not "Mo, Sa, So").
  const auto on = [&e](int d) { return (e.days & (1u << ((d % 7 + 7) % 7))) != 0; };
  // Starts at a day whose eve is off, so a run over Sunday is not split: for Sa-Mo, Monday fails
  // because Sunday is on, and first becomes 5. With no day set it reaches 7 and the result is
  // empty.
  int first = 0;
  while (first < 7 && !(on(first) && !on(first - 1)))
    ++first;
  QStringList parts;
  for (int d = first; d < first + 7;) {
    if (!on(d)) {
      ++d;
      continue;
    }
    int end = d;
    while (end + 1 < first + 7 && on(end + 1))
      ++end;
    // Three days or more become a range, two are listed singly. Past Sunday d and end exceed 6,
    // hence the modulo: Sa-Mo runs from 5 to 7, and 7 is Monday.
    if (end - d >= 2)
      parts << QStringLiteral("%1-%2").arg(Language::weekday(d % 7), Language::weekday(end % 7));
    else
      for (int k = d; k <= end; ++k)
        parts << Language::weekday(k % 7);
    d = end + 1;
  }
  return parts.join(QStringLiteral(", "));
}
