#pragma once

#include "ScheduleEntry.h"
#include "StorageResult.h"

#include <QList>
#include <QPair>
#include <vector>

class StationFile;

// The schedule's own table in the station file: the entries of every loaded schedule file,
// each with the file's name as its source.
namespace ScheduleTable {
// Replaces the entries of `source` (a file loaded again) in one transaction; other sources
// stay. Entries stored before sources were kept (an empty source) go too: they are the
// schedule the new file takes over from.
StorageResult replace(StationFile &file, const QString &source,
                      const std::vector<ScheduleEntry> &entries);
// Removes one source's entries.
StorageResult remove(StationFile &file, const QString &source);
// The stored schedule; empty for a file without one.
std::vector<ScheduleEntry> load(StationFile &file);
} // namespace ScheduleTable
