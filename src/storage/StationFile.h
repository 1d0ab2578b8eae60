#pragma once

#include "PanelLock.h"

#include "StorageResult.h"

#include <QCoreApplication>
#include <QHash>
#include <QLockFile>
#include <QString>

#include <memory>
#include <optional>

struct sqlite3;

// The station file (ekd500.mdb, SQLite): opening it, one panel per file (a lock file beside
// it), the causes for which it is read-only or empty told apart, the journal, transactions and
// the schema's numbered steps. Every table the program keeps lives in it (stations, the
// broadcast schedule, the reception log), each with its own SQL in its own module; only this
// room holds the database handle.
//
// A file that is not SQLite is never written to; it is reported and opens empty and read-only.
// Every write is on disk before the call returns (rollback journal, synchronous=FULL).
class StationFile {
  Q_DECLARE_TR_FUNCTIONS(StationFile)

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

  StationFile() = default;
  ~StationFile();
  StationFile(const StationFile &) = delete;
  StationFile &operator=(const StationFile &) = delete;

  // Opens or creates the file and brings its schema up to date; `problem()` says why it is
  // read-only or closed.
  State open(const QString &path);
  State state() const { return m_state; }
  bool isOpen() const { return m_db != nullptr; }
  bool writable() const { return m_state == State::ReadWrite; }
  QString problem() const { return m_problem; }
  Problem problemKind() const { return m_kind; }
  QString path() const { return m_path; }
  int schemaVersion() const { return m_version; }

  // A table found unreadable while loading: nothing is written to the file from now on.
  void markUnreadable(Problem kind, const QString &message);

  // Ready to write (journal set up at the first write); the reason when it is not.
  StorageResult prepareWrites();
  // The database's message for the last failure, for wrapping in a sentence of our own.
  QString databaseError() const;
  // A write that did not happen, in the program's words: the file gone, read-only or full, or
  // in another program's hands; the database's text follows for a bug report.
  StorageResult writeFailed(const QString &doing) const;
  // Writes the whole file as it stands (also one deleted while open) to `path` and goes on
  // there; the list then lives at `path`.
  StorageResult saveAs(const QString &path);
  qint64 lastInsertId() const;
  int changes() const;
  // Grows with every change to the file: each row this program wrote since opening it, and
  // each commit another program (or connection) made. A reader keeping a copy compares it.
  quint64 revision() const;

  // The schema this program writes (PRAGMA user_version).
  static int currentSchema();
  // The columns the program reads and writes in one of its tables, in their order (the table's
  // shape as opening checks it): the one list that a table's statements are made from.
  static QList<QByteArray> columnsOf(const char *table);
  // A table of ours fit for use; otherwise why not (another tool made it a view, say).
  StorageResult tableReady(const QString &table) const;

private:
  friend class Statement;
  friend class Transaction;

  State openFile(const QString &path);
  struct Opening;
  std::optional<State> readSchema(Opening &o);
  std::optional<State> refuseForeign(const Opening &o);
  std::optional<State> checkDamage(const Opening &o);
  State openReadOnly(const Opening &o);
  State openWritable(const Opening &o);
  bool exec(const char *sql);
  bool prepareJournal();
  State giveUp(Problem kind, const QString &message);
  State showReadOnly(Problem kind, const QString &message);
  bool openSqlite(const QString &path, bool writable, bool immutable);
  bool migrate();
  void checkTables();
  int readVersion();
  bool hasMoved() const;

  sqlite3 *m_db = nullptr;
  State m_state = State::Closed;
  QString m_problem;
  Problem m_kind = Problem::None;
  QString m_error;
  PanelLock::Held m_lock;
  QString m_path;
  bool m_writesPrepared = false;
  int m_version = 0;
  QHash<QString, QString> m_tableProblems;
};

// One transaction on the file: begun at construction (BEGIN IMMEDIATE), rolled back unless
// commit() succeeds, so an early return or an error leaves the file as it was.
class Transaction {
public:
  explicit Transaction(StationFile &file);
  ~Transaction();
  Transaction(const Transaction &) = delete;
  Transaction &operator=(const Transaction &) = delete;

  // Begun; otherwise `failure()` says why (read-only, gone, busy).
  bool ok() const { return m_open; }
  StorageResult commit();
  StorageResult failure() const { return m_failure; }
  QString error() const { return m_failure.message(); }

private:
  StationFile &m_file;
  bool m_open = false;
  StorageResult m_failure;
};
