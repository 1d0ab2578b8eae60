/*
 * Answers a page's search by walking a snapshot and collecting pointers to matching rows until the
 * answer is full. The station search keeps nothing between calls, while the on-air search goes
 * through an index held in the object and rebuilt when out of date. The pointers refer into the
 * snapshot or the indexed schedule, so the message is built before either can go.
 */
#include "PageSearch.h"

#include "Schedule.h"
#include "WebMessages.h"

namespace {
// A search's answer: the first MaxRows found, and whether there were more.
template <typename Row> struct Found {
  std::vector<const Row *> rows;
  bool more = false;
  // False once full: the row offered is one more than the answer holds.
  bool take(const Row &row) {
    // With 200 rows held, a 201st match only sets `more`; exactly 200 matches leave it false.
    if (int(rows.size()) == PageSearch::MaxRows) {
      more = true;
      return false;
    }
    rows.push_back(&row);
    return true;
  }
};
} // namespace

QByteArray PageSearch::stations(const SearchSources &from, const QString &search) {
  Found<Station> found;
  if (const SearchSources::Stations *list = from.stations.get()) {
    const QString wanted = search.toLower();
    for (const int i : from.order) {
      if ((wanted.isEmpty() || list->text[size_t(i)].contains(wanted)) &&
          !found.take(list->stations[size_t(i)]))
        break;
    }
  }
  return WebMessages::stations(found.rows, found.more);
}

const PageSearch::OnAirIndex &PageSearch::onAirIndex(const SearchSources &from) {
  const qint64 minute = from.now.toSecsSinceEpoch() / 60;
  OnAirIndex &x = m_onAir;
  // Compares the schedule's address, not its contents; the index shares ownership, so its entry
  // pointers stay valid.
  if (x.schedule == from.schedule && x.minute == minute)
    return x;
  x = OnAirIndex{from.schedule, minute, {}, {}, {}};
  if (!from.schedule)
    return x;
  const std::vector<ScheduleEntry> &entries = *from.schedule;
  for (auto it = entries.begin(); it != entries.end(); ++it) {
    if (!it->onAir(from.now))
      continue;
    // Sorted by frequency: a broadcast that another file lists too stands just before.
    bool listed = false;
    // Looks back only through kept entries of equal frequency, so an unsorted schedule would let
    // duplicates through.
    for (auto before = x.entries.rbegin();
         !listed && before != x.entries.rend() && (*before)->khz == it->khz; ++before)
      listed = (*before)->sameBroadcast(*it);
    if (listed)
      continue;
    x.entries.push_back(&*it);
    x.text.push_back(Schedule::describe(*it).toLower());
    x.khz.push_back(QString::number(it->khz));
  }
  return x;
}

QByteArray PageSearch::onAirNow(const SearchSources &from, const QString &search) {
  Found<ScheduleEntry> found;
  const OnAirIndex &index = onAirIndex(from);
  const QString wanted = search.toLower();
  for (size_t i = 0; i < index.entries.size(); ++i) {
    // "60" finds 6005 by its frequency, "05" does not.
    const bool matches =
        wanted.isEmpty() || index.text[i].contains(wanted) || index.khz[i].startsWith(wanted);
    if (matches && !found.take(*index.entries[i]))
      break;
  }
  return WebMessages::onAirNow(found.rows, found.more);
}
