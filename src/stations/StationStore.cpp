#include "StationStore.h"

#include "SqliteText.h"

#include <QFile>
#include <QFileInfo>
#include <QSet>
#include <QUrl>

#include <sqlite3.h>

#include <cmath>
#include <cstring>

namespace {
constexpr char SqliteMagic[] = "SQLite format 3";

// Mode and bandwidth are nearly always one digit: share one string per digit rather than
// allocate two small strings for each of a million stations.
QString shortCode(sqlite3_stmt *st, int col) {
  static const QString digits[] = {QStringLiteral("0"), QStringLiteral("1"), QStringLiteral("2"),
                                   QStringLiteral("3"), QStringLiteral("4"), QStringLiteral("5"),
                                   QStringLiteral("6"), QStringLiteral("7"), QStringLiteral("8"),
                                   QStringLiteral("9")};
  const auto *p = reinterpret_cast<const char *>(sqlite3_column_text(st, col));
  if (p && p[0] >= '0' && p[0] <= '9' && p[1] == '\0')
    return digits[p[0] - '0'];
  return sqlColumnText(st, col);
}

void bindText(sqlite3_stmt *st, int i, const QString &s) {
  // Mode and bandwidth are one digit nearly always: no conversion for those.
  static const char digits[] = "0123456789";
  if (s.size() == 1 && s.at(0) >= QLatin1Char('0') && s.at(0) <= QLatin1Char('9')) {
    sqlite3_bind_text(st, i, digits + (s.at(0).unicode() - '0'), 1, SQLITE_STATIC);
    return;
  }
  sqlBindText(st, i, s);
}

struct Statement {
  sqlite3_stmt *st = nullptr;
  Statement(sqlite3 *db, const char *sql) { sqlite3_prepare_v2(db, sql, -1, &st, nullptr); }
  ~Statement() { sqlite3_finalize(st); }
  explicit operator bool() const { return st != nullptr; }
};
} // namespace

StationStore::~StationStore() {
  if (m_db)
    sqlite3_close(m_db);
}

bool StationStore::exec(const char *sql) {
  char *msg = nullptr;
  if (sqlite3_exec(m_db, sql, nullptr, nullptr, &msg) == SQLITE_OK)
    return true;
  m_error = QString::fromUtf8(msg ? msg : sqlite3_errmsg(m_db));
  sqlite3_free(msg);
  return false;
}

void StationStore::fail(const QString &what) {
  m_error = QStringLiteral("%1: %2").arg(what, QString::fromUtf8(sqlite3_errmsg(m_db)));
}

StationStore::State StationStore::giveUp(Problem kind, const QString &message) {
  if (m_db) {
    sqlite3_close(m_db);
    m_db = nullptr;
  }
  m_lock.reset();
  m_kind = kind;
  m_problem = message;
  m_state = State::Closed;
  return m_state;
}

