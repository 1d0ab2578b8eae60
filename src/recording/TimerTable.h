#pragma once

#include "RecordingTimer.h"
#include "StorageResult.h"

#include <QCoreApplication>

#include <vector>

class StationFile;

// The timers in the station file: they survive a restart and travel with the list.
class TimerTable {
  Q_DECLARE_TR_FUNCTIONS(TimerTable)

public:
  explicit TimerTable(StationFile *file) : m_file(file) {}

  std::vector<RecordingTimer> all() const;
  // Adds a timer (sets its id); one that cannot run is refused with the reason.
  StorageResult add(RecordingTimer &t);
  StorageResult update(const RecordingTimer &t);
  StorageResult remove(qint64 id);
  // Its runs up to `ms` (UTC) are over.
  StorageResult markDone(qint64 id, qint64 ms);

private:
  StorageResult ready() const;

  StationFile *m_file;
};
