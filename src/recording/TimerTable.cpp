/*
 * Keeps the recording timers as rows of the station file's "timers" table, the rowid serving as a
 * timer's id. The SQL is built once from the table's column list, and bindTimer() and all() go
 * through the fields in that same order. Each change first passes ready(), which needs an open
 * file, the table and a file that can be written; add() and update() refuse a timer that cannot
 * run before that.
 */
#include "TimerTable.h"

#include "Statement.h"
#include "StationFile.h"

namespace {
// The timers' statements, made once from the table's one list of columns, whose order the
// binding below and the reading in all() follow.
struct TimerSql {
  QByteArray select, insert, update;
  TimerSql() {
    const QList<QByteArray> columns = StationFile::columnsOf("timers");
    // With 13 columns the places run from ?1 to ?13, and the update's rowid takes ?14. The select
    // puts rowid at 0, so a field is read in all() under the number it is bound to.
    QByteArrayList numbers, sets;
    for (qsizetype i = 0; i < columns.size(); ++i) {
      numbers << "?" + QByteArray::number(i + 1);
      sets << columns[i] + "=?" + QByteArray::number(i + 1);
    }
    select = "SELECT rowid, " + columns.join(", ") + " FROM timers ORDER BY start, rowid";
    insert = "INSERT INTO timers (" + columns.join(", ") + ") VALUES (" + numbers.join(",") + ")";
    update = "UPDATE timers SET " + sets.join(", ") + " WHERE rowid=?" +
             QByteArray::number(columns.size() + 1);
  }
};
const TimerSql &sql() {
  static const TimerSql made;
  return made;
}

// A new column needs its line here and in all(), and moves the 14 that update() binds the id to.
// `note` is left out, as it is not kept. A missing date goes in as an empty text and reads back as
// an invalid QDate.
void bindTimer(Statement &st, const RecordingTimer &t) {
  st.bind(1, t.name);
  st.bind(2, t.khz);
  st.bindInt(3, t.mode);
  st.bindInt(4, t.bandwidth);
  st.bindInt(5, t.startMin);
  st.bindInt(6, t.stopMin);
  st.bindInt(7, t.days);
  st.bind(8, t.first.isValid() ? t.first.toString(Qt::ISODate) : QString());
  st.bind(9, t.last.isValid() ? t.last.toString(Qt::ISODate) : QString());
  st.bindInt(10, t.beforeS);
  st.bindInt(11, t.afterS);
  st.bind(12, t.schedule);
  st.bindInt(13, t.doneUntil);
}
} // namespace

StorageResult TimerTable::ready() const {
  if (!m_file)
    return StorageResult::failed(tr("Die Stationsliste ist nicht geöffnet."));
  if (const StorageResult ready = m_file->tableReady(QStringLiteral("timers")); !ready)
    return ready;
  return m_file->prepareWrites();
}

// An empty list can also mean that no file is open or the table is not ready.
std::vector<RecordingTimer> TimerTable::all() const {
  std::vector<RecordingTimer> out;
  if (!m_file || !m_file->tableReady(QStringLiteral("timers")))
    return out;
  Statement st(*m_file, sql().select.constData());
  while (st.next()) {
    RecordingTimer t;
    t.id = st.integer(0);
    t.name = st.text(1);
    t.khz = st.number(2);
    t.mode = int(st.integer(3));
    t.bandwidth = int(st.integer(4));
    t.startMin = int(st.integer(5));
    t.stopMin = int(st.integer(6));
    // Only the seven weekday bits count: a stored 255 is read as 127, daily.
    t.days = quint8(st.integer(7) & RecordingTimer::Daily);
    t.first = QDate::fromString(st.text(8), Qt::ISODate);
    t.last = QDate::fromString(st.text(9), Qt::ISODate);
    t.beforeS = int(st.integer(10));
    t.afterS = int(st.integer(11));
    t.schedule = st.text(12);
    t.doneUntil = st.integer(13);
    out.push_back(t);
  }
  return out;
}

StorageResult TimerTable::add(RecordingTimer &t) {
  if (const QString why = t.invalid(); !why.isEmpty())
    return StorageResult::failed(why);
  if (const StorageResult ok = ready(); !ok)
    return ok;
  Transaction tx(*m_file);
  if (!tx.ok())
    return tx.failure();
  Statement st(*m_file, sql().insert.constData());
  if (!st.ok())
    return m_file->writeFailed(tr("Timer"));
  bindTimer(st, t);
  if (!st.run())
    return m_file->writeFailed(tr("Timer"));
  // The new rowid is fetched before the commit but given to `t` only after it, so a failed add
  // leaves the caller's timer without an id that no row has.
  const qint64 id = m_file->lastInsertId();
  const StorageResult committed = tx.commit();
  if (committed)
    t.id = id;
  return committed;
}

StorageResult TimerTable::update(const RecordingTimer &t) {
  if (const QString why = t.invalid(); !why.isEmpty())
    return StorageResult::failed(why);
  if (const StorageResult ok = ready(); !ok)
    return ok;
  Statement st(*m_file, sql().update.constData());
  if (!st.ok())
    return m_file->writeFailed(tr("Timer"));
  bindTimer(st, t);
  st.bindInt(14, t.id);
  if (!st.run())
    return m_file->writeFailed(tr("Timer"));
  // SQLite counts a matched row even if its values stay the same, so anything but 1 means the id
  // is no longer there.
  if (m_file->changes() != 1)
    return StorageResult::of(StorageResult::Code::Gone, tr("Den Timer gibt es nicht mehr."));
  return StorageResult::ok();
}

// An id that is not there is no error: the timer is gone either way.
StorageResult TimerTable::remove(qint64 id) {
  if (const StorageResult ok = ready(); !ok)
    return ok;
  Statement st(*m_file, "DELETE FROM timers WHERE rowid=?1");
  st.bindInt(1, id);
  if (!st.ok() || !st.run())
    return m_file->writeFailed(tr("Timer"));
  return StorageResult::ok();
}

// The mark only moves forward: with 5000 stored, a late call with 3000 leaves 5000. coalesce() is
// needed because SQLite's max() gives NULL as soon as one value is NULL.
StorageResult TimerTable::markDone(qint64 id, qint64 ms) {
  if (const StorageResult ok = ready(); !ok)
    return ok;
  Statement st(*m_file, "UPDATE timers SET done_until=max(coalesce(done_until, 0), ?1) WHERE "
                        "rowid=?2");
  st.bindInt(1, ms);
  st.bindInt(2, id);
  if (!st.ok() || !st.run())
    return m_file->writeFailed(tr("Timer"));
  return StorageResult::ok();
}
