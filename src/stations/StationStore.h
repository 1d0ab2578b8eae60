#pragma once

#include "Station.h"

#include <QLockFile>
#include <QString>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

struct sqlite3;

// The station file: SQLite, table ekd500tab (Station, QRG, M, B). Every write is its own
// transaction and is on disk when the call returns. A file that is not SQLite is never
// written to; it is reported and the list opens empty and read-only. One panel writes a file
// at a time; a second one opens it read-only.
class StationStore {
public:
  enum class State { Closed, ReadWrite, ReadOnly };
  // Why a file is not open for writing, each with its own message.
  enum class Problem {
    None,
    NotStationFile, // not SQLite (an Access file, say)
    Damaged,        // SQLite, but unreadable: only here a backup is the advice
    InUse,          // another program holds a lock on it
    OtherPanel,     // another ekd500 has it open
    ReadOnlyPlace,  // the file or its folder cannot be written: shown, not changed
    NoPermission,   // the file cannot be read
    CannotCreate,   // missing, and its folder cannot take a new file
  };
  enum class Saved { Ok, Failed, Gone, Changed };
  // The schema this program writes (PRAGMA user_version); each later step migrates up to it.
  static constexpr int SchemaVersion = 3;

  struct Added {
    qsizetype added = 0;
    qsizetype duplicates = 0; // same name and frequency as a station already in the list
    bool cancelled = false;
    QString error;
  };
  // Adds stations in one transaction: a cancel (progress returns false), an error or a crash
  // leaves the list as it was. `progress` is called now and then with done and total.
  Added addAll(const std::vector<Station> &stations,
               const std::function<bool(qsizetype, qsizetype)> &progress = {});
  int schemaVersion() const { return m_version; }
  // The open file, for the tables other parts of the program keep in it (the schedule);
  // null when nothing is open.
  sqlite3 *database() const { return m_db; }

  StationStore() = default;
  ~StationStore();
  StationStore(const StationStore &) = delete;
  StationStore &operator=(const StationStore &) = delete;

  // Opens or creates the file; `problem()` says why it is read-only or empty.
  State open(const QString &path);
  State state() const { return m_state; }
  bool writable() const { return m_state == State::ReadWrite; }
  QString problem() const { return m_problem; }
  Problem problemKind() const { return m_kind; }
  QString path() const { return m_path; }

  std::vector<Station> loadAll();
  // Inserts (id 0) or updates; sets the id of a new record. An update writes only the fields
  // that differ from `before` (the record as it was read) and only while the stored row still
  // equals `before`: Gone or Changed, with `error()`, when another program got there first.
  Saved save(Station &s, const Station *before = nullptr);
  std::optional<Station> loadOne(qint64 id);
  bool remove(qint64 id);
  QString error() const { return m_error; }

private:
  bool exec(const char *sql);
  bool prepareWrites();
  bool prepareJournal();
  void fail(const QString &what);
  State giveUp(Problem kind, const QString &message);
  bool openSqlite(const QString &path, bool writable, bool immutable);
  Station readRow(struct sqlite3_stmt *st) const;
  bool migrate();
  int readVersion();

  sqlite3 *m_db = nullptr;
  State m_state = State::Closed;
  QString m_problem;
  Problem m_kind = Problem::None;
  QString m_error;
  std::unique_ptr<QLockFile> m_lock;
  QString m_path;
  bool m_writesPrepared = false;
  int m_version = 0;
};
