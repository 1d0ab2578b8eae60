/*
 * Stores level readings in three queues: every single reading, a running minimum and maximum per
 * second, and a mark per change of frequency. Each new reading also pushes out what has become too
 * old, so no timer is needed. Drawing chooses between seconds and single readings by the width of
 * a column. Range lookups start with a binary search, which is why the readings must stay in time
 * order.
 */
#include "LevelHistory.h"

#include <algorithm>

void LevelHistory::add(qint64 ms, double level, double held) {
  if (!m_samples.empty() && ms < m_samples.back().ms)
    ms = m_samples.back().ms; // a clock set back must not break the order
  const auto l = float(level), h = float(held);
  m_samples.push_back({ms, l, h});
  const qint64 second = ms / 1000;
  if (m_seconds.empty() || m_seconds.back().second != second) {
    m_seconds.push_back({second, l, l, h});
  } else {
    Second &s = m_seconds.back();
    s.min = std::min(s.min, l);
    s.max = std::max(s.max, l);
    s.held = std::max(s.held, h);
  }
  forget(ms);
}

// A frequency equal to the last mark's adds nothing, so the same one may be reported over and over
// without filling the queue.
void LevelHistory::frequency(qint64 ms, double khz) {
  if (m_marks.empty() || m_marks.back().khz != khz)
    m_marks.push_back({ms, khz});
}

void LevelHistory::forget(qint64 now) {
  const qint64 oldest = now - KeepMs;
  while (!m_samples.empty() && m_samples.front().ms < oldest)
    m_samples.pop_front();
  while (!m_seconds.empty() && m_seconds.front().second * 1000 < oldest)
    m_seconds.pop_front();
  while (m_marks.size() > 1 && m_marks[1].ms < oldest)
    m_marks.pop_front(); // the newest mark before the window still says what was tuned
}

std::vector<LevelHistory::Column> LevelHistory::columns(qint64 from, qint64 to, int count) const {
  std::vector<Column> out(size_t(std::max(count, 0)));
  if (count <= 0 || to <= from)
    return out;
  const double perColumn = double(to - from) / count;
  auto put = [&](qint64 ms, float lo, float hi, float held) {
    // With from 0, to 86,400,000 and 1000 columns, a column is 86,400 ms wide and a reading at
    // 90,000 lands in column 1.
    const auto c = qint64(double(ms - from) / perColumn);
    if (c < 0 || c >= count)
      return;
    Column &col = out[size_t(c)];
    if (col.empty) {
      col = {lo, hi, held, false};
    } else {
      col.min = std::min(col.min, lo);
      col.max = std::max(col.max, hi);
      col.held = std::max(col.held, held);
    }
  };
  auto column = [&](qint64 ms) { return qint64(double(ms - from) / perColumn); };
  // At 2500 ms a column, seconds 0, 1, 3 and 4 each lie whole in one column and use their
  // summaries; second 2 crosses the edge at 2500, so its readings are placed one by one.
  if (perColumn >= 2000) {
    // A column spans seconds: a second wholly inside one column gives its summary; one cut by
    // a column's edge (or by the range) gives its readings.
    auto it = std::lower_bound(m_seconds.begin(), m_seconds.end(), from / 1000,
                               [](const Second &s, qint64 sec) { return s.second < sec; });
    for (; it != m_seconds.end() && it->second * 1000 < to; ++it) {
      const qint64 a = it->second * 1000, b = a + 999;
      if (a >= from && b < to && column(a) == column(b)) {
        put(a, it->min, it->max, it->held);
        continue;
      }
      // The first second may begin before the range, hence the later of the two starts.
      auto s = std::lower_bound(m_samples.begin(), m_samples.end(), std::max(a, from),
                                [](const Sample &x, qint64 ms) { return x.ms < ms; });
      for (; s != m_samples.end() && s->ms <= b && s->ms < to; ++s)
        put(s->ms, s->level, s->level, s->held);
    }
  } else {
    auto it = std::lower_bound(m_samples.begin(), m_samples.end(), from,
                               [](const Sample &s, qint64 ms) { return s.ms < ms; });
    for (; it != m_samples.end() && it->ms < to; ++it)
      put(it->ms, it->level, it->level, it->held);
  }
  return out;
}

std::vector<LevelHistory::Sample> LevelHistory::samples(qint64 from, qint64 to) const {
  auto it = std::lower_bound(m_samples.begin(), m_samples.end(), from,
                             [](const Sample &s, qint64 ms) { return s.ms < ms; });
  std::vector<Sample> out;
  for (; it != m_samples.end() && it->ms < to; ++it)
    out.push_back(*it);
  return out;
}

// Counts the elements only, not what the queues allocate around them.
size_t LevelHistory::bytes() const {
  return m_samples.size() * sizeof(Sample) + m_seconds.size() * sizeof(Second) +
         m_marks.size() * sizeof(Mark);
}
