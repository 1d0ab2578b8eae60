#include "StationFile.h"

#include "Statement.h"

#include "StorageLog.h"
#include "WholeCopy.h"
#include "WriteFailure.h"

#include <QFile>
#include <QFileInfo>

#include <sqlite3.h>

Q_LOGGING_CATEGORY(lcStorage, "ekd500.storage")

StationFile::~StationFile() {
  if (m_db)
    sqlite3_close(m_db);
}

bool StationFile::exec(const char *sql) {
  char *msg = nullptr;
  if (sqlite3_exec(m_db, sql, nullptr, nullptr, &msg) == SQLITE_OK)
    return true;
  m_error = QString::fromUtf8(msg ? msg : sqlite3_errmsg(m_db));
  sqlite3_free(msg);
  return false;
}

// A rollback journal with FULL sync: a commit is on disk before it returns, and a crash loses
// nothing that was committed. Unlike WAL it leaves nothing beside the file that a reader needs,
// so the same file opens (read-only) from a CD or a read-only share. Set at the first write,
// so that a file found damaged while loading is never touched; this also turns a file an
// older version left in WAL mode back.
bool StationFile::prepareJournal() {
  return exec("PRAGMA journal_mode=DELETE") && exec("PRAGMA synchronous=FULL");
}

StorageResult StationFile::prepareWrites() {
  // Deleted or moved while open: SQLite would refuse with "readonly database". A file put back
  // at its place is opened again, so what was kept can be saved there.
  if (m_db && writable() && hasMoved()) {
    if (!QFileInfo::exists(m_path))
      return writeFailed(QString());
    open(m_path);
    if (!writable())
      return StorageResult::of(StorageResult::Code::Lost, m_problem);
  }
  if (!writable())
    return StorageResult::failed(m_problem.isEmpty() ? tr("Die Stationsliste ist nicht geöffnet.")
                                                     : m_problem);
  if (!m_writesPrepared) {
    if (!prepareJournal())
      return StorageResult::failed(m_error);
    m_writesPrepared = true;
  }
  return StorageResult::ok();
}

void StationFile::markUnreadable(Problem kind, const QString &message) {
  qCWarning(lcStorage, "%s", qPrintable(message));
  m_kind = kind;
  m_problem = message;
  if (m_state == State::ReadWrite)
    m_state = State::ReadOnly; // never write into a file that could not be read whole
}

QString StationFile::databaseError() const {
  return m_db ? QString::fromUtf8(sqlite3_errmsg(m_db)) : m_error;
}

bool StationFile::hasMoved() const {
  int moved = 0;
  return sqlite3_file_control(m_db, "main", SQLITE_FCNTL_HAS_MOVED, &moved) == SQLITE_OK &&
         moved != 0;
}

StorageResult StationFile::writeFailed(const QString &doing) const {
  WriteFailure::Seen seen;
  seen.path = m_path;
  seen.sqliteCode = m_db ? sqlite3_extended_errcode(m_db) : SQLITE_ERROR;
  seen.sqliteError = m_db ? databaseError() : QString();
  seen.gone = (m_db && hasMoved()) || !QFileInfo::exists(m_path);
  return WriteFailure::describe(seen, doing);
}

StorageResult StationFile::saveAs(const QString &path) {
  if (!m_db)
    return StorageResult::failed(tr("Die Stationsliste ist nicht geöffnet."));
  if (QFileInfo(path).absoluteFilePath() == QFileInfo(m_path).absoluteFilePath() &&
      QFileInfo::exists(path) && !hasMoved())
    return StorageResult::ok();
  if (const QString why = copyWhole(m_db, path); !why.isEmpty())
    return StorageResult::failed(
        tr("Die Stationsliste lässt sich nicht als %1 speichern (%2).").arg(path, why));
  open(path);
  if (!writable())
    return StorageResult::failed(m_problem);
  return StorageResult::ok();
}

qint64 StationFile::lastInsertId() const { return m_db ? sqlite3_last_insert_rowid(m_db) : 0; }

int StationFile::changes() const { return m_db ? sqlite3_changes(m_db) : 0; }

quint64 StationFile::revision() const {
  if (!m_db)
    return 0;
  Statement st(*const_cast<StationFile *>(this), "PRAGMA data_version");
  const quint64 others = st.next() ? quint64(st.integer(0)) : 0;
  return (others << 40) + quint64(sqlite3_total_changes64(m_db));
}

Transaction::Transaction(StationFile &file) : m_file(file) {
  m_failure = file.prepareWrites();
  if (!m_failure)
    return;
  m_open = file.exec("BEGIN IMMEDIATE");
  if (!m_open)
    m_failure = file.writeFailed(QString());
}

Transaction::~Transaction() {
  if (m_open)
    m_file.exec("ROLLBACK");
}

StorageResult Transaction::commit() {
  if (!m_open)
    return m_failure;
  if (!m_file.exec("COMMIT")) {
    m_failure = m_file.writeFailed(QString());
    return m_failure;
  }
  m_open = false;
  return StorageResult::ok();
}
