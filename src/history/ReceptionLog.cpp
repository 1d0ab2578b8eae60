/*
 * Moves log entries between the receiver, a scan, the database table and the texts handed out.
 * Entries made from the receiver state or a scan have no row yet; adding them writes the row and
 * fills in the id, which later changes and deletions need. Writing checks that there is a file and
 * that the table is ready before it touches a row, and reports failure through its result. Reading
 * without a file just gives an empty list. CSV and report text are built from entries alone and
 * need no database.
 */
#include "ReceptionLog.h"

#include "HistoryLog.h"

#include "Khz.h"
#include "Language.h"
#include "ReceiverNames.h"
#include "ReceiverState.h"
#include "Sinpo.h"
#include "Statement.h"
#include "Station.h"
#include "StationFile.h"

#include <cmath>

namespace {
// Indexed by Column, so the order must match that enum; these are also the table's column names,
// which update() puts into its SQL.
constexpr const char *Names[] = {"utc",  "khz",   "mode",    "bandwidth", "level",
                                 "held", "sinpo", "station", "schedule",  "remark"};

// Quotes a field only where a semicolon, quote or line break would split it, doubling inner
// quotes: a"b becomes "a""b".
QString csvField(const QString &s) {
  if (!s.contains(QLatin1Char(';')) && !s.contains(QLatin1Char('"')) &&
      !s.contains(QLatin1Char('\n')))
    return s;
  return QLatin1Char('"') + QString(s).replace(QLatin1String("\""), QLatin1String("\"\"")) +
         QLatin1Char('"');
}
} // namespace

// The caller must pass a real column: Columns is the count and lies one past the last name.
const char *ReceptionLog::columnName(Column c) { return Names[c]; }

std::optional<ReceptionLog::Entry> ReceptionLog::fromState(const ReceiverState &s,
                                                           const QDateTime &utc) {
  if (!s.frequencyKhz())
    return std::nullopt;
  Entry e;
  e.utc = utc.toUTC().toString(Qt::ISODate);
  e.khz = *s.frequencyKhz();
  e.mode = s.modeText();
  e.bandwidth = s.bandwidthText();
  e.level = s.levelDbuv();
  e.held = s.heldDbuv();
  return e;
}

// Goes through addAll() with a list of one, so single and bulk entries are written the same way;
// the id has to be copied back because the list holds a copy.
StorageResult ReceptionLog::add(Entry &e) {
  std::vector<Entry> one{e};
  const StorageResult added = addAll(one);
  if (!added)
    qCWarning(lcHistory, "%s",
              qPrintable(tr("Nicht ins Log geschrieben: %1").arg(added.message())));
  e.id = one.front().id;
  return added;
}

StorageResult ReceptionLog::addAll(std::vector<Entry> &entries) {
  if (!m_file)
    return StorageResult::failed(tr("Die Stationsliste ist nicht geöffnet."));
  if (const StorageResult ready = m_file->tableReady(QStringLiteral("reception_log")); !ready)
    return ready;
  if (const StorageResult ready = m_file->prepareWrites(); !ready)
    return ready;
  // One transaction spans all rows, and commit comes only after the last insert. Ids are filled in
  // row by row, so they count only once the result is a success.
  Transaction tx(*m_file);
  if (!tx.ok())
    return tx.failure();
  Statement st(*m_file, "INSERT INTO reception_log (utc, khz, mode, bandwidth, level, held, "
                        "station, schedule, remark, sinpo, recording, seconds) VALUES "
                        "(?1,?2,?3,?4,?5,?6,?7,?8,?9,?10,?11,?12)");
  for (Entry &e : entries) {
    // The statement is prepared once and reused; it must be reset before new values can be bound.
    st.reset();
    if (st.ok()) {
      st.bind(1, e.utc);
      st.bind(2, e.khz);
      st.bind(3, e.mode);
      st.bind(4, e.bandwidth);
      st.bind(5, e.level);
      st.bind(6, e.held);
      st.bind(7, e.station);
      st.bind(8, e.schedule);
      st.bind(9, e.remark);
      st.bind(10, e.sinpo);
      st.bind(11, e.recording);
      st.bind(12, e.seconds);
    }
    if (!st.ok() || !st.run())
      return m_file->writeFailed(tr("Empfangslog"));
    e.id = m_file->lastInsertId();
  }
  return tx.commit();
}

