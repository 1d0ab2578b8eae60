#include "ReceptionLog.h"

#include "ReceiverState.h"
#include "Statement.h"
#include "StationFile.h"

namespace {
constexpr const char *Names[] = {"utc",  "khz",     "mode",     "bandwidth", "level",
                                 "held", "station", "schedule", "remark"};

QString csvField(const QString &s) {
  if (!s.contains(QLatin1Char(';')) && !s.contains(QLatin1Char('"')) &&
      !s.contains(QLatin1Char('\n')))
    return s;
  return QLatin1Char('"') + QString(s).replace(QLatin1String("\""), QLatin1String("\"\"")) +
         QLatin1Char('"');
}
} // namespace

const char *ReceptionLog::columnName(Column c) { return Names[c]; }

std::optional<ReceptionLog::Entry> ReceptionLog::fromState(const ReceiverState &s,
                                                           const QDateTime &utc) {
  if (!s.frequencyKhz())
    return std::nullopt;
  Entry e;
  e.utc = utc.toUTC().toString(Qt::ISODate);
  e.khz = *s.frequencyKhz();
  e.mode = s.status.RX_MOD;
  e.bandwidth = s.status.RX_BW;
  e.level = s.levelDbuv();
  e.held = s.heldDbuv();
  return e;
}

StorageResult ReceptionLog::add(Entry &e) {
  if (!m_file)
    return StorageResult::failed(tr("Die Stationsliste ist nicht geöffnet."));
  if (const StorageResult ready = m_file->tableReady(QStringLiteral("reception_log")); !ready)
    return ready;
  if (const StorageResult ready = m_file->prepareWrites(); !ready)
    return ready;
  Statement st(*m_file, "INSERT INTO reception_log (utc, khz, mode, bandwidth, level, held, "
                        "station, schedule, remark) VALUES (?1,?2,?3,?4,?5,?6,?7,?8,?9)");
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
  }
  if (!st.ok() || !st.run())
    return m_file->writeFailed(tr("Empfangslog"));
  e.id = m_file->lastInsertId();
  return StorageResult::ok();
}

std::vector<ReceptionLog::Entry> ReceptionLog::all() const {
  std::vector<Entry> out;
  if (!m_file)
    return out;
  Statement st(*m_file, "SELECT rowid, utc, khz, mode, bandwidth, level, held, station, "
                        "schedule, remark FROM reception_log ORDER BY utc");
  while (st.next())
    out.push_back({st.integer(0), st.text(1), st.number(2), st.text(3), st.text(4), st.number(5),
                   st.number(6), st.text(7), st.text(8), st.text(9)});
  return out;
}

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
          tr("„%1“ ist keine Zeit: bitte als JJJJ-MM-TT hh:mm (UTC) eingeben.")
              .arg(value));
    st.bind(1, *utc);
  } else if (column == Khz || column == Level || column == Held) {
    bool ok = false;
    const double v = QString(value).replace(QLatin1Char(','), QLatin1Char('.')).toDouble(&ok);
    if (!ok)
      return StorageResult::failed(tr("„%1“ ist keine Zahl.").arg(value));
    st.bind(1, v);
  } else {
    st.bind(1, value);
  }
  st.bindInt(2, id);
  if (!st.run())
    return m_file->writeFailed(tr("Empfangslog"));
  if (m_file->changes() != 1)
    return StorageResult::of(StorageResult::Code::Gone,
                             tr("Der Eintrag ist nicht mehr da."));
  return StorageResult::ok();
}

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
  if (when.timeSpec() == Qt::LocalTime)
    when.setTimeSpec(Qt::UTC); // typed as UTC, the log's only clock
  return when.toUTC().toString(Qt::ISODate);
}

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

QByteArray ReceptionLog::toCsv(const std::vector<Entry> &entries) {
  QString out = QStringLiteral("UTC;kHz;M;B;Pegel dBuV;Max dBuV;Station;Sendeplan;Bemerkung\n");
  for (const Entry &e : entries)
    out += QStringList({e.utc, QString::number(e.khz, 'f', 2), e.mode, e.bandwidth,
                        QString::number(e.level), QString::number(e.held), csvField(e.station),
                        csvField(e.schedule), csvField(e.remark)})
               .join(QLatin1Char(';')) +
           QLatin1Char('\n');
  return out.toUtf8();
}
