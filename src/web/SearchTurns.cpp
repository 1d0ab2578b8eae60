/*
 * Queues pages through ask(); next() picks the first whose interval is over, passing over those
 * still waiting. A page picked must ask again. spent(), called after its search, holds back all
 * pages alike.
 */
#include "SearchTurns.h"

#include <algorithm>
#include <limits>

SearchTurns::SearchTurns(qint64 intervalMs, int sharePercent, Clock clock)
    : m_intervalMs(intervalMs), m_sharePercent(std::clamp(sharePercent, 1, 100)),
      m_clock(std::move(clock)) {}

void SearchTurns::ask(Page page) {
  if (std::find(m_turns.begin(), m_turns.end(), page) == m_turns.end())
    m_turns.push_back(page);
}

void SearchTurns::forget(Page page) {
  std::erase(m_turns, page);
  // Otherwise a later page at the same address would inherit this one's wait.
  m_searchedAt.erase(page);
}

SearchTurns::Next SearchTurns::next() {
  if (m_turns.empty())
    return {};
  const qint64 now = m_clock();
  qint64 due = std::numeric_limits<qint64>::max();
  auto turn = m_turns.end();
  for (auto p = m_turns.begin(); p != m_turns.end(); ++p) {
    const auto at = m_searchedAt.find(*p);
    const qint64 mine = at == m_searchedAt.end() ? now : at->second + m_intervalMs;
    if (mine <= now) {
      turn = p;
      break;
    }
    due = std::min(due, mine);
  }
  if (turn != m_turns.end())
    due = now;
  // Even a ready page waits until m_freeAt, keeping its place.
  due = std::max(due, m_freeAt);
  if (due > now)
    return {std::nullopt, due - now};
  // Only here is a turn certain: due <= now needs a page ready at this same reading.
  const Page page = *turn;
  m_turns.erase(turn);
  m_searchedAt[page] = now;
  return {page, 0};
}

void SearchTurns::spent(qint64 us) {
  // With a share of 25, 8000 us give 8000 * 75 / 25 / 1000 = 24 ms of rest; with 100, none.
  m_freeAt = m_clock() + us * (100 - m_sharePercent) / m_sharePercent / 1000;
}
