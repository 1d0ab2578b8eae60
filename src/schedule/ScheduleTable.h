#pragma once

#include "ScheduleEntry.h"
#include "StorageResult.h"

#include <vector>

class StationFile;

// The schedule's own table in the station file.
namespace ScheduleTable {
// Replaces the whole schedule in one transaction.
StorageResult replace(StationFile &file, const std::vector<ScheduleEntry> &entries);
// The stored schedule; empty for a file without one.
std::vector<ScheduleEntry> load(StationFile &file);
} // namespace ScheduleTable
