/*
 * Turns log entries into ADIF text or ADX (XML) and reads both forms back. Both writers take their
 * fields from the same list, built by fields(), and differ in how they frame them; both readers
 * produce the same maps of upper-case names to values, from which toEntry rebuilds an entry. The
 * program's own fields appear in these maps as APP_EKD500_<name> whichever form they came from, so
 * toEntry needs no knowledge of the file's form.
 */
#include "Adif.h"

#include "ReceiverModes.h"

#include <QFileInfo>

#include <QDateTime>
#include <QXmlStreamReader>
#include <QXmlStreamWriter>

#include <algorithm>
#include <iterator>

namespace Adif {
namespace {
// The standard's amateur bands below 30 MHz, in MHz: the only ones the receiver reaches.
struct Band {
  const char *name;
  double from, to;
};
// In MHz with both edges belonging to the band. The ranges do not overlap, so band() can return
// the first match.
constexpr Band Bands[] = {{"2190m", 0.1357, 0.1378}, {"630m", 0.472, 0.479}, {"560m", 0.501, 0.504},
                          {"160m", 1.8, 2.0},        {"80m", 3.5, 4.0},      {"60m", 5.06, 5.45},
                          {"40m", 7.0, 7.3},         {"30m", 10.1, 10.15},   {"20m", 14.0, 14.35},
                          {"17m", 18.068, 18.168},   {"15m", 21.0, 21.45},   {"12m", 24.89, 24.99},
                          {"10m", 28.0, 29.7}};

// Appends one field as name, length and value; "BAND" with "40m" becomes "<BAND:3>40m ". An empty
// value writes nothing, so callers need not check for it. The trailing blank is a separator and
// not part of the length.
void field(QByteArray &out, const QString &name, const QString &value) {
  if (value.isEmpty())
    return;
  // The length counts bytes, not characters, and read() cuts the value out by bytes too; it has to
  // be taken after the conversion.
  const QByteArray bytes = value.toUtf8();
  out += '<' + name.toLatin1() + ':' + QByteArray::number(bytes.size()) + '>' + bytes + ' ';
}

// The station's name for CALL: the station list's, else the schedule's ("Radio Nacht, …").
QString heard(const ReceptionLog::Entry &e) {
  if (!e.station.trimmed().isEmpty())
    return e.station.trimmed();
  return e.schedule.section(QStringLiteral(", "), 0, 0).trimmed();
}
} // namespace

// For example 7200 kHz is 7.2 MHz and gives "40m", while 6000 kHz lies between the 60m and 40m
// bands and gives an empty text.
QString band(double khz) {
  const double mhz = khz / 1000.0;
  for (const Band &b : Bands) {
    // The small tolerance keeps a frequency right on an edge inside its band despite rounding in
    // the division by 1000.
    if (mhz >= b.from - 1e-9 && mhz <= b.to + 1e-9)
      return QString::fromLatin1(b.name);
  }
  return QString();
}

// Digits without a counterpart give two empty texts, and both writers then leave MODE and SUBMODE
// out.
std::pair<QString, QString> mode(int modeDigit, int bandwidthDigit) {
  const auto h = ReceiverModes::heard({modeDigit, bandwidthDigit}, ReceiverModes::Format::Adif);
  return h ? std::pair{h->name, h->submode} : std::pair<QString, QString>{};
}

QString ascii(const QString &text) {
  static const std::pair<char16_t, const char *> spelled[] = {
      {u'ä', "ae"}, {u'ö', "oe"}, {u'ü', "ue"}, {u'Ä', "Ae"},   {u'Ö', "Oe"},    {u'Ü', "Ue"},
      {u'ß', "ss"}, {u'—', "-"},  {u'–', "-"},  {u'→', "->"},   {u'„', "\""},    {u'“', "\""},
      {u'”', "\""}, {u'‚', "'"},  {u'‘', "'"},  {u'’', "'"},    {u'…', "..."},   {u'µ', "u"},
      {u'·', "-"},  {u'«', "\""}, {u'»', "\""}, {u'°', " deg"}, {u'\u00a0', " "}};
  QString out;
  out.reserve(text.size());
  for (const QChar c : text) {
    if (c.unicode() >= 0x20 && c.unicode() < 0x7f) {
      out += c;
      continue;
    }
    if (c == QLatin1Char('\n') || c == QLatin1Char('\r') || c == QLatin1Char('\t')) {
      out += QLatin1Char(' ');
      continue;
    }
    // The table has to come before the decomposition, which would turn "ä" into "a" instead of
    // "ae".
    const auto it = std::find_if(std::begin(spelled), std::end(spelled),
                                 [c](const auto &p) { return p.first == c.unicode(); });
    if (it != std::end(spelled)) {
      out += QLatin1String(it->second);
      continue;
    }
    // A letter with an accent keeps its letter ("é" -> "e"); anything else is a "?".
    const QString bare = QString(c).normalized(QString::NormalizationForm_D);
    // Decomposed, "é" starts with a plain "e" followed by its accent, and the first unit is kept.
    // "ø" has no decomposition and becomes "?"; the test for a letter does the same to control
    // characters.
    out +=
        bare.front().unicode() < 0x7f && bare.front().isLetter() ? bare.front() : QLatin1Char('?');
  }
  return out;
}

namespace {
struct Field {
  QString name, value;
  bool app = false; // this program's own, APP_EKD500_<name>
};

// One entry's fields, as both forms write them; `intl`: the ADX form, which carries the full
// text in the standard's _INTL fields beside the ASCII ones.
std::vector<Field> fields(const ReceptionLog::Entry &e, bool intl) {
  // An unreadable time gives empty date and time texts, so these fields are missing from the
  // record.
  const QDateTime when = QDateTime::fromString(e.utc, Qt::ISODate).toUTC();
  const auto [adifMode, submode] = mode(e.mode.toInt(), e.bandwidth.toInt());
  // The order here is the order in the file. FREQ is in MHz with six decimals, thus down to 1 Hz:
  // 7205.5 kHz is written as "7.205500".
  std::vector<Field> out = {{QStringLiteral("QSO_DATE"), when.toString(QStringLiteral("yyyyMMdd"))},
                            {QStringLiteral("TIME_ON"), when.toString(QStringLiteral("HHmmss"))},
                            {QStringLiteral("CALL"), ascii(heard(e))},
                            {QStringLiteral("FREQ"), QString::number(e.khz / 1000.0, 'f', 6)},
                            {QStringLiteral("BAND"), band(e.khz)},
                            {QStringLiteral("MODE"), adifMode},
                            {QStringLiteral("SUBMODE"), submode},
                            {QStringLiteral("RST_SENT"), e.sinpo},
                            {QStringLiteral("SWL"), QStringLiteral("Y")},
                            {QStringLiteral("MY_RIG"), QStringLiteral("RFT EKD 500")},
                            {QStringLiteral("COMMENT"), ascii(e.remark)},
                            {QStringLiteral("NOTES"), ascii(e.schedule)}};
  if (intl) {
    out.push_back({QStringLiteral("COMMENT_INTL"), e.remark});
    out.push_back({QStringLiteral("NOTES_INTL"), e.schedule});
  }
  // A level of 0 is written as "0" and not dropped as empty, so DBUV is in each record written
  // here; toEntry recognises the program's own records by it. The MODE below is the receiver's
  // digit and differs from the standard MODE above by the app flag alone.
  out.push_back({QStringLiteral("DBUV"), QString::number(e.level), true});
  out.push_back({QStringLiteral("MAX_DBUV"), QString::number(e.held), true});
  out.push_back({QStringLiteral("MODE"), e.mode, true});
  out.push_back({QStringLiteral("BW"), e.bandwidth, true});
  out.push_back({QStringLiteral("STATION"), intl ? e.station : ascii(e.station), true});
  // The recording by its name (its folder is this computer's business); names are ASCII.
  if (!e.recording.isEmpty()) {
    out.push_back({QStringLiteral("RECORDING"), ascii(QFileInfo(e.recording).fileName()), true});
    out.push_back({QStringLiteral("RECORDING_S"), QString::number(e.seconds, 'f', 1), true});
  }
  return out;
}
} // namespace

QByteArray write(const std::vector<ReceptionLog::Entry> &entries, const QDateTime &created,
                 const QString &programVersion) {
  // The text must not begin with "<": read() takes a leading "<" as the sign that the file has no
  // header.
  QByteArray out = "Reception log of an RFT EKD 500, written by ekd500\n";
  field(out, QStringLiteral("ADIF_VER"), QStringLiteral("3.1.4"));
  field(out, QStringLiteral("CREATED_TIMESTAMP"),
        created.toUTC().toString(QStringLiteral("yyyyMMdd HHmmss")));
  field(out, QStringLiteral("PROGRAMID"), QStringLiteral("ekd500"));
  field(out, QStringLiteral("PROGRAMVERSION"), ascii(programVersion));
  // End marks carry no length, so they are appended directly and not through field().
  out += "<EOH>\n";
  for (const ReceptionLog::Entry &e : entries) {
    for (const Field &f : fields(e, false))
      field(out, f.app ? QStringLiteral("APP_EKD500_") + f.name : f.name, f.value);
    out += "<EOR>\n";
  }
  return out;
}

namespace {
// What XML cannot hold (control characters, a broken surrogate pair) becomes "?".
QString xmlText(const QString &text) {
  QString out = text;
  for (qsizetype i = 0; i < out.size(); ++i) {
    const char16_t c = out.at(i).unicode();
    // Both halves of a valid pair are kept by stepping over the second. The bounds check comes
    // first, so a high surrogate at the very end counts as broken.
    const bool pair = QChar::isHighSurrogate(c) && i + 1 < out.size() &&
                      QChar::isLowSurrogate(out.at(i + 1).unicode());
    if (pair) {
      ++i;
      continue;
    }
    // One unit replaces one unit; the length stays the same and the index remains valid.
    if ((c < 0x20 && c != '\t' && c != '\n' && c != '\r') || c == 0xfffe || c == 0xffff ||
        QChar::isSurrogate(c))
      out[i] = QLatin1Char('?');
  }
  return out;
}
} // namespace

// Builds ADX with a HEADER and a RECORDS element holding one RECORD per entry. Free text goes
// through xmlText before it reaches the stream writer, which takes care of escaping characters
// such as "<" and "&".
QByteArray writeAdx(const std::vector<ReceptionLog::Entry> &entries, const QDateTime &created,
                    const QString &programVersion) {
  QByteArray out;
  QXmlStreamWriter x(&out);
  x.setAutoFormatting(true);
  x.writeStartDocument();
  x.writeStartElement(QStringLiteral("ADX"));
  x.writeStartElement(QStringLiteral("HEADER"));
  x.writeTextElement(QStringLiteral("ADIF_VER"), QStringLiteral("3.1.4"));
  x.writeTextElement(QStringLiteral("CREATED_TIMESTAMP"),
                     created.toUTC().toString(QStringLiteral("yyyyMMdd HHmmss")));
  x.writeTextElement(QStringLiteral("PROGRAMID"), QStringLiteral("ekd500"));
  x.writeTextElement(QStringLiteral("PROGRAMVERSION"), xmlText(programVersion));
  x.writeEndElement();
  x.writeStartElement(QStringLiteral("RECORDS"));
  for (const ReceptionLog::Entry &e : entries) {
    x.writeStartElement(QStringLiteral("RECORD"));
    for (const Field &f : fields(e, true)) {
      // field() is not involved here, so empty values have to be skipped by hand.
      if (f.value.isEmpty())
        continue;
      if (!f.app) {
        x.writeTextElement(f.name, xmlText(f.value));
        continue;
      }
      // An own field is a generic APP element with its name in an attribute; readAdx joins both
      // attributes back into a key such as APP_EKD500_DBUV.
      x.writeStartElement(QStringLiteral("APP"));
      x.writeAttribute(QStringLiteral("PROGRAMID"), QStringLiteral("EKD500"));
      x.writeAttribute(QStringLiteral("FIELDNAME"), f.name);
      x.writeAttribute(QStringLiteral("TYPE"), QStringLiteral("S"));
      x.writeCharacters(xmlText(f.value));
      x.writeEndElement();
    }
    x.writeEndElement();
  }
  x.writeEndElement();
  x.writeEndElement();
  x.writeEndDocument();
  return out;
}

// Collects elements into one map while inside a HEADER or RECORD and stores the map at the closing
// tag. Element names are compared in upper case. If the XML breaks off, the records closed before
// that point are kept and the error is set beside them. A field that occurs twice in a record
// keeps its last value.
File readAdx(const QByteArray &bytes) {
  File f;
  QXmlStreamReader x(bytes);
  Record current;
  QString section; // HEADER or RECORD
  while (!x.atEnd()) {
    x.readNext();
    if (x.isStartElement()) {
      const QString name = x.name().toString().toUpper();
      if (name == QLatin1String("HEADER") || name == QLatin1String("RECORD")) {
        // Starting a section empties the map, so header fields cannot leak into the first record.
        section = name;
        current.clear();
      } else if (name == QLatin1String("APP") && !section.isEmpty()) {
        const QString key =
            QStringLiteral("APP_%1_%2")
                .arg(x.attributes().value(QLatin1String("PROGRAMID")).toString().toUpper(),
                     x.attributes().value(QLatin1String("FIELDNAME")).toString().toUpper());
        current.insert(key, x.readElementText());
      } else if (!section.isEmpty() && name != QLatin1String("RECORDS")) {
        // Reading the text also consumes the element's closing tag, so the branch for end elements
        // does not see it. RECORDS is excluded because reading it as a field would swallow the
        // records inside.
        current.insert(name, x.readElementText(QXmlStreamReader::SkipChildElements));
      }
    } else if (x.isEndElement()) {
      const QString name = x.name().toString().toUpper();
      if (name == QLatin1String("HEADER"))
        f.header = current;
      else if (name == QLatin1String("RECORD"))
        f.records.push_back(current);
      if (name == QLatin1String("HEADER") || name == QLatin1String("RECORD"))
        section.clear();
    }
  }
  // The loop also ends on malformed XML, so the cause has to be fetched afterwards.
  if (x.hasError())
    f.error = x.errorString();
  return f;
}

// Walks from tag to tag and skips a value by its stated length instead of searching for its end,
// so a "<" within a value is not taken for a tag. Text between fields is passed over. On a
// malformed tag it stops with an error and keeps the records completed so far.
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
    // A tag reads name:length, optionally followed by a type, which is ignored: "FREQ:8:N" gives
    // FREQ and 8.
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
      // Two end marks in a row do not produce an empty record.
      if (!current.isEmpty())
        f.records.push_back(current);
      current.clear();
      continue;
    }
    // Tested only after EOH and EOR, which rightly have no length.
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
    // Cut as bytes first and decoded afterwards, since the length counts bytes: "ä" takes up two.
    current.insert(name, QString::fromUtf8(bytes.mid(close + 1, length)));
    i = close + 1 + length;
  }
  if (inHeader && f.records.empty() && !current.isEmpty())
    f.error = QStringLiteral("no <EOH>");
  return f;
}

