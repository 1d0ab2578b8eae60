#include "StationFormats.h"

#include "Counted.h"
#include "Khz.h"

#include "ModeMap.h"
#include "RecordSet.h"

#include <QCoreApplication>
#include <QStringDecoder>

#include <algorithm>
#include <charconv>
#include <cmath>

namespace StationFormats {
namespace {
QString tr(const char *text, const char *disambiguation = nullptr, int n = -1) {
  return QCoreApplication::translate("StationFormats", text, disambiguation, n);
}
} // namespace

namespace {
// Splits the text into lines after checking it is text at all; calls `line` for each with its
// 1-based number. Returns the error for the whole file, empty when it is readable.
// Calls `line` with each line's 1-based number and bytes (without its line end), after checking
// the file is text with lines of a sane length. Returns the error for the whole file.
template <class F> QString eachRawLine(const QByteArray &bytes, F &&line) {
  if (bytes.contains('\0'))
    return StationFormats::tr("Die Datei ist keine Textdatei (sie enthält Binärdaten).");
  qsizetype start = bytes.startsWith("\xEF\xBB\xBF") ? 3 : 0;
  qsizetype number = 0;
  while (start < bytes.size()) {
    qsizetype end = bytes.indexOf('\n', start);
    if (end < 0)
      end = bytes.size();
    ++number;
    if (end - start > MaxLineBytes)
      return StationFormats::tr("Zeile %1 ist länger als %2 KiB: das ist keine Stationsliste.")
          .arg(number)
          .arg(MaxLineBytes / 1024);
    QByteArrayView raw(bytes.constData() + start, end - start);
    if (raw.endsWith('\r'))
      raw.chop(1);
    if (QString why = line(number, raw); !why.isEmpty())
      return why;
    start = end + 1;
  }
  return {};
}

// The same with each line as text: UTF-8, a line that is not is the file's error.
template <class F> QString eachLine(const QByteArray &bytes, F &&line) {
  QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
  return eachRawLine(bytes, [&](qsizetype number, QByteArrayView raw) {
    const QString text = utf8.decode(raw);
    if (utf8.hasError())
      return StationFormats::tr(
                 "Zeile %1 ist kein UTF-8-Text. Bitte die Datei als UTF-8 speichern.")
          .arg(number);
    line(number, text);
    return QString();
  });
}

bool isCode(const QString &s) {
  return s.isEmpty() ||
         (s.size() == 1 && s.at(0) >= QLatin1Char('1') && s.at(0) <= QLatin1Char('8'));
}
} // namespace

namespace {
// Fields of one CSV line, on the raw bytes: ";" between fields, a field in quotes may hold ";"
// and doubled quotes. False when a quote is left open. Views into the line, or into `owned`
// for a quoted field.
bool splitFields(QByteArrayView line, std::vector<QByteArrayView> &fields,
                 std::vector<QByteArray> &owned, char sep) {
  fields.clear();
  if (!line.contains('"')) { // nearly every line: no copy at all
    qsizetype from = 0;
    for (qsizetype i = 0; i <= line.size(); ++i) {
      if (i == line.size() || line[i] == sep) {
        fields.push_back(line.sliced(from, i - from).trimmed());
        from = i + 1;
      }
    }
    return true;
  }
  owned.clear();
  owned.reserve(size_t(line.count(sep)) + 1); // views below must not move
  QByteArray field;
  bool quoted = false, wasQuoted = false;
  auto finish = [&] {
    owned.push_back(wasQuoted ? field : field.trimmed());
    fields.push_back(owned.back());
    field.clear();
    wasQuoted = false;
  };
  for (qsizetype i = 0; i < line.size(); ++i) {
    const char c = line[i];
    if (quoted) {
      if (c != '"')
        field += c;
      else if (i + 1 < line.size() && line[i + 1] == '"')
        field += line[++i];
      else
        quoted = false;
    } else if (c == sep) {
      finish();
    } else if (c == '"' && field.trimmed().isEmpty()) {
      field.clear();
      quoted = wasQuoted = true;
    } else {
      field += c;
    }
  }
  finish();
  return !quoted;
}

// "775", "775,00", "6195.5": a frequency in kHz without going through a locale.
std::optional<double> readKhz(QByteArrayView text, bool *ok) {
  text = text.trimmed();
  *ok = true;
  if (text.isEmpty())
    return std::nullopt;
  char buf[64];
  if (text.size() >= qsizetype(sizeof buf)) {
    *ok = false;
    return std::nullopt;
  }
  for (qsizetype i = 0; i < text.size(); ++i)
    buf[i] = text[i] == ',' ? '.' : text[i];
  double v = 0;
  const auto [end, ec] = std::from_chars(buf, buf + text.size(), v);
  if (ec != std::errc() || end != buf + text.size() || !std::isfinite(v)) {
    *ok = false;
    return std::nullopt;
  }
  return v;
}

// Mode and bandwidth digits share one string each, as the store does.
QString code(QByteArrayView text) {
  static const QString digits[] = {QStringLiteral("0"), QStringLiteral("1"), QStringLiteral("2"),
                                   QStringLiteral("3"), QStringLiteral("4"), QStringLiteral("5"),
                                   QStringLiteral("6"), QStringLiteral("7"), QStringLiteral("8"),
                                   QStringLiteral("9")};
  if (text.size() == 1 && text[0] >= '0' && text[0] <= '9')
    return digits[text[0] - '0'];
  return QString::fromUtf8(text);
}

// ";" as this program and German spreadsheets write; "," as spreadsheets in English locales
// write: a file whose first lines hold commas and not one semicolon.
char separatorOf(const QByteArray &bytes) {
  const QByteArray head = bytes.left(8192);
  return !head.contains(';') && head.contains(',') ? ',' : ';';
}

// The whole file is checked once; only a bad file is gone through line by line for the message.
QString checkText(const QByteArray &bytes) {
  if (!bytes.contains('\0') && QByteArrayView(bytes).isValidUtf8())
    return eachRawLine(bytes, [](qsizetype, QByteArrayView) { return QString(); });
  return eachLine(bytes, [](qsizetype, const QString &) {});
}
} // namespace

ImportResult parseCsv(const QByteArray &bytes) {
  ImportResult r;
  r.error = checkText(bytes);
  if (!r.ok())
    return r;
  const char sep = separatorOf(bytes);
  std::vector<QByteArrayView> f;
  std::vector<QByteArray> owned;
  f.reserve(8);
  bool first = true;
  qsizetype start = bytes.startsWith("\xEF\xBB\xBF") ? 3 : 0;
  qsizetype number = 0;
  r.stations.reserve(size_t(bytes.count('\n') + 1));
  while (start < bytes.size()) {
    qsizetype end = bytes.indexOf('\n', start);
    if (end < 0)
      end = bytes.size();
    ++number;
    QByteArrayView line(bytes.constData() + start, end - start);
    start = end + 1;
    if (line.endsWith('\r'))
      line.chop(1);
    if (line.trimmed().isEmpty())
      continue;
    auto skip = [&r, number](const QString &why) {
      r.invalid << ImportResult::Skipped{number, why};
    };
    if (!splitFields(line, f, owned, sep)) {
      ++r.read;
      skip(tr("Anführungszeichen nicht geschlossen"));
      continue;
    }
    if (first) {
      first = false;
      // A header names its columns: a word where the frequency stands ("QRG", "Frequenz",
      // "kHz"), no digit in it.
      const auto named = [](QByteArrayView field) {
        const QByteArrayView t = field.trimmed();
        return !t.isEmpty() &&
               std::none_of(t.begin(), t.end(), [](char c) { return c >= '0' && c <= '9'; });
      };
      if (f.size() >= 2 && named(f[0]) && named(f[1]))
        continue; // the header
    }
    ++r.read;
    if (f.size() < 2 || f.size() > 4) {
      skip(f.size() == 1 ? tr("1 Feld statt Station;QRG;M;B")
                         : tr("%1 Felder statt Station;QRG;M;B").arg(f.size()));
      continue;
    }
    Station s;
    // Decoded first, without byte-order marks: stray ones (files pasted together) are no part
    // of a name, and a name of marks alone is none.
    s.station = QString::fromUtf8(f[0]);
    if (s.station.contains(QChar(0xFEFF)))
      s.station.remove(QChar(0xFEFF));
    bool ok = false;
    s.qrg = readKhz(f[1], &ok);
    if (ok && !s.qrg && s.station.isEmpty()) { // blanks, quoted or not, are no frequency
      skip(tr("weder Name noch Frequenz"));
      continue;
    }
    if (!ok) {
      skip(tr("„%1“ ist keine Frequenz in kHz").arg(QString::fromUtf8(f[1]).left(40)));
      continue;
    }
    s.m = f.size() > 2 ? code(f[2]) : QString();
    s.b = f.size() > 3 ? code(f[3]) : QString();
    if (!isCode(s.m) || !isCode(s.b)) {
      skip(tr("M und B sind Ziffern von 1 bis 8"));
      continue;
    }
    if (s.qrg && !Khz::inRange(*s.qrg)) {
      ++r.outOfRange;
      r.outOfRangeLines << number;
      continue;
    }
    if (!s.qrg)
      r.noFrequency << number;
    r.stations.push_back(std::move(s));
  }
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
      r.invalid << ImportResult::Skipped{number, tr("kein Lesezeichen (Frequenz in Hz; "
                                                    "Name; Modulation; Bandbreite)")};
      return;
    }
    const qint64 width = f.value(3).trimmed().toLongLong(&ok);
    const auto setting =
        ModeMap::fromGqrx(f.value(2), ok ? width : 0, f.value(4).split(QLatin1Char(',')));
    if (setting.mode == 0) {
      r.invalid << ImportResult::Skipped{number,
                                         tr("Modulation „%1“ hat beim EKD 500 keine Entsprechung")
                                             .arg(f.value(2).trimmed().left(40))};
      return;
    }
    const double khz = double(hz) / 1000.0;
    if (!Khz::inRange(khz)) {
      ++r.outOfRange;
      r.outOfRangeLines << number;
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

namespace {
// Windows-1252, the code page of most old station lists: Latin-1 but for 0x80 to 0x9F.
QString fromWindows1252(QByteArrayView bytes) {
  static const char16_t high[32] = {0x20AC, 0xFFFD, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
                                    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0xFFFD, 0x017D, 0xFFFD,
                                    0xFFFD, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
                                    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0xFFFD, 0x017E, 0x0178};
  QString out(bytes.size(), Qt::Uninitialized);
  QChar *to = out.data();
  for (const char ch : bytes) {
    const auto b = static_cast<unsigned char>(ch);
    *to++ = b >= 0x80 && b < 0xA0 ? QChar(high[b - 0x80]) : QChar(b);
  }
  return out;
}
} // namespace

QByteArray asUtf8Lines(const QByteArray &bytes, QString *note) {
  QByteArray text = bytes;
  if (text.startsWith("\xFF\xFE") || text.startsWith("\xFE\xFF")) {
    // UTF-16 as spreadsheet programs save "Unicode text": its mark says which end first.
    QStringDecoder utf16(text.startsWith("\xFF\xFE") ? QStringDecoder::Utf16LE
                                                     : QStringDecoder::Utf16BE);
    const QString decoded = utf16.decode(QByteArrayView(text).sliced(2));
    if (utf16.hasError())
      return bytes; // not UTF-16 after all: the checks refuse it
    text = decoded.toUtf8();
  } else if (text.startsWith("\xEF\xBB\xBF")) {
    text.remove(0, 3);
  } else if (!text.contains('\0') && !QByteArrayView(text).isValidUtf8()) {
    // Not UTF-8, and no NUL byte that would make it binary: an old list in the Windows code
    // page. Every byte means something there, so nothing is refused for its encoding.
    text = fromWindows1252(text).toUtf8();
    if (note)
      *note = tr("als Windows-1252 gelesen (kein UTF-8)");
  }
  // Line ends of an old Mac (and of some exports): a CR alone.
  if (text.contains('\r') && !text.contains('\n'))
    text.replace('\r', '\n');
  return text;
}

Format sniff(const QByteArray &bytes) {
  const QByteArray head = bytes.left(4096);
  if (head.contains("# Tag name") || head.contains("# Frequency"))
    return Format::Gqrx;
  return Format::Csv;
}

void refuseWithoutStations(ImportResult &r) {
  if (!r.ok() || !r.stations.empty() || r.read == 0)
    return;
  // Lines were there, and not one of them is a station: no list to take. Say why.
  QStringList why;
  if (r.outOfRange > 0)
    why << tr("%n außerhalb des Empfangsbereichs von 14 kHz bis 30 MHz", nullptr,
              int(r.outOfRange));
  for (const auto &bad : r.invalid.mid(0, 3))
    why << tr("Zeile %1: %2").arg(bad.line).arg(bad.why);
  r.error = (r.read == 1 ? tr("Der eine Eintrag ließ sich nicht als Station lesen (%1).")
                               .arg(why.join(QStringLiteral("; ")))
                         : tr("Keiner der %1 Einträge ließ sich als Station lesen (%2).")
                               .arg(r.read)
                               .arg(why.join(QStringLiteral("; "))));
}

ImportResult parse(const QByteArray &bytes, Format format) {
  QString note;
  const QByteArray text = asUtf8Lines(bytes, &note);
  ImportResult r = format == Format::Gqrx ? parseGqrx(text) : parseCsv(text);
  r.note = note;
  refuseWithoutStations(r);
  return r;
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

QByteArray writeGqrx(const std::vector<Station> &stations, qsizetype *left, QStringList *changed) {
  QByteArray rows;
  QStringList tags{QStringLiteral("EKD 500")};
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
    const QString modulation = ModeMap::gqrxModulation(mode, bw);
    const qint64 width = ModeMap::widthHz(bw) > 0 ? ModeMap::widthHz(bw) : 6000;
    const QString exact = ModeMap::gqrxTag(mode, bw);
    if (!exact.isEmpty() && !tags.contains(exact))
      tags << exact;
    // What does not come back as it went (no mode or filter the receiver knows) is said.
    const ModeMap::Setting back = ModeMap::fromGqrx(modulation, width, {exact});
    if (changed && (QString::number(back.mode) != s.m || QString::number(back.bandwidth) != s.b))
      *changed << QStringLiteral("%1 (%2 kHz, M %3, B %4)")
                      .arg(s.station, formatQrg(s.qrg), s.m.isEmpty() ? QStringLiteral("–") : s.m,
                           s.b.isEmpty() ? QStringLiteral("–") : s.b);
    rows +=
        QStringLiteral("%1 ; %2 ; %3 ; %4 ; %5\n")
            .arg(hz, 12)
            .arg(name, -24)
            .arg(modulation, -19)
            .arg(width, 10)
            .arg(exact.isEmpty() ? QStringLiteral("EKD 500") : QStringLiteral("EKD 500,") + exact)
            .toUtf8();
  }
  // Every tag a bookmark names is declared with a colour, as gqrx writes its own files.
  QByteArray out("# Tag name          ;  color\n");
  for (const QString &tag : tags)
    out += QStringLiteral("%1 ; #c0c0c0\n").arg(tag, -20).toUtf8();
  out += "\n# Frequency ; Name                     ; Modulation          ;  Bandwidth; Tags\n";
  if (left)
    *left = skipped;
  return out + rows;
}
} // namespace StationFormats
