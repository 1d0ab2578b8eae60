#include "StationFile.h"

#include "CFileName.h"
#include "FileSniff.h"
#include "PanelLock.h"
#include "StorageLog.h"

#include <QFileInfo>
#include <QUrl>

#include <sqlite3.h>

// Opening a station file: look before SQLite touches anything, read before anything is
// written, and open for writing only what this panel alone may change.
namespace {
struct Query {
  sqlite3_stmt *st = nullptr;
  Query(sqlite3 *db, const char *sql) { sqlite3_prepare_v2(db, sql, -1, &st, nullptr); }
  ~Query() { sqlite3_finalize(st); }
  explicit operator bool() const { return st != nullptr; }
};
} // namespace

// What opening one file found out on its way.
struct StationFile::Opening {
  QString path;
  QFileInfo info;
  bool folderWritable = false;
  bool writable = false;
  bool otherPanel = false;
  qint64 otherPid = 0;
  bool hasTable = false;
  bool immutable = false;
};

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
  Opening o{path, QFileInfo(path)};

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
  o.folderWritable = QFileInfo(o.info.absolutePath()).isWritable();
  const bool canWrite = o.folderWritable && (!o.info.exists() || o.info.isWritable());
  if (!o.info.exists() && !canWrite)
    return giveUp(Problem::CannotCreate,
                  tr("Die Stationsliste %1 kann nicht angelegt werden: der Ordner ist "
                     "schreibgeschützt.")
                      .arg(path));

  // One panel per file: a second one reads it and leaves it alone.
  if (canWrite) {
    PanelLock taken = PanelLock::take(path);
    m_lock = std::move(taken.lock);
    o.otherPanel = taken.otherPanel;
    o.otherPid = taken.otherPid;
  }
  o.writable = canWrite && !o.otherPanel;
  if (!openSqlite(path, o.writable, false))
    return giveUp(Problem::NoPermission,
                  tr("Die Stationsliste %1 lässt sich nicht öffnen: %2").arg(path, m_error));
  if (const auto refused = readSchema(o))
    return *refused;
  if (const auto refused = refuseForeign(o))
    return *refused;
  if (const auto damaged = checkDamage(o))
    return *damaged;
  return o.writable ? openWritable(o) : openReadOnly(o);
}

// Read before anything is written: a damaged file is reported and left exactly as it is.
std::optional<StationFile::State> StationFile::readSchema(Opening &o) {
  for (int attempt = 0;; ++attempt) {
    Query schema(m_db,
                 "SELECT count(*) FROM sqlite_master WHERE type='table' AND name='ekd500tab'");
    if (schema && sqlite3_step(schema.st) == SQLITE_ROW) {
      o.hasTable = sqlite3_column_int(schema.st, 0) > 0;
      return std::nullopt;
    }
    const int rc = sqlite3_extended_errcode(m_db) & 0xff;
    const QString why = QString::fromUtf8(sqlite3_errmsg(m_db));
    if (rc == SQLITE_BUSY || rc == SQLITE_LOCKED)
      return giveUp(Problem::InUse,
                    tr("Die Stationsliste %1 wird gerade von einem anderen Programm "
                       "benutzt (%2). Die Datei ist unverändert; bitte das andere "
                       "Programm schließen und ekd500 neu starten.")
                        .arg(o.path, why));
    if (rc == SQLITE_NOTADB || rc == SQLITE_CORRUPT)
      return giveUp(Problem::Damaged,
                    tr("Die Stationsliste %1 ist beschädigt und wird nicht verändert: "
                       "%2. Bitte eine Sicherung zurückholen oder die Datei umbenennen.")
                        .arg(o.path, why));
    // A file left in WAL mode cannot be opened from a read-only folder the usual way (SQLite
    // needs to create its shared-memory file there): read the file itself.
    if (!o.writable && !o.folderWritable && attempt == 0 && openSqlite(o.path, false, true)) {
      o.immutable = true;
      continue;
    }
    return giveUp(Problem::NoPermission,
                  tr("Die Stationsliste %1 lässt sich nicht lesen: %2").arg(o.path, why));
  }
}

// Another program's SQLite file is no station list: not a byte of ours goes into it.
std::optional<StationFile::State> StationFile::refuseForeign(const Opening &o) {
  if (o.hasTable || !o.info.exists() || o.info.size() == 0)
    return std::nullopt;
  QStringList tables;
  Query names(m_db, "SELECT name FROM sqlite_master WHERE type IN ('table','view') ORDER BY 1");
  while (names && sqlite3_step(names.st) == SQLITE_ROW && tables.size() < 6)
    tables << QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(names.st, 0)));
  if (tables.isEmpty())
    return std::nullopt;
  return giveUp(Problem::NotStationFile,
                tr("%1 ist die SQLite-Datei eines anderen Programms (Tabellen: %2), "
                   "keine Stationsliste. Die Datei bleibt unverändert; die Liste "
                   "ist leer und schreibgeschützt. Benennen Sie die Datei um "
                   "(oder den Verweis darauf), damit eine neue Stationsliste "
                   "angelegt wird.")
                    .arg(o.path, tables.join(QStringLiteral(", "))));
}