namespace {
// Fills Entry by position, so the SELECT lists of both callers must keep the order of Entry's
// members, from rowid at 0 to seconds at 12.
std::vector<ReceptionLog::Entry> entries(StationFile *file, const char *sql) {
  std::vector<ReceptionLog::Entry> out;
  if (!file)
    return out;
  Statement st(*file, sql);
  while (st.next())
    out.push_back({st.integer(0), st.text(1), st.number(2), st.text(3), st.text(4), st.number(5),
                   st.number(6), st.text(7), st.text(8), st.text(9), st.text(10), st.text(11),
                   st.number(12)});
  return out;
}
} // namespace

std::vector<ReceptionLog::Entry> ReceptionLog::all() const {
  // Sorting the text sorts by time, as ISO times in UTC of one fixed form compare in that order.
  return entries(m_file, "SELECT rowid, utc, khz, mode, bandwidth, level, held, station, "
                         "schedule, remark, sinpo, recording, seconds FROM reception_log ORDER BY "
                         "utc");
}

std::vector<ReceptionLog::Entry> ReceptionLog::recordings() const {
  // Two recordings with the same second are ordered by rowid, the later insert first.
  return entries(m_file, "SELECT rowid, utc, khz, mode, bandwidth, level, held, station, "
                         "schedule, remark, sinpo, recording, seconds FROM reception_log "
                         "WHERE recording <> '' ORDER BY utc DESC, rowid DESC");
}

quint64 ReceptionLog::revision() const { return m_file ? m_file->revision() : 0; }

// Checks the value by the kind of column before anything runs, so a rejected text leaves the row
// as it was.
StorageResult ReceptionLog::update(qint64 id, Column column, const QString &value) {
  if (!m_file || column < 0 || column >= Columns)
    return StorageResult::failed(tr("Das Empfangslog ist schreibgeschützt."));
  if (const StorageResult ready = m_file->tableReady(QStringLiteral("reception_log")); !ready)
    return ready;
  if (const StorageResult ready = m_file->prepareWrites(); !ready)
    return ready;
  // The column name comes from our own table, never from the operator.
  const QByteArray sql =
      QByteArray("UPDATE reception_log SET ") + Names[column] + "=?1 WHERE rowid=?2";
  Statement st(*m_file, sql.constData());
  if (!st.ok())
    return m_file->writeFailed(tr("Empfangslog"));
  if (column == Utc) {
    const std::optional<QString> utc = parseUtc(value);
    if (!utc)
      return StorageResult::failed(
          tr("„%1“ ist keine Zeit: bitte als JJJJ-MM-TT hh:mm (UTC) eingeben.").arg(value));
    st.bind(1, *utc);
  } else if (column == Sinpo) {
    const std::optional<QString> code = ::Sinpo::parse(value);
    if (!code)
      return StorageResult::failed(
          tr("„%1“ ist kein SINPO: fünf Ziffern (oder drei für SIO) von 1 bis 5.").arg(value));
    st.bind(1, *code);
  } else if (column == Khz || column == Level || column == Held) {
    const std::optional<double> v = Khz::read(value); // a level is written the same way
    if (!v)
      return StorageResult::failed(tr("„%1“ ist keine Zahl.").arg(value));
    st.bind(1, *v);
  } else {
    st.bind(1, value);
  }
  st.bindInt(2, id);
  if (!st.run())
    return m_file->writeFailed(tr("Empfangslog"));
  // An id that matches no row is no SQL error; only the count of changed rows shows that the entry
  // has gone.
  if (m_file->changes() != 1)
    return StorageResult::of(StorageResult::Code::Gone, tr("Der Eintrag ist nicht mehr da."));
  return StorageResult::ok();
}

// Tries ISO first, then each form until one fits: "13.12.2026 20:15" falls through to the last and
// gives 2026-12-13T20:15:00Z.
std::optional<QString> ReceptionLog::parseUtc(const QString &text) {
  const QString t = text.trimmed();
  QDateTime when = QDateTime::fromString(t, Qt::ISODate);
  for (const char *form : {"yyyy-MM-dd hh:mm:ss", "yyyy-MM-dd hh:mm", "dd.MM.yyyy hh:mm"}) {
    if (when.isValid())
      break;
    when = QDateTime::fromString(t, QLatin1String(form));
  }
  if (!when.isValid())
    return std::nullopt;
  // A text without a zone is parsed as local time. Changing the label keeps the digits, where
  // converting would shift them by the local offset. A text with an offset is converted below:
  // 20:15+01:00 becomes 19:15Z.
  if (when.timeSpec() == Qt::LocalTime)
    when.setTimeSpec(Qt::UTC); // typed as UTC, the log's only clock
  return when.toUTC().toString(Qt::ISODate);
}

