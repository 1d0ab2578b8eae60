#include "StationFile.h"
#include "CFileName.h"

#include "Statement.h"

#include "FileSniff.h"
#include "PanelLock.h"
#include "StorageLog.h"
#include "WholeCopy.h"
#include "WriteFailure.h"

#include <QFile>
#include <QFileInfo>
#include <QUrl>

#include <sqlite3.h>

Q_LOGGING_CATEGORY(lcStorage, "ekd500.storage")

namespace {
struct Query {
  sqlite3_stmt *st = nullptr;
  Query(sqlite3 *db, const char *sql) { sqlite3_prepare_v2(db, sql, -1, &st, nullptr); }
  ~Query() { sqlite3_finalize(st); }
  explicit operator bool() const { return st != nullptr; }
};
} // namespace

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

StationFile::State StationFile::giveUp(Problem kind, const QString &message) {
  if (m_db) {
    // _v2: a statement still open here (the tables just listed) is finalized after, and the
    // connection goes with it instead of staying open for good.
    sqlite3_close_v2(m_db);
    m_db = nullptr;
  }
  m_lock.reset();
  m_kind = kind;
  m_problem = message;
  m_state = State::Closed;
  return m_state;
}

// Shown, never written: the file stays open for reading, the lock goes to whoever may write.
StationFile::State StationFile::showReadOnly(Problem kind, const QString &message) {
  m_lock.reset();
  m_kind = kind;
  m_problem = message;
  m_state = State::ReadOnly;
  return m_state;
}

bool StationFile::openSqlite(const QString &path, bool writable, bool immutable) {
  if (m_db) {
    sqlite3_close(m_db);
    m_db = nullptr;
  }
  QByteArray name = utf8FileName(path);
  int flags = writable ? SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE : SQLITE_OPEN_READONLY;
  // The handle lives on the program's one thread: SQLite's own lock around every call (a mutex
  // taken per column read, 4 % of reading a large list) guards against nothing here.
  flags |= SQLITE_OPEN_NOMUTEX;
  if (immutable) {
    // Nothing can change a file in a read-only place: read it without locks or a journal.
    name = "file:" + QUrl::toPercentEncoding(path, "/") + "?immutable=1";
    flags |= SQLITE_OPEN_URI;
  }
  if (sqlite3_open_v2(name.constData(), &m_db, flags, nullptr) != SQLITE_OK) {
    m_error = QString::fromUtf8(m_db ? sqlite3_errmsg(m_db) : "out of memory");
    sqlite3_close(m_db);
    m_db = nullptr;
    return false;
  }
  sqlite3_busy_timeout(m_db, 2000); // another program's short transaction: wait for it
  return true;
}

StationFile::State StationFile::open(const QString &path) {
  const State state = openFile(path);
  if (!m_problem.isEmpty())
    qCWarning(lcStorage, "%s", qPrintable(m_problem));
  return state;
}