// Damage inside a file whose first pages read well: shown as far as it reads, never written.
std::optional<StationFile::State> StationFile::checkDamage(const Opening &o) {
  if (!o.hasTable)
    return std::nullopt;
  Query check(m_db, "PRAGMA quick_check(1)");
  const bool checked = check && sqlite3_step(check.st) == SQLITE_ROW;
  const QString verdict =
      checked ? QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(check.st, 0)))
              : QString::fromUtf8(sqlite3_errmsg(m_db));
  const int rc = sqlite3_extended_errcode(m_db) & 0xff;
  if ((checked && verdict == QLatin1String("ok")) ||
      (!checked && (rc == SQLITE_BUSY || rc == SQLITE_LOCKED)))
    return std::nullopt;
  return showReadOnly(Problem::Damaged,
                      tr("Die Stationsliste %1 ist beschädigt (%2) und wird nicht verändert: sie "
                         "wird angezeigt, soweit sie sich lesen lässt. Bitte eine Sicherung "
                         "zurückholen oder die Datei umbenennen.")
                          .arg(o.path, verdict.left(200)));
}

StationFile::State StationFile::openReadOnly(const Opening &o) {
  m_state = State::ReadOnly;
  if (o.otherPanel) {
    m_kind = Problem::OtherPanel;
    m_problem = tr("Die Stationsliste %1 ist schon in einem anderen ekd500-Fenster "
                   "offen (Prozess %2). Hier wird sie nur angezeigt; Änderungen "
                   "bitte im anderen Fenster.")
                    .arg(o.path)
                    .arg(o.otherPid);
    return m_state;
  }
  m_kind = Problem::ReadOnlyPlace;
  m_problem = tr("Die Stationsliste %1 %2: sie wird angezeigt, Änderungen "
                 "werden nicht gespeichert.")
                  .arg(o.path, o.folderWritable ? tr("ist schreibgeschützt")
                                                : tr("liegt in einem schreibgeschützten "
                                                     "Ordner"));
  const QFileInfo wal(o.path + QStringLiteral("-wal"));
  if (o.immutable && wal.exists() && wal.size() > 0)
    m_problem += tr(" Die letzten Änderungen der vorigen Sitzung liegen noch in %1 "
                    "und fehlen hier.")
                     .arg(wal.fileName());
  return m_state;
}

StationFile::State StationFile::openWritable(const Opening &o) {
  // Another program holding the write lock: it can be read, but not written now.
  if (!exec("BEGIN IMMEDIATE")) {
    const int rc = sqlite3_extended_errcode(m_db) & 0xff;
    if (rc == SQLITE_BUSY || rc == SQLITE_LOCKED) {
      return showReadOnly(Problem::InUse, tr("Die Stationsliste %1 wird gerade von einem anderen "
                                             "Programm geändert. Sie wird angezeigt, Änderungen "
                                             "werden nicht gespeichert; bitte ekd500 neu starten, "
                                             "wenn das andere Programm fertig ist.")
                                              .arg(o.path));
    }
    return giveUp(Problem::NoPermission,
                  tr("Die Stationsliste %1 lässt sich nicht schreiben: %2").arg(o.path, m_error));
  }
  exec("ROLLBACK");
  m_version = readVersion();
  if (m_version > currentSchema()) {
    return showReadOnly(Problem::ReadOnlyPlace,
                        tr("Die Stationsliste %1 stammt von einer neueren "
                           "ekd500-Version (Schema %2): sie wird angezeigt, "
                           "Änderungen werden nicht gespeichert.")
                            .arg(o.path)
                            .arg(m_version));
  }
  if (!o.hasTable && !(prepareJournal() &&
                       exec("CREATE TABLE ekd500tab (Station TEXT, QRG REAL, M TEXT, B TEXT)")))
    return giveUp(Problem::CannotCreate,
                  tr("Die Stationsliste %1 lässt sich nicht anlegen: %2").arg(o.path, m_error));
  if (m_version < currentSchema() && !migrate())
    return giveUp(Problem::CannotCreate,
                  tr("Die Stationsliste %1 lässt sich nicht auf den neuen Stand "
                     "bringen: %2")
                      .arg(o.path, m_error));
  m_state = State::ReadWrite;
  m_writesPrepared = false;
  checkTables();
  return m_state;
}
