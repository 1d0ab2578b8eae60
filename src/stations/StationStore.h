#pragma once

#include "Station.h"

#include <QString>

#include <vector>

struct sqlite3;

// The station file: SQLite, table ekd500tab (Station, QRG, M, B). Every write is its own
// transaction and is on disk when the call returns. A file that is not SQLite is never
// written to; it is reported and the list opens empty and read-only.
class StationStore {
public:
  enum class State { Closed, ReadWrite, ReadOnly };

  StationStore() = default;
  ~StationStore();
  StationStore(const StationStore &) = delete;
  StationStore &operator=(const StationStore &) = delete;

  // Opens or creates the file; `problem()` says why it is read-only or empty.
  State open(const QString &path);
  State state() const { return m_state; }
  bool writable() const { return m_state == State::ReadWrite; }
  QString problem() const { return m_problem; }
  QString path() const { return m_path; }

  std::vector<Station> loadAll();
  // Inserts (id 0) or updates; sets the id of a new record. False with `error()` on failure.
  bool save(Station &s);
  bool remove(qint64 id);
  QString error() const { return m_error; }

private:
  bool exec(const char *sql);
  bool prepareWrites();
  void fail(const QString &what);

  sqlite3 *m_db = nullptr;
  State m_state = State::Closed;
  QString m_problem;
  QString m_error;
  QString m_path;
  bool m_writesPrepared = false;
};
