#pragma once

#include "RecordingTimer.h"
#include "StorageResult.h"

#include <QDateTime>

#include <optional>
#include <vector>

// The timers as a window reads and changes them: the list, the runs one receiver cannot serve
// together, the one recording now, and the clock they run by.
class TimerBook {
public:
  virtual std::vector<RecordingTimer> timers() const = 0;
  virtual std::vector<TimerOverlap> overlaps() const = 0;
  virtual std::optional<qint64> running() const = 0; // the timer recording now
  virtual StorageResult add(RecordingTimer &t) = 0;  // sets its id
  virtual StorageResult update(const RecordingTimer &t) = 0;
  virtual StorageResult remove(qint64 id) = 0;
  virtual QDateTime now() const = 0;

protected:
  ~TimerBook() = default;
};
