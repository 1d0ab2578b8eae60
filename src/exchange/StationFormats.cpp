#include "StationFormats.h"

#include "ModeMap.h"
#include "RecordSet.h"

#include <QStringDecoder>

#include <cmath>

namespace StationFormats {
namespace {
// Splits the text into lines after checking it is text at all; calls `line` for each with its
// 1-based number. Returns the error for the whole file, empty when it is readable.
template <class F> QString eachLine(const QByteArray &bytes, F &&line) {
  if (bytes.contains('\0'))
    return QStringLiteral("Die Datei ist keine Textdatei (sie enthält Binärdaten).");
  qsizetype start = bytes.startsWith("\xEF\xBB\xBF") ? 3 : 0;
  qsizetype number = 0;
  QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
  while (start < bytes.size()) {
    qsizetype end = bytes.indexOf('\n', start);
    if (end < 0)
      end = bytes.size();
    ++number;
    if (end - start > MaxLineBytes)
      return QStringLiteral("Zeile %1 ist länger als %2 KiB: das ist keine Stationsliste.")
          .arg(number)
          .arg(MaxLineBytes / 1024);
    QByteArrayView raw(bytes.constData() + start, end - start);
    if (raw.endsWith('\r'))
      raw.chop(1);
    QString text = utf8.decode(raw);
    if (utf8.hasError())
      return QStringLiteral("Zeile %1 ist kein UTF-8-Text. Bitte die Datei als UTF-8 speichern.")
          .arg(number);
    line(number, text);
    start = end + 1;
  }
  return {};
}

bool inRange(double khz) { return khz >= MinKhz && khz <= MaxKhz; }

bool isCode(const QString &s) {
  return s.isEmpty() ||
         (s.size() == 1 && s.at(0) >= QLatin1Char('1') && s.at(0) <= QLatin1Char('8'));
}
} // namespace

bool splitCsvLine(const QString &line, QStringList *fields) {
  fields->clear();
  QString field;
  bool quoted = false;
  bool wasQuoted = false;
  for (qsizetype i = 0; i < line.size(); ++i) {
    const QChar c = line.at(i);
    if (quoted) {
      if (c == QLatin1Char('"')) {
        if (i + 1 < line.size() && line.at(i + 1) == QLatin1Char('"')) {
          field += c;
          ++i;
        } else {
          quoted = false;
        }
      } else {
        field += c;
      }
    } else if (c == QLatin1Char(';')) {
      *fields << (wasQuoted ? field : field.trimmed());
      field.clear();
      wasQuoted = false;
    } else if (c == QLatin1Char('"') && field.trimmed().isEmpty()) {
      field.clear();
      quoted = wasQuoted = true;
    } else {
      field += c;
    }
  }
  *fields << (wasQuoted ? field : field.trimmed());
  return !quoted;
}

ImportResult parseCsv(const QByteArray &bytes) {
  ImportResult r;
  QStringList f;
  bool first = true;
  r.error = eachLine(bytes, [&](qsizetype number, const QString &line) {
    if (line.trimmed().isEmpty())
      return;
    if (!splitCsvLine(line, &f)) {
      ++r.read;
      r.invalid << ImportResult::Skipped{number,
                                         QStringLiteral("Anführungszeichen nicht geschlossen")};
      return;
    }
    if (first) {
      first = false;
      if (f.value(0).compare(QLatin1String("Station"), Qt::CaseInsensitive) == 0 &&
          f.value(1).compare(QLatin1String("QRG"), Qt::CaseInsensitive) == 0)
        return; // the header
    }
    ++r.read;
    if (f.size() < 2 || f.size() > 4) {
      r.invalid << ImportResult::Skipped{
          number, QStringLiteral("%1 Felder statt Station;QRG;M;B").arg(f.size())};
      return;
    }
    Station s;
    s.station = f.value(0);
    bool ok = false;
    s.qrg = RecordSet::parseQrg(f.value(1), &ok);
    if (!ok) {
      r.invalid << ImportResult::Skipped{
          number, QStringLiteral("„%1“ ist keine Frequenz in kHz").arg(f.value(1).left(40))};
      return;
    }
    s.m = f.value(2);
    s.b = f.value(3);
    if (!isCode(s.m) || !isCode(s.b)) {
      r.invalid << ImportResult::Skipped{number,
                                         QStringLiteral("M und B sind Ziffern von 1 bis 8")};
      return;
    }
    if (s.qrg && !inRange(*s.qrg)) {
      ++r.outOfRange;
      return;
    }
    r.stations.push_back(std::move(s));
  });
  if (!r.ok())
    r.stations.clear();
  return r;
}

ImportResult parseGqrx(const QByteArray &bytes) {
  ImportResult r;
  r.error = eachLine(bytes, [&](qsizetype number, const QString &line) {
    const QString t = line.trimmed();
    if (t.isEmpty() || t.startsWith(QLatin1Char('#')))
      return;
    const QStringList f = t.split(QLatin1Char(';'));
    if (f.size() == 2)
      return; // a tag and its colour
    ++r.read;
    bool ok = false;
    const qint64 hz = f.value(0).trimmed().toLongLong(&ok);
    if (f.size() < 4 || !ok) {
      r.invalid << ImportResult::Skipped{number, QStringLiteral("kein Lesezeichen (Frequenz in Hz; "
                                                                "Name; Modulation; Bandbreite)")};
      return;
    }
    const qint64 width = f.value(3).trimmed().toLongLong(&ok);
    const auto setting = ModeMap::fromGqrx(f.value(2), ok ? width : 0);
    if (setting.mode == 0) {
      r.invalid << ImportResult::Skipped{
          number, QStringLiteral("Modulation „%1“ hat beim EKD 500 keine Entsprechung")
                      .arg(f.value(2).trimmed().left(40))};
      return;
    }
    const double khz = double(hz) / 1000.0;
    if (!inRange(khz)) {
      ++r.outOfRange;
      return;
    }
    Station s;
    s.station = f.value(1).trimmed();
    s.qrg = khz;
    s.m = QString::number(setting.mode);
    s.b = QString::number(setting.bandwidth);
    r.stations.push_back(std::move(s));
  });
  if (!r.ok())
    r.stations.clear();
  return r;
}

Format sniff(const QByteArray &bytes) {
  const QByteArray head = bytes.left(4096);
  if (head.contains("# Tag name") || head.contains("# Frequency"))
    return Format::Gqrx;
  return Format::Csv;
}

ImportResult parse(const QByteArray &bytes, Format format) {
  return format == Format::Gqrx ? parseGqrx(bytes) : parseCsv(bytes);
}

QByteArray writeCsv(const std::vector<Station> &stations) {
  QByteArray out("Station;QRG;M;B\n");
  out.reserve(qsizetype(stations.size()) * 32 + 16);
  for (const Station &s : stations) {
    const QByteArray name = s.station.toUtf8();
    if (name.contains(';') || name.contains('"') || name.contains('\n') || name.contains('\r') ||
        name != name.trimmed()) {
      out += '"';
      out += QByteArray(name).replace("\"", "\"\"");
      out += '"';
    } else {
      out += name;
    }
    out += ';';
    out += shownQrg(s).toUtf8();
    out += ';';
    out += s.m.toUtf8();
    out += ';';
    out += s.b.toUtf8();
    out += '\n';
  }
  return out;
}

QByteArray writeGqrx(const std::vector<Station> &stations, qsizetype *left) {
  QByteArray out(
      "# Tag name          ;  color\nEKD 500             ; #c0c0c0\n\n"
      "# Frequency ; Name                     ; Modulation          ;  Bandwidth; Tags\n");
  qsizetype skipped = 0;
  for (const Station &s : stations) {
    if (!s.qrg) {
      ++skipped;
      continue;
    }
    const int mode = s.m.toInt();
    const int bw = s.b.toInt();
    const qint64 hz = std::llround(*s.qrg * 1000.0);
    QString name = s.station;
    name.replace(QLatin1Char(';'), QLatin1Char(',')).replace(QLatin1Char('\n'), QLatin1Char(' '));
    out += QStringLiteral("%1 ; %2 ; %3 ; %4 ; EKD 500\n")
               .arg(hz, 12)
               .arg(name, -24)
               .arg(ModeMap::gqrxModulation(mode, bw), -19)
               .arg(ModeMap::widthHz(bw) > 0 ? ModeMap::widthHz(bw) : 6000, 10)
               .toUtf8();
  }
  if (left)
    *left = skipped;
  return out;
}
} // namespace StationFormats
