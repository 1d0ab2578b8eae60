#include "Adif.h"

#include <QDateTime>

namespace Adif {
namespace {
// The standard's amateur bands below 30 MHz, in MHz: the only ones the receiver reaches.
struct Band {
  const char *name;
  double from, to;
};
constexpr Band Bands[] = {{"2190m", 0.1357, 0.1378}, {"630m", 0.472, 0.479}, {"560m", 0.501, 0.504},
                          {"160m", 1.8, 2.0},        {"80m", 3.5, 4.0},      {"60m", 5.06, 5.45},
                          {"40m", 7.0, 7.3},         {"30m", 10.1, 10.15},   {"20m", 14.0, 14.35},
                          {"17m", 18.068, 18.168},   {"15m", 21.0, 21.45},   {"12m", 24.89, 24.99},
                          {"10m", 28.0, 29.7}};

void field(QByteArray &out, const char *name, const QString &value) {
  if (value.isEmpty())
    return;
  const QByteArray bytes = value.toUtf8();
  out += '<' + QByteArray(name) + ':' + QByteArray::number(bytes.size()) + '>' + bytes + ' ';
}

// The station's name for CALL: the station list's, else the schedule's ("Radio Nacht, …").
QString heard(const ReceptionLog::Entry &e) {
  if (!e.station.trimmed().isEmpty())
    return e.station.trimmed();
  return e.schedule.section(QStringLiteral(", "), 0, 0).trimmed();
}
} // namespace

QString band(double khz) {
  const double mhz = khz / 1000.0;
  for (const Band &b : Bands) {
    if (mhz >= b.from - 1e-9 && mhz <= b.to + 1e-9)
      return QString::fromLatin1(b.name);
  }
  return QString();
}

std::pair<QString, QString> mode(int modeDigit, int bandwidthDigit) {
  switch (modeDigit) {
  case 1:
    return {QStringLiteral("CW"), QString()};
  case 4: // J3
  case 5: // Br8
  case 6: // B8
    return {QStringLiteral("SSB"),
            bandwidthDigit == 8 ? QStringLiteral("LSB") : QStringLiteral("USB")};
  case 7:
  case 8:
    return {QStringLiteral("FM"), QString()}; // the receiver's nearest to it, as for gqrx
  case 2:
  case 3: // R3 keeps a carrier: read as AM
    return {QStringLiteral("AM"), QString()};
  default:
    return {};
  }
}

QByteArray write(const std::vector<ReceptionLog::Entry> &entries, const QDateTime &created,
                 const QString &programVersion) {
  QByteArray out = "Reception log of an RFT EKD 500, written by ekd500\n";
  field(out, "ADIF_VER", QStringLiteral("3.1.4"));
  field(out, "CREATED_TIMESTAMP", created.toUTC().toString(QStringLiteral("yyyyMMdd HHmmss")));
  field(out, "PROGRAMID", QStringLiteral("ekd500"));
  field(out, "PROGRAMVERSION", programVersion);
  out += "<EOH>\n";
  for (const ReceptionLog::Entry &e : entries) {
    const QDateTime when = QDateTime::fromString(e.utc, Qt::ISODate).toUTC();
    const auto [adifMode, submode] = mode(e.mode.toInt(), e.bandwidth.toInt());
    field(out, "QSO_DATE", when.toString(QStringLiteral("yyyyMMdd")));
    field(out, "TIME_ON", when.toString(QStringLiteral("HHmmss")));
    field(out, "CALL", heard(e));
    field(out, "FREQ", QString::number(e.khz / 1000.0, 'f', 6));
    field(out, "BAND", band(e.khz));
    field(out, "MODE", adifMode);
    field(out, "SUBMODE", submode);
    field(out, "RST_SENT", e.sinpo);
    field(out, "SWL", QStringLiteral("Y"));
    field(out, "MY_RIG", QStringLiteral("RFT EKD 500"));
    field(out, "COMMENT", e.remark);
    field(out, "NOTES", e.schedule);
    field(out, "APP_EKD500_DBUV", QString::number(e.level));
    field(out, "APP_EKD500_MAX_DBUV", QString::number(e.held));
    field(out, "APP_EKD500_MODE", e.mode);
    field(out, "APP_EKD500_BW", e.bandwidth);
    field(out, "APP_EKD500_STATION", e.station);
    out += "<EOR>\n";
  }
  return out;
}

File read(const QByteArray &bytes) {
  File f;
  Record current;
  bool inHeader = !bytes.startsWith('<'); // text before the first field is the header's
  qsizetype i = 0;
  while (true) {
    const qsizetype open = bytes.indexOf('<', i);
    if (open < 0)
      break;
    const qsizetype close = bytes.indexOf('>', open);
    if (close < 0) {
      f.error = QStringLiteral("unclosed field at byte %1").arg(open);
      break;
    }
    const QList<QByteArray> tag = bytes.mid(open + 1, close - open - 1).split(':');
    const QString name = QString::fromLatin1(tag[0]).trimmed().toUpper();
    i = close + 1;
    if (name == QLatin1String("EOH")) {
      f.header = current;
      current.clear();
      inHeader = false;
      continue;
    }
    if (name == QLatin1String("EOR")) {
      if (!current.isEmpty())
        f.records.push_back(current);
      current.clear();
      continue;
    }
    if (tag.size() < 2) {
      f.error = QStringLiteral("field %1 without a length").arg(name);
      break;
    }
    bool ok = false;
    const qsizetype length = tag[1].toLongLong(&ok);
    if (!ok || length < 0 || close + 1 + length > bytes.size()) {
      f.error = QStringLiteral("field %1 with a bad length").arg(name);
      break;
    }
    current.insert(name, QString::fromUtf8(bytes.mid(close + 1, length)));
    i = close + 1 + length;
  }
  if (inHeader && f.records.empty() && !current.isEmpty())
    f.error = QStringLiteral("no <EOH>");
  return f;
}

std::optional<ReceptionLog::Entry> toEntry(const Record &r) {
  const QDateTime when = QDateTime::fromString(
      r.value(QStringLiteral("QSO_DATE")) +
          r.value(QStringLiteral("TIME_ON")).leftJustified(6, QLatin1Char('0')),
      QStringLiteral("yyyyMMddHHmmss"));
  bool ok = false;
  const double mhz = r.value(QStringLiteral("FREQ")).toDouble(&ok);
  if (!when.isValid() || !ok)
    return std::nullopt;
  ReceptionLog::Entry e;
  QDateTime utc = when;
  utc.setTimeSpec(Qt::UTC);
  e.utc = utc.toString(Qt::ISODate);
  e.khz = mhz * 1000.0;
  e.mode = r.value(QStringLiteral("APP_EKD500_MODE"));
  e.bandwidth = r.value(QStringLiteral("APP_EKD500_BW"));
  if (e.mode.isEmpty()) {
    const QString m = r.value(QStringLiteral("MODE")).toUpper();
    const QString sub = r.value(QStringLiteral("SUBMODE")).toUpper();
    e.mode = m == QLatin1String("CW")    ? QStringLiteral("1")
             : m == QLatin1String("SSB") ? QStringLiteral("4")
             : m == QLatin1String("FM")  ? QStringLiteral("7")
                                         : QStringLiteral("2");
    if (e.bandwidth.isEmpty() && m == QLatin1String("SSB"))
      e.bandwidth = sub == QLatin1String("LSB") ? QStringLiteral("8") : QStringLiteral("7");
  }
  e.level = r.value(QStringLiteral("APP_EKD500_DBUV")).toDouble();
  e.held = r.value(QStringLiteral("APP_EKD500_MAX_DBUV")).toDouble();
  // This program's own records keep the list's station apart from CALL (which may be the
  // schedule's name); an empty one is left out of the file.
  const bool ours = r.contains(QStringLiteral("APP_EKD500_DBUV"));
  e.station =
      ours ? r.value(QStringLiteral("APP_EKD500_STATION")) : r.value(QStringLiteral("CALL"));
  e.schedule = r.value(QStringLiteral("NOTES"));
  e.remark = r.value(QStringLiteral("COMMENT"));
  e.sinpo = r.value(QStringLiteral("RST_SENT"));
  return e;
}
} // namespace Adif
