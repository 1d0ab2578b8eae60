/*
 * Reads and writes the rows of ekd500tab through Statement objects on the connection behind
 * m_file. Rows come in through readRow() and go out through bindFields(). Writes first pass
 * prepareWrites(), directly or by way of Transaction, and a failed one becomes a StorageResult.
 * save() can refuse to overwrite a row that changed since it was read; addAll() compares by name
 * and rounded frequency and inserts the new stations together or not at all.
 */
#include "StationStore.h"

#include "Statement.h"

#include <QSet>

#include <cmath>

namespace {
// Mode and bandwidth are nearly always one digit: share one string per digit rather than
// allocate two small strings for each of a million stations.
QString shortCode(const Statement &st, int col) {
  static const QString digits[] = {QStringLiteral("0"), QStringLiteral("1"), QStringLiteral("2"),
                                   QStringLiteral("3"), QStringLiteral("4"), QStringLiteral("5"),
                                   QStringLiteral("6"), QStringLiteral("7"), QStringLiteral("8"),
                                   QStringLiteral("9")};
  const char *p = st.utf8(col);
  // p is null for a NULL column. "3" shares digits[3]; "" fails at the first character and "10" at
  // the second, so both become ordinary strings.
  if (p && p[0] >= '0' && p[0] <= '9' && p[1] == '\0')
    return digits[p[0] - '0'];
  return st.text(col);
}

// Expects rowid, Station, QRG, M, B in that order, as the three SELECTs here name them. A NULL QRG
// sets neither qrg nor qrgText.
Station readRow(const Statement &st) {
  Station s;
  s.id = st.integer(0);
  s.station = st.text(1);
  switch (st.type(2)) {
  case Statement::Type::Null:
    break;
  case Statement::Type::Number:
    s.qrg = st.number(2);
    break;
  case Statement::Type::Text:
    s.qrgText = st.text(2); // not a number: shown as stored, never read as 0
    break;
  }
  s.m = shortCode(st, 3);
  s.b = shortCode(st, 4);
  return s;
}

// Text wins over a number, and neither gives NULL. save() binds both the new and the old frequency
// this way.
void bindQrg(Statement &st, int i, const Station &s) {
  if (!s.qrgText.isEmpty())
    st.bind(i, s.qrgText);
  else if (s.qrg)
    st.bind(i, *s.qrg);
  else
    st.bindNull(i);
}

// The four fields as ?1 .. ?4, in the table's order.
void bindFields(Statement &st, const Station &s) {
  st.bind(1, s.station);
  bindQrg(st, 2, s);
  st.bind(3, s.m);
  st.bind(4, s.b);
}

// Exact, unlike Key: 6070.001 and 6070.002 differ here and are written, but give addAll() the same
// rounded frequency.
bool sameQrg(const Station &a, const Station &b) {
  return a.qrg == b.qrg && a.qrgText == b.qrgText;
}

// SQLite's result codes that mean "another program has it now", not damage.
bool busy(int code) {
  // Extended codes carry the primary code in the low byte: 261 & 0xff is 5, so that variant counts
  // as busy.
  const int base = code & 0xff;
  return base == 5 /* SQLITE_BUSY */ || base == 6 /* SQLITE_LOCKED */;
}
} // namespace

StationStore::StationStore() : m_own(std::make_unique<StationFile>()), m_file(m_own.get()) {}
// The caller keeps ownership: m_own stays empty and the file must outlive the store.
StationStore::StationStore(StationFile *file) : m_file(file) {}
StationStore::~StationStore() = default;

StationStore::State StationStore::open(const QString &path) { return m_file->open(path); }

std::vector<Station> StationStore::loadAll() {
  std::vector<Station> out;
  if (!m_file->isOpen())
    return out;
  Statement q(*m_file, "SELECT rowid, Station, QRG, M, B FROM ekd500tab");
  if (!q.ok()) {
    m_file->markUnreadable(
        Problem::Damaged,
        tr("Die Stationsliste %1 lässt sich nicht lesen: %2").arg(path(), m_file->databaseError()));
    return out;
  }
  {
    // One allocation for the whole list instead of doubling through a million rows.
    Statement n(*m_file, "SELECT count(*) FROM ekd500tab");
    if (n.next())
      out.reserve(static_cast<size_t>(n.integer(0)));
  }
  while (q.next())
    out.push_back(readRow(q));
  // next() is false at the end and on an error alike; only the code tells them apart. After an
  // error the rows read so far are still returned.
  if (q.lastCode() != 101 /* SQLITE_DONE */) {
    const QString why = m_file->databaseError();
    if (busy(q.lastCode()))
      m_file->markUnreadable(Problem::InUse,
                             tr("Die Stationsliste %1 wird gerade von einem anderen "
                                "Programm benutzt (%2); sie ist nur zum Teil gelesen "
                                "und schreibgeschützt.")
                                 .arg(path(), why));
    else
      m_file->markUnreadable(Problem::Damaged,
                             tr("Die Stationsliste %1 ist beschädigt: %2. Bitte eine "
                                "Sicherung zurückholen.")
                                 .arg(path(), why));
  }
  return out;
}

std::optional<Station> StationStore::loadOne(qint64 id) {
  Statement q(*m_file, "SELECT rowid, Station, QRG, M, B FROM ekd500tab WHERE rowid=?1");
  if (!q.ok())
    return std::nullopt;
  q.bindInt(1, id);
  if (!q.next())
    return std::nullopt;
  return readRow(q);
}