StationFile::State StationFile::openFile(const QString &path) {
  if (m_db) {
    sqlite3_close(m_db);
    m_db = nullptr;
  }
  m_lock.reset();
  m_path = path;
  m_state = State::Closed;
  m_kind = Problem::None;
  m_problem.clear();
  const QFileInfo info(path);

  // Look before SQLite touches anything: an Access file or anything else is left alone.
  const FileSniff found = FileSniff::at(path);
  if (found.kind == FileSniff::Unreadable)
    return giveUp(Problem::NoPermission,
                  tr("Die Stationsliste %1 lässt sich nicht lesen (%2). Bitte die "
                     "Zugriffsrechte der Datei prüfen.")
                      .arg(path, found.error));
  if (found.kind == FileSniff::Access || found.kind == FileSniff::Other)
    return giveUp(Problem::NotStationFile,
                  tr("%1 ist %2, keine SQLite-Datei. Die Datei bleibt unverändert; die "
                     "Liste ist leer und schreibgeschützt. Benennen Sie die Datei um, damit "
                     "eine neue Stationsliste angelegt wird.")
                      .arg(path, found.kind == FileSniff::Access ? tr("eine Access-Datenbank")
                                                                 : tr("eine unbekannte Datei")));

  // SQLite writes its journal beside the file: the folder must take new files too.
  const bool folderWritable = QFileInfo(info.absolutePath()).isWritable();
  const bool canWrite = folderWritable && (!info.exists() || info.isWritable());
  if (!info.exists() && !canWrite)
    return giveUp(Problem::CannotCreate,
                  tr("Die Stationsliste %1 kann nicht angelegt werden: der Ordner ist "
                     "schreibgeschützt.")
                      .arg(path));

  // One panel per file: a second one reads it and leaves it alone.
  bool otherPanel = false;
  qint64 otherPid = 0;
  if (canWrite) {
    PanelLock taken = PanelLock::take(path);
    m_lock = std::move(taken.lock);
    otherPanel = taken.otherPanel;
    otherPid = taken.otherPid;
  }
  const bool writable = canWrite && !otherPanel;

  bool immutable = false;
  if (!openSqlite(path, writable, false))
    return giveUp(Problem::NoPermission,
                  tr("Die Stationsliste %1 lässt sich nicht öffnen: %2").arg(path, m_error));

  // Read before anything is written: a damaged file is reported and left exactly as it is.
  bool hasTable = false;
  for (int attempt = 0;; ++attempt) {
    Query schema(m_db,
                 "SELECT count(*) FROM sqlite_master WHERE type='table' AND name='ekd500tab'");
    if (schema && sqlite3_step(schema.st) == SQLITE_ROW) {
      hasTable = sqlite3_column_int(schema.st, 0) > 0;
      break;
    }
    const int rc = sqlite3_extended_errcode(m_db) & 0xff;
    const QString why = QString::fromUtf8(sqlite3_errmsg(m_db));
    if (rc == SQLITE_BUSY || rc == SQLITE_LOCKED)
      return giveUp(Problem::InUse,
                    tr("Die Stationsliste %1 wird gerade von einem anderen Programm "
                       "benutzt (%2). Die Datei ist unverändert; bitte das andere "
                       "Programm schließen und ekd500 neu starten.")
                        .arg(path, why));
    if (rc == SQLITE_NOTADB || rc == SQLITE_CORRUPT)
      return giveUp(Problem::Damaged,
                    tr("Die Stationsliste %1 ist beschädigt und wird nicht verändert: "
                       "%2. Bitte eine Sicherung zurückholen oder die Datei umbenennen.")
                        .arg(path, why));
    // A file left in WAL mode cannot be opened from a read-only folder the usual way (SQLite
    // needs to create its shared-memory file there): read the file itself.
    if (!writable && !folderWritable && attempt == 0 && openSqlite(path, false, true)) {
      immutable = true;
      continue;
    }
    return giveUp(Problem::NoPermission,
                  tr("Die Stationsliste %1 lässt sich nicht lesen: %2").arg(path, why));
  }

  // Another program's SQLite file is no station list: not a byte of ours goes into it.
  if (!hasTable && info.exists() && info.size() > 0) {
    QStringList tables;
    Query names(m_db, "SELECT name FROM sqlite_master WHERE type IN ('table','view') ORDER BY 1");
    while (names && sqlite3_step(names.st) == SQLITE_ROW && tables.size() < 6)
      tables << QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(names.st, 0)));
    if (!tables.isEmpty())
      return giveUp(Problem::NotStationFile,
                    tr("%1 ist die SQLite-Datei eines anderen Programms (Tabellen: %2), "
                       "keine Stationsliste. Die Datei bleibt unverändert; die Liste "
                       "ist leer und schreibgeschützt. Benennen Sie die Datei um "
                       "(oder den Verweis darauf), damit eine neue Stationsliste "
                       "angelegt wird.")
                        .arg(path, tables.join(QStringLiteral(", "))));
  }

  // Damage inside a file whose first pages read well: shown as far as it reads, never written.
  if (hasTable) {
    Query check(m_db, "PRAGMA quick_check(1)");
    const bool checked = check && sqlite3_step(check.st) == SQLITE_ROW;
    const QString verdict =
        checked
            ? QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(check.st, 0)))
            : QString::fromUtf8(sqlite3_errmsg(m_db));
    const int rc = sqlite3_extended_errcode(m_db) & 0xff;
    if ((checked && verdict != QLatin1String("ok")) ||
        (!checked && rc != SQLITE_BUSY && rc != SQLITE_LOCKED)) {
      return showReadOnly(
          Problem::Damaged,
          tr("Die Stationsliste %1 ist beschädigt (%2) und wird nicht verändert: sie "
             "wird angezeigt, soweit sie sich lesen lässt. Bitte eine Sicherung "
             "zurückholen oder die Datei umbenennen.")
              .arg(path, verdict.left(200)));
    }
  }

  if (!writable) {
    m_state = State::ReadOnly;
    if (otherPanel) {
      m_kind = Problem::OtherPanel;
      m_problem = tr("Die Stationsliste %1 ist schon in einem anderen ekd500-Fenster "
                     "offen (Prozess %2). Hier wird sie nur angezeigt; Änderungen "
                     "bitte im anderen Fenster.")
                      .arg(path)
                      .arg(otherPid);
    } else {
      m_kind = Problem::ReadOnlyPlace;
      m_problem = tr("Die Stationsliste %1 %2: sie wird angezeigt, Änderungen "
                     "werden nicht gespeichert.")
                      .arg(path, folderWritable ? tr("ist schreibgeschützt")
                                                : tr("liegt in einem schreibgeschützten "
                                                     "Ordner"));
      const QFileInfo wal(path + QStringLiteral("-wal"));
      if (immutable && wal.exists() && wal.size() > 0)
        m_problem += tr(" Die letzten Änderungen der vorigen Sitzung liegen noch in %1 "
                        "und fehlen hier.")
                         .arg(wal.fileName());
    }
    return m_state;
  }

  // Another program holding the write lock: it can be read, but not written now.
  if (!exec("BEGIN IMMEDIATE")) {
    const int rc = sqlite3_extended_errcode(m_db) & 0xff;
    if (rc == SQLITE_BUSY || rc == SQLITE_LOCKED) {
      return showReadOnly(Problem::InUse, tr("Die Stationsliste %1 wird gerade von einem anderen "
                                             "Programm geändert. Sie wird angezeigt, Änderungen "
                                             "werden nicht gespeichert; bitte ekd500 neu starten, "
                                             "wenn das andere Programm fertig ist.")
                                              .arg(path));
    }
    return giveUp(Problem::NoPermission,
                  tr("Die Stationsliste %1 lässt sich nicht schreiben: %2").arg(path, m_error));
  }
  exec("ROLLBACK");
  m_version = readVersion();
  if (m_version > currentSchema()) {
    return showReadOnly(Problem::ReadOnlyPlace,
                        tr("Die Stationsliste %1 stammt von einer neueren "
                           "ekd500-Version (Schema %2): sie wird angezeigt, "
                           "Änderungen werden nicht gespeichert.")
                            .arg(path)
                            .arg(m_version));
  }
  if (!hasTable && !(prepareJournal() &&
                     exec("CREATE TABLE ekd500tab (Station TEXT, QRG REAL, M TEXT, B TEXT)")))
    return giveUp(Problem::CannotCreate,
                  tr("Die Stationsliste %1 lässt sich nicht anlegen: %2").arg(path, m_error));
  if (m_version < currentSchema() && !migrate())
    return giveUp(Problem::CannotCreate,
                  tr("Die Stationsliste %1 lässt sich nicht auf den neuen Stand "
                     "bringen: %2")
                      .arg(path, m_error));
  m_state = State::ReadWrite;
  m_writesPrepared = false;
  checkTables();
  return m_state;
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
