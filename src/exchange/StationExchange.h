#pragma once

#include "ImportResult.h"
#include "StationFormats.h"
#include "StationStore.h"

#include <functional>

// Station lists in and out of the store: a file of any of the known kinds (the old program's
// Access file, gqrx bookmarks, CSV) is read whole first and then added in one transaction, so a
// bad file, a cancel or a crash leaves the list as it was.
namespace StationExchange {
struct Outcome {
  ImportResult parsed;
  StationStore::Added added;
  QString error; // nothing was written

  bool ok() const { return error.isEmpty() && !added.cancelled(); }
  // The summary for the operator: read, added, duplicates, skipped with the first reasons.
  QString summary() const;
};

// Reads a station file by its content: Access by its header, gqrx by its tag section, else CSV.
ImportResult readFile(const QString &path);

Outcome importFile(StationStore &store, const QString &path,
                   const std::function<bool(qsizetype, qsizetype)> &progress = {});

// gqrx for a file named bookmarks.csv, else CSV.
StationFormats::Format formatForName(const QString &path);
// Writes the stations whole or not at all (a temporary file renamed over the target); the
// error, empty on success. `written` counts the stations in the file, `changed` names those
// that would not come back as they went (see StationFormats::writeGqrx).
QString exportFile(const QString &path, const std::vector<Station> &stations,
                   StationFormats::Format format, qsizetype *written = nullptr,
                   QStringList *changed = nullptr);
// What an export did, for the user: how many went where, those left out (a gqrx bookmark
// needs a frequency) and those changed said as such.
QString exportSummary(const QString &path, qsizetype stations, qsizetype written,
                      const QStringList &changed = {});

// The old program's Access file at `listPath` moves aside: kept byte for byte under a new name
// beside it (returned in `keptAs`), and a new station file in its place holds every record.
// Nothing is renamed or created unless the Access file was read whole.
QString moveAccessAside(const QString &listPath, QString *keptAs, qsizetype *copied);
// The same with the records already read (from the Access file at `listPath`).
QString moveAccessAside(const QString &listPath, const ImportResult &old, QString *keptAs,
                        qsizetype *copied);
} // namespace StationExchange