StorageResult StationStore::save(Station &s, const Station *before) {
  // Must come before a Statement is made: prepareWrites() may close the connection and open the
  // file again.
  if (const StorageResult ready = m_file->prepareWrites(); !ready)
    return ready;
  auto failed = [this] { return m_file->writeFailed(tr("Speichern")); };
  if (s.id == 0) {
    Statement q(*m_file, "INSERT INTO ekd500tab (Station, QRG, M, B) VALUES (?1, ?2, ?3, ?4)");
    if (!q.ok())
      return failed();
    bindFields(q, s);
    if (!q.run())
      return failed();
    s.id = m_file->lastInsertId();
    return StorageResult::ok();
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
    return StorageResult::ok();
  // Without `before`, old equals s and nothing differs: write all four columns, matched by rowid
  // alone.
  if (set.isEmpty())
    set << QStringLiteral("Station=?1") << QStringLiteral("QRG=?2") << QStringLiteral("M=?3")
        << QStringLiteral("B=?4");
  // The column list is ours; every value is a bound parameter.
  QString sql = QStringLiteral("UPDATE ekd500tab SET %1 WHERE rowid=?5").arg(set.join(u','));
  // NULL and '' both read as an empty string, so coalesce() treats them as equal. IS lets a NULL
  // frequency match NULL, which = would not.
  if (before)
    sql += QStringLiteral(" AND coalesce(Station,'')=?6 AND QRG IS ?7 AND coalesce(M,'')=?8 "
                          "AND coalesce(B,'')=?9");
  const QByteArray sqlBytes = sql.toUtf8();
  Statement q(*m_file, sqlBytes.constData());
  if (!q.ok())
    return failed();
  // Binds all four even if SET names fewer. SQLite numbers parameters up to the highest used, so
  // with only M changed ?1, ?2 and ?4 can still be bound.
  bindFields(q, s);
  q.bindInt(5, s.id);
  if (before) {
    q.bind(6, old.station);
    bindQrg(q, 7, old);
    q.bind(8, old.m);
    q.bind(9, old.b);
  }
  if (!q.run())
    return failed();
  // An UPDATE that matches no row still runs without error, so the count decides. At zero,
  // loadOne() tells a deleted row from a changed one.
  if (m_file->changes() > 0)
    return StorageResult::ok();
  if (!loadOne(s.id))
    return StorageResult::of(StorageResult::Code::Gone,
                             tr("„%1“ wurde inzwischen gelöscht (von einem anderen Programm oder "
                                "Fenster) und ist nicht gespeichert. Mit „Neu“ lässt sich der "
                                "Datensatz wieder anlegen.")
                                 .arg(s.station));
  return StorageResult::of(StorageResult::Code::Changed,
                           tr("„%1“ wurde inzwischen anderswo geändert; Ihre Änderung ist nicht "
                              "gespeichert. Die Liste zeigt jetzt den gespeicherten Stand; noch "
                              "einmal speichern überschreibt ihn.")
                               .arg(old.station));
}

StorageResult StationStore::remove(qint64 id) {
  if (const StorageResult ready = m_file->prepareWrites(); !ready)
    return ready;
  Statement q(*m_file, "DELETE FROM ekd500tab WHERE rowid=?1");
  if (q.ok())
    q.bindInt(1, id);
  if (!q.ok() || !q.run())
    return m_file->writeFailed(tr("Löschen"));
  // Also reached when no row had this rowid: deleting nothing is no error.
  return StorageResult::ok();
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
  // Takes the write lock before the existing stations are read, so no other program can add one
  // between comparison and insert. Without a commit, its destructor rolls back.
  Transaction tx(*m_file);
  if (!tx.ok()) {
    out.result = tx.failure();
    return out;
  }
  // Starts a fresh Added, so rows about to be rolled back are not counted. The error is read
  // before the ROLLBACK runs.
  auto fail = [this](const QString &why) {
    Added failed;
    failed.result = why.isEmpty() ? m_file->writeFailed(QString()) : StorageResult::failed(why);
    return failed;
  };
  auto key = [](const Station &s) {
    // 6070.004 becomes 607000, the same as 6070.0. Without a number centi is -1 and qrgText tells
    // the entries apart.
    return Key{s.station, s.qrg ? std::round(*s.qrg * 100.0) : -1.0, s.qrgText};
  };
  // The keys in `known` are views into these strings: fill the vector before making keys, and keep
  // it unchanged while the set is used.
  std::vector<Station> existing;
  {
    Statement q(*m_file, "SELECT rowid, Station, QRG, M, B FROM ekd500tab");
    while (q.next())
      existing.push_back(readRow(q));
  }
  QSet<Key> known;
  known.reserve(existing.size() + stations.size());
  for (const Station &s : existing)
    known.insert(key(s));
  Statement ins(*m_file, "INSERT INTO ekd500tab (Station, QRG, M, B) VALUES (?1, ?2, ?3, ?4)");
  if (!ins.ok())
    return fail(QString());
  const auto total = qsizetype(stations.size());
  for (qsizetype i = 0; i < total; ++i) {
    // With 5000 stations this reports 0, 2000 and 4000; 5000 follows after the commit. The call at
    // 0 can cancel before the first insert.
    if (progress && i % 2000 == 0 && !progress(i, total)) {
      Added cancelled;
      cancelled.result = StorageResult::of(StorageResult::Code::Cancelled, QString());
      return cancelled; // the transaction rolls back
    }
    const Station &s = stations[size_t(i)];
    const Key k = key(s);
    if (known.contains(k)) {
      ++out.duplicates;
      continue;
    }
    // Remembered at once, so a repeat later in `stations` counts as a duplicate too.
    known.insert(k);
    // SQLite refuses new bindings on a statement that was stepped but not reset.
    ins.reset();
    bindFields(ins, s);
    if (!ins.run())
      return fail(QString());
    ++out.added;
  }
  if (const StorageResult committed = tx.commit(); !committed)
    return fail(committed.message());
  if (progress)
    progress(total, total);
  return out;
}