// An id that is no longer in the table deletes nothing and does not stop the others.
StorageResult ReceptionLog::remove(const std::vector<qint64> &ids) {
  if (!m_file)
    return StorageResult::failed(tr("Das Empfangslog ist schreibgeschützt."));
  if (const StorageResult ready = m_file->tableReady(QStringLiteral("reception_log")); !ready)
    return ready;
  Transaction tx(*m_file);
  if (!tx.ok())
    return tx.failure();
  Statement st(*m_file, "DELETE FROM reception_log WHERE rowid=?1");
  for (const qint64 id : ids) {
    st.reset();
    st.bindInt(1, id);
    if (!st.ok() || !st.run())
      return m_file->writeFailed(tr("Empfangslog"));
  }
  return tx.commit();
}

// Numbers are written with a decimal point whatever the user's language, 6070 kHz as 6070.00. Mode
// and bandwidth are stored as text; one that is no number counts as 0 when its designation is
// looked up.
QByteArray ReceptionLog::toCsv(const std::vector<Entry> &entries) {
  // M and B as stored (the receiver's digits, for scripts that read them) and, appended so that
  // the columns before keep their places, as the window shows them.
  QString out = tr("UTC;kHz;M;B;Pegel dBuV;Max dBuV;SINPO;Station;Sendeplan;Bemerkung;"
                   "Betriebsart;Bandbreite") +
                QLatin1Char('\n');
  for (const Entry &e : entries)
    out += QStringList({e.utc, QString::number(e.khz, 'f', 2), e.mode, e.bandwidth,
                        QString::number(e.level), QString::number(e.held), e.sinpo,
                        csvField(e.station), csvField(e.schedule), csvField(e.remark),
                        ReceiverNames::modeDesignation(e.mode.toInt()),
                        ReceiverNames::bandwidthDesignation(e.bandwidth.toInt())})
               .join(QLatin1Char(';')) +
           QLatin1Char('\n');
  return out.toUtf8();
}

QString ReceptionLog::reportText(const Entry &e) {
  // The entry's own station name wins; without one, the part of the schedule before the first ", "
  // stands in, and if that is empty too, the letter says unknown.
  const QString station = !e.station.trimmed().isEmpty()
                              ? e.station.trimmed()
                              : e.schedule.section(QStringLiteral(", "), 0, 0).trimmed();
  const QDateTime when = QDateTime::fromString(e.utc, Qt::ISODate).toUTC();
  QStringList lines;
  lines << tr("Empfangsbericht") << QString()
        << tr("Ich habe Ihre Sendung mit folgendem Ergebnis empfangen:") << QString();
  lines << tr("Station: %1").arg(station.isEmpty() ? tr("(unbekannt)") : station);
  lines << tr("Frequenz: %1 kHz").arg(Language::decimal(e.khz, 2));
  lines << tr("Datum und Zeit: %1 UTC").arg(when.toString(QStringLiteral("yyyy-MM-dd HH:mm")));
  if (!e.sinpo.isEmpty())
    lines << tr("SINPO: %1 (%2)").arg(e.sinpo, Sinpo::explain(e.sinpo));
  lines << tr("Pegel am Empfänger: %1 dBµV").arg(e.level);
  lines << tr("Empfänger: RFT EKD 500");
  // The schedule backs the station named, or says nothing: a letter must not name two.
  if (!e.schedule.isEmpty() && e.schedule.section(QStringLiteral(", "), 0, 0)
                                       .trimmed()
                                       .compare(station, Qt::CaseInsensitive) == 0)
    lines << tr("Laut Sendeplan: %1").arg(e.schedule);
  if (!e.remark.isEmpty())
    lines << tr("Bemerkung: %1").arg(e.remark);
  lines << QString() << tr("Über eine Bestätigung (QSL) würde ich mich sehr freuen.");
  return lines.join(QLatin1Char('\n'));
}

std::vector<ReceptionLog::Entry>
ReceptionLog::fromScan(const std::vector<StationScan::Result> &results) {
  std::vector<Entry> out;
  for (const StationScan::Result &r : results) {
    // No level means the station was not heard, so it gets no entry.
    if (!r.level)
      continue;
    Entry e;
    e.utc = r.utc.toUTC().toString(Qt::ISODate);
    e.khz = r.target.khz;
    // The digits are stored as text, the form toCsv() turns back into numbers.
    e.mode = QString::number(r.target.mode);
    e.bandwidth = QString::number(r.target.bandwidth);
    // Rounded to one decimal: 34.56 becomes 345.6, then 346, then 34.6. The scan gives one level
    // per station, so it serves as the maximum too.
    e.level = std::round(*r.level * 10) / 10;
    e.held = e.level;
    e.station = r.target.name;
    e.remark = tr("Suchlauf");
    out.push_back(e);
  }
  return out;
}