bool StationStore::openSqlite(const QString &path, bool writable, bool immutable) {
  if (m_db) {
    sqlite3_close(m_db);
    m_db = nullptr;
  }
  QByteArray name = QFile::encodeName(path);
  int flags = writable ? SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE : SQLITE_OPEN_READONLY;
  if (immutable) {
    // Nothing can change a file in a read-only place: read it without locks or a journal.
    name = "file:" + QUrl::toPercentEncoding(QString::fromLocal8Bit(name), "/") + "?immutable=1";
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

StationStore::State StationStore::open(const QString &path) {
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
  if (info.exists() && info.size() > 0) {
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
      return giveUp(Problem::NoPermission,
                    QStringLiteral("Die Stationsliste %1 lässt sich nicht lesen (%2). Bitte die "
                                   "Zugriffsrechte der Datei prüfen.")
                        .arg(path, f.errorString()));
    const QByteArray head = f.read(32);
    if (!head.startsWith(SqliteMagic)) {
      const bool access =
          head.mid(4).startsWith("Standard Jet DB") || head.mid(4).startsWith("Standard ACE DB");
      return giveUp(
          Problem::NotStationFile,
          QStringLiteral("%1 ist %2, keine SQLite-Datei. Die Datei bleibt unverändert; die "
                         "Liste ist leer und schreibgeschützt. Benennen Sie die Datei um, damit "
                         "eine neue Stationsliste angelegt wird.")
              .arg(path, access ? QStringLiteral("eine Access-Datenbank")
                                : QStringLiteral("eine unbekannte Datei")));
    }
  }

  // SQLite writes its journal beside the file: the folder must take new files too.
  const bool folderWritable = QFileInfo(info.absolutePath()).isWritable();
  const bool canWrite = folderWritable && (!info.exists() || info.isWritable());
  if (!info.exists() && !canWrite)
    return giveUp(Problem::CannotCreate,
                  QStringLiteral("Die Stationsliste %1 kann nicht angelegt werden: der Ordner ist "
                                 "schreibgeschützt.")
                      .arg(path));

  // One panel per file: a second one reads it and leaves it alone.
  bool otherPanel = false;
  qint64 otherPid = 0;
  if (canWrite) {
    m_lock = std::make_unique<QLockFile>(path + QStringLiteral(".lock"));
    m_lock->setStaleLockTime(0); // only a lock whose process is gone is stale
    if (!m_lock->tryLock(0)) {
      QString host, app;
      otherPanel = m_lock->error() == QLockFile::LockFailedError;
      if (otherPanel)
        m_lock->getLockInfo(&otherPid, &host, &app);
      m_lock.reset();
    }
  }
  const bool writable = canWrite && !otherPanel;

  bool immutable = false;
  if (!openSqlite(path, writable, false))
    return giveUp(
        Problem::NoPermission,
        QStringLiteral("Die Stationsliste %1 lässt sich nicht öffnen: %2").arg(path, m_error));

  // Read before anything is written: a damaged file is reported and left exactly as it is.
  bool hasTable = false;
  for (int attempt = 0;; ++attempt) {
    Statement schema(m_db,
                     "SELECT count(*) FROM sqlite_master WHERE type='table' AND name='ekd500tab'");
    if (schema && sqlite3_step(schema.st) == SQLITE_ROW) {
      hasTable = sqlite3_column_int(schema.st, 0) > 0;
      break;
    }
    const int rc = sqlite3_extended_errcode(m_db) & 0xff;
    const QString why = QString::fromUtf8(sqlite3_errmsg(m_db));
    if (rc == SQLITE_BUSY || rc == SQLITE_LOCKED)
      return giveUp(Problem::InUse,
                    QStringLiteral("Die Stationsliste %1 wird gerade von einem anderen Programm "
                                   "benutzt (%2). Die Datei ist unverändert; bitte das andere "
                                   "Programm schließen und ekd500 neu starten.")
                        .arg(path, why));
    if (rc == SQLITE_NOTADB || rc == SQLITE_CORRUPT)
      return giveUp(
          Problem::Damaged,
          QStringLiteral("Die Stationsliste %1 ist beschädigt und wird nicht verändert: "
                         "%2. Bitte eine Sicherung zurückholen oder die Datei umbenennen.")
              .arg(path, why));
    // A file left in WAL mode cannot be opened from a read-only folder the usual way (SQLite
    // needs to create its shared-memory file there): read the file itself.
    if (!writable && !folderWritable && attempt == 0 && openSqlite(path, false, true)) {
      immutable = true;
      continue;
    }
    return giveUp(Problem::NoPermission,
                  QStringLiteral("Die Stationsliste %1 lässt sich nicht lesen: %2").arg(path, why));
  }

  if (!writable) {
    m_state = State::ReadOnly;
    if (otherPanel) {
      m_kind = Problem::OtherPanel;
      m_problem = QStringLiteral("Die Stationsliste %1 ist schon in einem anderen ekd500-Fenster "
                                 "offen (Prozess %2). Hier wird sie nur angezeigt; Änderungen "
                                 "bitte im anderen Fenster.")
                      .arg(path)
                      .arg(otherPid);
    } else {
      m_kind = Problem::ReadOnlyPlace;
      m_problem =
          QStringLiteral("Die Stationsliste %1 %2: sie wird angezeigt, Änderungen "
                         "werden nicht gespeichert.")
              .arg(path, folderWritable ? QStringLiteral("ist schreibgeschützt")
                                        : QStringLiteral("liegt in einem schreibgeschützten "
                                                         "Ordner"));
      const QFileInfo wal(path + QStringLiteral("-wal"));
      if (immutable && wal.exists() && wal.size() > 0)
        m_problem += QStringLiteral(" Die letzten Änderungen der vorigen Sitzung liegen noch in %1 "
                                    "und fehlen hier.")
                         .arg(wal.fileName());
    }
    return m_state;
  }

  // Another program holding the write lock: it can be read, but not written now.
  if (!exec("BEGIN IMMEDIATE")) {
    const int rc = sqlite3_extended_errcode(m_db) & 0xff;
    if (rc == SQLITE_BUSY || rc == SQLITE_LOCKED) {
      m_lock.reset();
      m_state = State::ReadOnly;
      m_kind = Problem::InUse;
      m_problem = QStringLiteral("Die Stationsliste %1 wird gerade von einem anderen Programm "
                                 "geändert. Sie wird angezeigt, Änderungen werden nicht "
                                 "gespeichert; bitte ekd500 neu starten, wenn das andere "
                                 "Programm fertig ist.")
                      .arg(path);
      return m_state;
    }
    return giveUp(
        Problem::NoPermission,
        QStringLiteral("Die Stationsliste %1 lässt sich nicht schreiben: %2").arg(path, m_error));
  }
  exec("ROLLBACK");
  m_version = readVersion();
  if (m_version > SchemaVersion) {
    m_lock.reset();
    m_state = State::ReadOnly;
    m_kind = Problem::ReadOnlyPlace;
    m_problem = QStringLiteral("Die Stationsliste %1 stammt von einer neueren ekd500-Version "
                               "(Schema %2): sie wird angezeigt, Änderungen werden nicht "
                               "gespeichert.")
                    .arg(path)
                    .arg(m_version);
    return m_state;
  }
  if (!hasTable && !(prepareJournal() &&
                     exec("CREATE TABLE ekd500tab (Station TEXT, QRG REAL, M TEXT, B TEXT)")))
    return giveUp(
        Problem::CannotCreate,
        QStringLiteral("Die Stationsliste %1 lässt sich nicht anlegen: %2").arg(path, m_error));
  if (m_version < SchemaVersion && !migrate())
    return giveUp(Problem::CannotCreate,
                  QStringLiteral("Die Stationsliste %1 lässt sich nicht auf den neuen Stand "
                                 "bringen: %2")
                      .arg(path, m_error));
  m_state = State::ReadWrite;
  m_writesPrepared = false;
  return m_state;
}

int StationStore::readVersion() {
  Statement q(m_db, "PRAGMA user_version");
  return q && sqlite3_step(q.st) == SQLITE_ROW ? sqlite3_column_int(q.st, 0) : 0;
}

// Each step takes the file from one schema version to the next in one transaction, so a crash
// leaves it at the old version or the new, never between.
bool StationStore::migrate() {
  struct Step {
    int to;
    const char *sql;
  };
  static const Step steps[] = {
      // 1: the version is recorded; the table stays the old program's.
      {1, "CREATE TABLE IF NOT EXISTS ekd500tab (Station TEXT, QRG REAL, M TEXT, B TEXT)"},
      // 2: the broadcast schedule (EiBi), replaced whole season by season.
      {2, "CREATE TABLE IF NOT EXISTS schedule (khz REAL, start INTEGER, stop INTEGER, days "
          "INTEGER, days_known INTEGER, itu TEXT, station TEXT, language TEXT, target TEXT, "
          "remarks TEXT, p INTEGER, start_date INTEGER, stop_date INTEGER)"},
      // 3: the reception log.
      {3, "CREATE TABLE IF NOT EXISTS reception_log (utc TEXT, khz REAL, mode TEXT, bandwidth "
          "TEXT, level REAL, held REAL, station TEXT, schedule TEXT, remark TEXT)"},
  };
  if (!prepareJournal())
    return false;
  for (const Step &s : steps) {
    if (s.to <= m_version)
      continue;
    const QByteArray sql = QByteArray("BEGIN IMMEDIATE; ") + s.sql +
                           QByteArray("; PRAGMA user_version=") + QByteArray::number(s.to) +
                           QByteArray("; COMMIT");
    if (!exec(sql.constData())) {
      exec("ROLLBACK");
      return false;
    }
    m_version = s.to;
  }
  return true;
}

Station StationStore::readRow(sqlite3_stmt *st) const {
  Station s;
  s.id = sqlite3_column_int64(st, 0);
  s.station = sqlColumnText(st, 1);
  switch (sqlite3_column_type(st, 2)) {
  case SQLITE_NULL:
    break;
  case SQLITE_INTEGER:
  case SQLITE_FLOAT:
    s.qrg = sqlite3_column_double(st, 2);
    break;
  default:
    s.qrgText = sqlColumnText(st, 2); // not a number: shown as stored, never read as 0
    break;
  }
  s.m = shortCode(st, 3);
  s.b = shortCode(st, 4);
  return s;
}

std::vector<Station> StationStore::loadAll() {
  std::vector<Station> out;
  if (!m_db)
    return out;
  Statement q(m_db, "SELECT rowid, Station, QRG, M, B FROM ekd500tab");
  if (!q) {
    m_problem = QStringLiteral("Die Stationsliste %1 lässt sich nicht lesen: %2")
                    .arg(m_path, QString::fromUtf8(sqlite3_errmsg(m_db)));
    m_state = State::ReadOnly;
    return out;
  }
  {
    // One allocation for the whole list instead of doubling through a million rows.
    Statement n(m_db, "SELECT count(*) FROM ekd500tab");
    if (n && sqlite3_step(n.st) == SQLITE_ROW)
      out.reserve(static_cast<size_t>(sqlite3_column_int64(n.st, 0)));
  }
  int rc;
  while ((rc = sqlite3_step(q.st)) == SQLITE_ROW)
    out.push_back(readRow(q.st));
  if (rc != SQLITE_DONE) {
    const int base = rc & 0xff;
    m_kind = base == SQLITE_BUSY || base == SQLITE_LOCKED ? Problem::InUse : Problem::Damaged;
    m_problem = m_kind == Problem::InUse
                    ? QStringLiteral("Die Stationsliste %1 wird gerade von einem anderen Programm "
                                     "benutzt (%2); sie ist nur zum Teil gelesen und "
                                     "schreibgeschützt.")
                          .arg(m_path, QString::fromUtf8(sqlite3_errmsg(m_db)))
                    : QStringLiteral("Die Stationsliste %1 ist beschädigt: %2. Bitte eine "
                                     "Sicherung zurückholen.")
                          .arg(m_path, QString::fromUtf8(sqlite3_errmsg(m_db)));
    m_state = State::ReadOnly; // never write into a file that could not be read whole
  }
  return out;
}

std::optional<Station> StationStore::loadOne(qint64 id) {
  if (!m_db)
    return std::nullopt;
  Statement q(m_db, "SELECT rowid, Station, QRG, M, B FROM ekd500tab WHERE rowid=?1");
  if (!q || sqlite3_bind_int64(q.st, 1, id) != SQLITE_OK || sqlite3_step(q.st) != SQLITE_ROW)
    return std::nullopt;
  return readRow(q.st);
}

// A rollback journal with FULL sync: a commit is on disk before it returns, and a crash loses
// nothing that was committed. Unlike WAL it leaves nothing beside the file that a reader needs,
// so the same file opens (read-only) from a CD or a read-only share. Set at the first write,
// so that a file found damaged while loading is never touched; this also turns a file an
// older version left in WAL mode back.
bool StationStore::prepareJournal() {
  return exec("PRAGMA journal_mode=DELETE") && exec("PRAGMA synchronous=FULL");
}

bool StationStore::prepareWrites() {
  if (!writable()) {
    m_error =
        m_problem.isEmpty() ? QStringLiteral("Die Stationsliste ist nicht geöffnet.") : m_problem;
    return false;
  }
  if (!m_writesPrepared) {
    if (!prepareJournal())
      return false;
    m_writesPrepared = true;
  }
  return true;
}

namespace {
void bindQrg(sqlite3_stmt *st, int i, const Station &s) {
  if (!s.qrgText.isEmpty())
    bindText(st, i, s.qrgText);
  else if (s.qrg)
    sqlite3_bind_double(st, i, *s.qrg);
  else
    sqlite3_bind_null(st, i);
}

// The four fields as ?1 .. ?4, in the table's order.
void bindFields(sqlite3_stmt *st, const Station &s) {
  bindText(st, 1, s.station);
  bindQrg(st, 2, s);
  bindText(st, 3, s.m);
  bindText(st, 4, s.b);
}

bool sameQrg(const Station &a, const Station &b) {
  return a.qrg == b.qrg && a.qrgText == b.qrgText;
}
} // namespace

StationStore::Saved StationStore::save(Station &s, const Station *before) {
  if (!prepareWrites())
    return Saved::Failed;
  if (s.id == 0) {
    Statement q(m_db, "INSERT INTO ekd500tab (Station, QRG, M, B) VALUES (?1, ?2, ?3, ?4)");
    if (!q) {
      fail(QStringLiteral("Speichern"));
      return Saved::Failed;
    }
    bindFields(q.st, s);
    if (sqlite3_step(q.st) != SQLITE_DONE) {
      fail(QStringLiteral("Speichern"));
      return Saved::Failed;
    }
    s.id = sqlite3_last_insert_rowid(m_db);
    return Saved::Ok;
  }

  // Only what changed, and only while the row is as it was read: two windows (or another
  // tool) never write a stale copy of a whole record over each other's work.
  const Station old = before ? *before : s;
  QStringList set;
  if (s.station != old.station)
    set << QStringLiteral("Station=?1");
  if (!sameQrg(s, old))
    set << QStringLiteral("QRG=?2");
  if (s.m != old.m)
    set << QStringLiteral("M=?3");
  if (s.b != old.b)
    set << QStringLiteral("B=?4");
  if (set.isEmpty() && before)
    return Saved::Ok;
  if (set.isEmpty())
    set << QStringLiteral("Station=?1") << QStringLiteral("QRG=?2") << QStringLiteral("M=?3")
        << QStringLiteral("B=?4");
  QString sql = QStringLiteral("UPDATE ekd500tab SET %1 WHERE rowid=?5").arg(set.join(u','));
  if (before)
    sql += QStringLiteral(" AND coalesce(Station,'')=?6 AND QRG IS ?7 AND coalesce(M,'')=?8 "
                          "AND coalesce(B,'')=?9");
  Statement q(m_db, sql.toUtf8().constData());
  if (!q) {
    fail(QStringLiteral("Speichern"));
    return Saved::Failed;
  }
  bindFields(q.st, s);
  sqlite3_bind_int64(q.st, 5, s.id);
  if (before) {
    bindText(q.st, 6, old.station);
    bindQrg(q.st, 7, old);
    bindText(q.st, 8, old.m);
    bindText(q.st, 9, old.b);
  }
  if (sqlite3_step(q.st) != SQLITE_DONE) {
    fail(QStringLiteral("Speichern"));
    return Saved::Failed;
  }
  if (sqlite3_changes(m_db) > 0)
    return Saved::Ok;
  if (!loadOne(s.id)) {
    m_error = QStringLiteral("„%1“ wurde inzwischen gelöscht (von einem anderen Programm oder "
                             "Fenster) und ist nicht gespeichert. Mit „Neu“ lässt sich der "
                             "Datensatz wieder anlegen.")
                  .arg(s.station);
    return Saved::Gone;
  }
  m_error = QStringLiteral("„%1“ wurde inzwischen anderswo geändert; Ihre Änderung ist nicht "
                           "gespeichert. Die Liste zeigt jetzt den gespeicherten Stand; noch "
                           "einmal speichern überschreibt ihn.")
                .arg(old.station);
  return Saved::Changed;
}

bool StationStore::remove(qint64 id) {
  if (!prepareWrites())
    return false;
  Statement q(m_db, "DELETE FROM ekd500tab WHERE rowid=?1");
  if (!q || sqlite3_bind_int64(q.st, 1, id) != SQLITE_OK || sqlite3_step(q.st) != SQLITE_DONE) {
    fail(QStringLiteral("Löschen"));
    return false;
  }
  return true;
}

namespace {
// Name and frequency (to the hundredth of a kHz, as the list shows it), without building a
// string for each of a million stations: views into the stations, hashed.
struct Key {
  QStringView name;
  double centi;
  QStringView text;
  bool operator==(const Key &o) const {
    return centi == o.centi && name == o.name && text == o.text;
  }
};
size_t qHash(const Key &k, size_t seed = 0) { return qHashMulti(seed, k.name, k.centi, k.text); }
} // namespace

StationStore::Added
StationStore::addAll(const std::vector<Station> &stations,
                     const std::function<bool(qsizetype, qsizetype)> &progress) {
  Added out;
  if (!prepareWrites()) {
    out.error = m_error;
    return out;
  }
  if (!exec("BEGIN IMMEDIATE")) {
    out.error = m_error;
    return out;
  }
  auto fail = [this](const QString &why) {
    exec("ROLLBACK");
    Added failed;
    failed.error = why;
    return failed;
  };
  auto key = [](const Station &s) {
    return Key{s.station, s.qrg ? std::round(*s.qrg * 100.0) : -1.0, s.qrgText};
  };
  std::vector<Station> existing;
  {
    Statement q(m_db, "SELECT rowid, Station, QRG, M, B FROM ekd500tab");
    while (q && sqlite3_step(q.st) == SQLITE_ROW)
      existing.push_back(readRow(q.st));
  }
  QSet<Key> known;
  known.reserve(existing.size() + stations.size());
  for (const Station &s : existing)
    known.insert(key(s));
  Statement ins(m_db, "INSERT INTO ekd500tab (Station, QRG, M, B) VALUES (?1, ?2, ?3, ?4)");
  if (!ins)
    return fail(QString::fromUtf8(sqlite3_errmsg(m_db)));
  const auto total = qsizetype(stations.size());
  for (qsizetype i = 0; i < total; ++i) {
    if (progress && i % 2000 == 0 && !progress(i, total)) {
      Added cancelled = fail(QString());
      cancelled.cancelled = true;
      return cancelled;
    }
    const Station &s = stations[size_t(i)];
    const Key k = key(s);
    if (known.contains(k)) {
      ++out.duplicates;
      continue;
    }
    known.insert(k);
    sqlite3_reset(ins.st);
    bindFields(ins.st, s);
    if (sqlite3_step(ins.st) != SQLITE_DONE)
      return fail(QString::fromUtf8(sqlite3_errmsg(m_db)));
    ++out.added;
  }
  if (!exec("COMMIT"))
    return fail(m_error);
  if (progress)
    progress(total, total);
  return out;
}
