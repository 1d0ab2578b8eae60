#pragma once

#include <QtGlobal>

#include <deque>
#include <functional>
#include <limits>
#include <map>
#include <optional>

// Whose search goes next: each page at most once an interval, all pages together within a share
// of the program's thread (after a search the next waits in proportion to what it cost), the
// pages in turn. Every decision is made from one reading of the clock, so no tick between two
// readings can leave a decision without a page.
class SearchTurns {
public:
  using Page = const void *;
  using Clock = std::function<qint64()>; // milliseconds, never going back

  SearchTurns(qint64 intervalMs, int sharePercent, Clock clock);

  // The page has a search waiting (again: it keeps its place in the turn).
  void ask(Page page);
  // The page is gone: its turn and its pace are forgotten.
  void forget(Page page);
  bool waiting() const { return !m_turns.empty(); }

  struct Next {
    std::optional<Page> page; // whose search to run now
    qint64 waitMs = -1;       // otherwise how long until one may run; -1: none waits
  };
  // The page whose turn it is now, taken out of the turn and its pace restarted; or the wait.
  Next next();
  // The search just run cost this much of the thread.
  void spent(qint64 us);

private:
  qint64 m_intervalMs;
  int m_sharePercent;
  Clock m_clock;
  std::deque<Page> m_turns;
  std::map<Page, qint64> m_searchedAt;
  qint64 m_freeAt = std::numeric_limits<qint64>::min();
};
