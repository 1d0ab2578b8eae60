#pragma once

#include "Station.h"
#include "StationFile.h"
#include "StorageResult.h"

#include <QCoreApplication>
#include <QString>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

// The station table ekd500tab (Station, QRG, M, B) in the station file: its SQL, nothing
// else. Every write is its own transaction and is on disk when the call returns.
//
// It works on a station file the program opened (shared with the schedule and the log), or,
// made with no file, on one of its own that open() opens: the subcommands and tests need no
// more.
class StationStore {
  Q_DECLARE_TR_FUNCTIONS(StationStore)

public:
  using State = StationFile::State;
  using Problem = StationFile::Problem;

  struct Added {
    qsizetype added = 0;
    qsizetype duplicates = 0; // same name and frequency as a station already in the list
    StorageResult result;
    bool cancelled() const { return result.code() == StorageResult::Code::Cancelled; }
  };

  StationStore();
  explicit StationStore(StationFile *file);
  ~StationStore();
  StationStore(const StationStore &) = delete;
  StationStore &operator=(const StationStore &) = delete;

  // Opens (or creates) the file of a store made with no file of its own given.
  State open(const QString &path);
  StationFile &file() const { return *m_file; }
  State state() const { return m_file->state(); }
  bool writable() const { return m_file->writable(); }
  QString problem() const { return m_file->problem(); }
  Problem problemKind() const { return m_file->problemKind(); }
  QString path() const { return m_file->path(); }
  int schemaVersion() const { return m_file->schemaVersion(); }

  // Every station in fetch order. A table that cannot be read whole makes the file read-only
  // (problem() says why).
  std::vector<Station> loadAll();
  std::optional<Station> loadOne(qint64 id);
  // Inserts (id 0) or updates; sets the id of a new record. An update writes only the fields
  // that differ from `before` (the record as it was read) and only while the stored row still
  // equals `before`: Gone or Changed when another program got there first.
  StorageResult save(Station &s, const Station *before = nullptr);
  StorageResult remove(qint64 id);
  // Adds stations in one transaction: a cancel (progress returns false), an error or a crash
  // leaves the list as it was. `progress` is called now and then with done and total.
  Added addAll(const std::vector<Station> &stations,
               const std::function<bool(qsizetype, qsizetype)> &progress = {});

private:
  std::unique_ptr<StationFile> m_own;
  StationFile *m_file;
};
