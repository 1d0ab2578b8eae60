#include "StationStore.h"

#include <QFile>
#include <QFileInfo>

#include <sqlite3.h>

namespace {
constexpr char SqliteMagic[] = "SQLite format 3";

QString text(sqlite3_stmt *st, int col) {
  const auto *p = reinterpret_cast<const char *>(sqlite3_column_text(st, col));
  return p ? QString::fromUtf8(p, sqlite3_column_bytes(st, col)) : QString();
}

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
  return text(st, col);
}

void bindText(sqlite3_stmt *st, int i, const QString &s) {
  const QByteArray u = s.toUtf8();
  sqlite3_bind_text(st, i, u.constData(), static_cast<int>(u.size()), SQLITE_TRANSIENT);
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

StationStore::State StationStore::open(const QString &path) {
  if (m_db) {
    sqlite3_close(m_db);
    m_db = nullptr;
  }
  m_path = path;
  m_state = State::Closed;
  m_problem.clear();
  const QFileInfo info(path);

  // Look before SQLite touches anything: an Access file or anything else is left alone.
  if (info.exists() && info.size() > 0) {
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) {
      m_problem = QStringLiteral("Die Stationsliste %1 lässt sich nicht lesen: %2")
                      .arg(path, f.errorString());
      return m_state;
    }
    const QByteArray head = f.read(16);
    if (!head.startsWith(SqliteMagic)) {
      const bool access =
          head.mid(4).startsWith("Standard Jet DB") || head.mid(4).startsWith("Standard ACE DB");
      m_problem =
          QStringLiteral("%1 ist %2, keine SQLite-Datei. Die Datei bleibt unverändert; die "
                         "Liste ist leer und schreibgeschützt. Benennen Sie die Datei um, damit "
                         "eine neue Stationsliste angelegt wird.")
              .arg(path, access ? QStringLiteral("eine Access-Datenbank")
                                : QStringLiteral("eine unbekannte Datei"));
      return m_state;
    }
  }

  const bool canWrite =
      info.exists() ? info.isWritable() : QFileInfo(info.absolutePath()).isWritable();
  const QByteArray file = QFile::encodeName(path);
  const int flags = canWrite ? SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE : SQLITE_OPEN_READONLY;
  if (!info.exists() && !canWrite) {
    m_problem = QStringLiteral("Die Stationsliste %1 kann nicht angelegt werden: der Ordner ist "
                               "schreibgeschützt.")
                    .arg(path);
    return m_state;
  }
  if (sqlite3_open_v2(file.constData(), &m_db, flags, nullptr) != SQLITE_OK) {
    m_problem = QStringLiteral("Die Stationsliste %1 lässt sich nicht öffnen: %2")
                    .arg(path, QString::fromUtf8(sqlite3_errmsg(m_db)));
    sqlite3_close(m_db);
    m_db = nullptr;
    return m_state;
  }
  sqlite3_busy_timeout(m_db, 2000);

  // Read before anything is written: a damaged file is reported and left exactly as it is.
  bool hasTable = false;
  {
    Statement schema(m_db,
                     "SELECT count(*) FROM sqlite_master WHERE type='table' AND name='ekd500tab'");
    if (!schema || sqlite3_step(schema.st) != SQLITE_ROW) {
      m_problem = QStringLiteral("Die Stationsliste %1 ist beschädigt und wird nicht verändert: "
                                 "%2. Bitte eine Sicherung zurückholen oder die Datei umbenennen.")
                      .arg(path, QString::fromUtf8(sqlite3_errmsg(m_db)));
      sqlite3_close(m_db);
      m_db = nullptr;
      return m_state;
    }
    hasTable = sqlite3_column_int(schema.st, 0) > 0;
  }
  if (!canWrite) {
    m_state = State::ReadOnly;
    m_problem = QStringLiteral("Die Stationsliste %1 ist schreibgeschützt: Änderungen werden "
                               "nicht gespeichert.")
                    .arg(path);
    return m_state;
  }
  if (!hasTable && !exec("CREATE TABLE ekd500tab (Station TEXT, QRG REAL, M TEXT, B TEXT)")) {
    m_problem =
        QStringLiteral("Die Stationsliste %1 lässt sich nicht anlegen: %2").arg(path, m_error);
    sqlite3_close(m_db);
    m_db = nullptr;
    return m_state;
  }
  m_state = State::ReadWrite;
  m_writesPrepared = false;
  return m_state;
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
  while ((rc = sqlite3_step(q.st)) == SQLITE_ROW) {
    Station s;
    s.id = sqlite3_column_int64(q.st, 0);
    s.station = text(q.st, 1);
    if (sqlite3_column_type(q.st, 2) != SQLITE_NULL)
      s.qrg = sqlite3_column_double(q.st, 2);
    s.m = shortCode(q.st, 3);
    s.b = shortCode(q.st, 4);
    out.push_back(std::move(s));
  }
  if (rc != SQLITE_DONE) {
    m_problem = QStringLiteral("Die Stationsliste %1 ist beschädigt: %2")
                    .arg(m_path, QString::fromUtf8(sqlite3_errmsg(m_db)));
    m_state = State::ReadOnly; // never write into a damaged file
  }
  return out;
}

// WAL with FULL sync: a commit is on disk before it returns, and a crash loses nothing that
// was committed. Set at the first write, so that a file found damaged while loading is never
// touched.
bool StationStore::prepareWrites() {
  if (!writable()) {
    m_error =
        m_problem.isEmpty() ? QStringLiteral("Die Stationsliste ist nicht geöffnet.") : m_problem;
    return false;
  }
  if (!m_writesPrepared) {
    if (!exec("PRAGMA journal_mode=WAL") || !exec("PRAGMA synchronous=FULL"))
      return false;
    m_writesPrepared = true;
  }
  return true;
}

bool StationStore::save(Station &s) {
  if (!prepareWrites())
    return false;
  Statement q(m_db, s.id == 0
                        ? "INSERT INTO ekd500tab (Station, QRG, M, B) VALUES (?1, ?2, ?3, ?4)"
                        : "UPDATE ekd500tab SET Station=?1, QRG=?2, M=?3, B=?4 WHERE rowid=?5");
  if (!q) {
    fail(QStringLiteral("Speichern"));
    return false;
  }
  bindText(q.st, 1, s.station);
  if (s.qrg)
    sqlite3_bind_double(q.st, 2, *s.qrg);
  else
    sqlite3_bind_null(q.st, 2);
  bindText(q.st, 3, s.m);
  bindText(q.st, 4, s.b);
  if (s.id != 0)
    sqlite3_bind_int64(q.st, 5, s.id);
  if (sqlite3_step(q.st) != SQLITE_DONE) {
    fail(QStringLiteral("Speichern"));
    return false;
  }
  if (s.id == 0)
    s.id = sqlite3_last_insert_rowid(m_db);
  return true;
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