std::optional<ReceptionLog::Entry> toEntry(const Record &r) {
  // A time without seconds is filled up with zeros, so "2015" is read as 20:15:00.
  const QDateTime when = QDateTime::fromString(
      r.value(QStringLiteral("QSO_DATE")) +
          r.value(QStringLiteral("TIME_ON")).leftJustified(6, QLatin1Char('0')),
      QStringLiteral("yyyyMMddHHmmss"));
  bool ok = false;
  // A missing FREQ is an empty text, which fails to convert and so rejects the record as a
  // malformed one does.
  const double mhz = r.value(QStringLiteral("FREQ")).toDouble(&ok);
  if (!when.isValid() || !ok)
    return std::nullopt;
  ReceptionLog::Entry e;
  QDateTime utc = when;
  // Changes what the clock time means, not its digits. toUTC() would instead shift it by this
  // computer's offset from UTC.
  utc.setTimeSpec(Qt::UTC);
  e.utc = utc.toString(Qt::ISODate);
  e.khz = mhz * 1000.0;
  e.mode = r.value(QStringLiteral("APP_EKD500_MODE"));
  e.bandwidth = r.value(QStringLiteral("APP_EKD500_BW"));
  if (e.mode.isEmpty()) {
    // Another program's log: its mode read as this receiver's (AM for one it has no word for);
    // its filter only where the mode says it (a sideband).
    const QString m = r.value(QStringLiteral("MODE"));
    const auto s =
        ReceiverModes::read(ReceiverModes::Format::Adif, m, r.value(QStringLiteral("SUBMODE")), -1)
            .value_or(ReceiverModes::Setting{2, 0});
    e.mode = QString::number(s.mode);
    if (e.bandwidth.isEmpty() && s.bandwidth >= 7)
      e.bandwidth = QString::number(s.bandwidth);
  }
  // Missing numbers convert to 0, so another program's record gets no level rather than being
  // refused.
  e.level = r.value(QStringLiteral("APP_EKD500_DBUV")).toDouble();
  e.held = r.value(QStringLiteral("APP_EKD500_MAX_DBUV")).toDouble();
  // This program's own records keep the list's station apart from CALL (which may be the
  // schedule's name); an empty one is left out of the file.
  const bool ours = r.contains(QStringLiteral("APP_EKD500_DBUV"));
  e.station =
      ours ? r.value(QStringLiteral("APP_EKD500_STATION")) : r.value(QStringLiteral("CALL"));
  // The full text where an ADX file carries it, else the ASCII one.
  e.schedule = r.value(QStringLiteral("NOTES_INTL"), r.value(QStringLiteral("NOTES")));
  e.remark = r.value(QStringLiteral("COMMENT_INTL"), r.value(QStringLiteral("COMMENT")));
  e.sinpo = r.value(QStringLiteral("RST_SENT"));
  e.recording = r.value(QStringLiteral("APP_EKD500_RECORDING"));
  e.seconds = r.value(QStringLiteral("APP_EKD500_RECORDING_S")).toDouble();
  return e;
}
} // namespace Adif
