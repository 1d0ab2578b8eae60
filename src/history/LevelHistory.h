#pragma once

#include <QtGlobal>

#include <deque>
#include <vector>

// The field strength over time, as the panel reads it (about 35 readings a second), kept for
// a day: each reading once, in time order, with the held maximum shown then and the frequency
// changes. Drawing asks for one minimum and maximum per pixel column; whole seconds are
// summarised as they fill, so a day's view reads 86,400 summaries, not 3 million readings.
class LevelHistory {
public:
  static constexpr qint64 KeepMs = 24LL * 3600 * 1000;

  struct Sample {
    qint64 ms;   // UTC milliseconds since the epoch
    float level; // dBµV
    float held;  // the held maximum shown then (0: none)
  };
  struct Column {
    float min = 0, max = 0, held = 0;
    bool empty = true;
  };
  struct Mark {
    qint64 ms;
    double khz;
  };

  void add(qint64 ms, double level, double held);
  void frequency(qint64 ms, double khz);

  // Columns of equal time from `from` to `to` (ms), min and max of the readings in each.
  std::vector<Column> columns(qint64 from, qint64 to, int count) const;
  // The readings from `from` to `to`, for export.
  std::vector<Sample> samples(qint64 from, qint64 to) const;
  const std::deque<Mark> &marks() const { return m_marks; }

  size_t size() const { return m_samples.size(); }
  qint64 firstMs() const { return m_samples.empty() ? 0 : m_samples.front().ms; }
  qint64 lastMs() const { return m_samples.empty() ? 0 : m_samples.back().ms; }
  size_t bytes() const;

private:
  struct Second {
    qint64 second; // ms / 1000
    float min, max, held;
  };
  void forget(qint64 now);

  std::deque<Sample> m_samples;
  std::deque<Second> m_seconds;
  std::deque<Mark> m_marks;
};
