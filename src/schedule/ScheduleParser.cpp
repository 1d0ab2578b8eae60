/*
 * Turns the bytes of a semicolon-separated schedule into entries, and tells for an entry whether
 * it is on the air at a given moment. parse walks the buffer line by line, passes over a header in
 * the first line and hands the data lines to parseLine, which reads its fields with hhmm,
 * parseDays and date. A refused line goes into bad with its number and reason and reading goes on;
 * a NUL byte refuses the whole file. onAir relies on the encodings set here: minutes of the UTC
 * day, a mask with Monday in bit 0, and dates as mmdd with 0 for none.
 */
#include "ScheduleParser.h"

#include <QCoreApplication>
#include <QDate>
#include <QRegularExpression>

#include <cmath>

namespace {
// The index is also the bit number in the day mask, the same numbering onAir gets from dayOfWeek()
// - 1, so the order of the names must not change.
int dayIndex(const QString &d) {
  static const char *names[] = {"mo", "tu", "we", "th", "fr", "sa", "su"};
  const QString l = d.toLower();
  for (int i = 0; i < 7; ++i) {
    if (l == QLatin1String(names[i]))
      return i;
  }
  return -1;
}

// Minutes since midnight: "1830" gives 18 * 60 + 30 = 1110. "2400" passes as 1440 so that a
// broadcast can end at midnight; "2401" is refused.
std::optional<int> hhmm(const QString &t) {
  if (t.size() != 4)
    return std::nullopt;
  bool ok = false;
  const int v = t.toInt(&ok);
  const int h = v / 100, m = v % 100;
  if (!ok || m > 59 || h > 24 || (h == 24 && m != 0))
    return std::nullopt;
  return h * 60 + m;
}

// "ddmm" to mmdd; 0 for empty.
std::optional<int> date(const QString &t) {
  const QString s = t.trimmed();
  if (s.isEmpty())
    return 0;
  bool ok = false;
  const int v = s.toInt(&ok);
  const int d = v / 100, m = v % 100;
  if (!ok || s.size() != 4 || !QDate(2000, m, d).isValid()) // 2000: 29 Feb is a day
    return std::nullopt;
  // Month first, so that plain integers compare in calendar order: "2803" becomes 328 and "2510"
  // becomes 1025.
  return m * 100 + d;
}
} // namespace

bool ScheduleEntry::onAir(const QDateTime &when) const {
  const QDateTime utc = when.toUTC();
  const int minute = utc.time().hour() * 60 + utc.time().minute();
  const int weekday = utc.date().dayOfWeek() - 1; // 0 Monday
  // A broadcast over midnight belongs to the day it started on.
  bool inTime;
  int day = weekday;
  if (endMin > startMin) {
    inTime = minute >= startMin && minute < endMin;
  } else {
    // Also taken when start and end are equal, where it matches at any minute. For 2300-0100 (1380
    // to 60), 00:30 on a Tuesday is minute 30, before the end, so Monday's bit is the one tested.
    inTime = minute >= startMin || minute < endMin;
    if (minute < endMin)
      day = (weekday + 6) % 7;
  }
  if (!inTime || !(days & (1u << day)) || seasonOver(utc.date()))
    return false;
  const int today = utc.date().month() * 100 + utc.date().day();
  if (startDate && stopDate) {
    // From 1025 to 328 the entry is off only from 329 to 1024: 601 lies after the stop and before
    // the start, while 1224 and 115 are inside.
    if (startDate <= stopDate ? (today < startDate || today > stopDate)
                              : (today < startDate && today > stopDate)) // over the new year
      return false;
  } else if (startDate && today < startDate) {
    return false;
  } else if (stopDate && today > stopDate) {
    return false;
  }
  return true;
}

namespace ScheduleParser {
namespace {
QString tr(const char *text, const char *disambiguation = nullptr, int n = -1) {
  return QCoreApplication::translate("ScheduleParser", text, disambiguation, n);
}
} // namespace

// EiBi's day lists: day names of two letters, one or several run together ("SaSu"), ranges
// that may run over the week's end ("We-Mo"), lists with commas ("Tu,Th"), or the digits 1
// (Monday) to 7, with or without blanks ("123 5 7"). Anything else ("irr", "1.Sa", "9Apr") is
// no day list.
std::optional<quint8> parseDays(const QString &text) {
  const QString t = text.trimmed();
  // An empty field means daily, so it sets all seven bits and is not reported as unknown.
  if (t.isEmpty())
    return quint8(0x7f);
  static const QRegularExpression digits(QStringLiteral("^[1-7][1-7 ]*$"));
  if (digits.match(t).hasMatch()) {
    // "123 5 7" sets bits 0, 1, 2, 4 and 6, which is 0x57.
    quint8 mask = 0;
    for (const QChar c : t) {
      if (c != QLatin1Char(' '))
        mask |= quint8(1u << (c.unicode() - '1'));
    }
    return mask;
  }
  // Day names one after another, without a separator: "SaSu", "MoWeFr".
  auto names = [](const QString &run) -> std::optional<quint8> {
    // An odd length cannot be cut into two-letter names, which already refuses "irr". The empty
    // part in "Mo,,We" fails here too and takes the whole list with it.
    if (run.isEmpty() || run.size() % 2 != 0)
      return std::nullopt;
    quint8 mask = 0;
    for (qsizetype i = 0; i < run.size(); i += 2) {
      const int d = dayIndex(run.mid(i, 2));
      if (d < 0)
        return std::nullopt;
      mask |= quint8(1u << d);
    }
    return mask;
  };
  quint8 mask = 0;
  for (const QString &part : t.split(QLatin1Char(','))) {
    const QStringList range = part.trimmed().split(QLatin1Char('-'));
    if (range.size() == 1) {
      const auto m = names(range[0]);
      if (!m)
        return std::nullopt;
      mask |= *m;
    } else if (range.size() == 2) {
      const int a = dayIndex(range[0]), b = dayIndex(range[1]);
      if (a < 0 || b < 0)
        return std::nullopt;
      // The end is tested after its bit is set, so it is included and "Mo-Mo" is one day. "Sa-Mo"
      // visits 5, 6 and 0 and gives 0x61.
      for (int d = a;; d = (d + 1) % 7) { // "Sa-Mo" runs over the week's end
        mask |= quint8(1u << d);
        if (d == b)
          break;
      }
    } else {
      return std::nullopt;
    }
  }
  return mask;
}

std::optional<ScheduleEntry> parseLine(const QString &line, QString *why) {
  const QStringList f = line.split(QLatin1Char(';'));
  // Fields up to the station are required. Later ones are read with value(), which gives an empty
  // string past the end, so a short line still yields an entry.
  if (f.size() < 5) {
    *why = tr("%1 Felder, erwartet 11").arg(f.size());
    return std::nullopt;
  }
  ScheduleEntry e;
  bool ok = false;
  e.khz = f[0].trimmed().toDouble(&ok);
  if (!ok || !std::isfinite(e.khz) || e.khz <= 0 || e.khz > 1e6) {
    *why = tr("„%1“ ist keine Frequenz").arg(f[0].left(20));
    return std::nullopt;
  }
  const QStringList times = f[1].trimmed().split(QLatin1Char('-'));
  // -1 stands for a time that could not be read. A start of 1440 is refused below, because
  // midnight as a start is written 0000.
  const int from = times.size() == 2 ? hhmm(times[0]).value_or(-1) : -1;
  const int to = times.size() == 2 ? hhmm(times[1]).value_or(-1) : -1;
  if (from < 0 || to < 0 || from == 1440) {
    *why = tr("„%1“ ist keine Sendezeit HHMM-HHMM").arg(f[1].left(20));
    return std::nullopt;
  }
  e.startMin = from;
  e.endMin = to;
  // Midnight becomes 0 to 1440 and takes onAir's plain branch. 1200-1200 stays 720 to 720 and
  // takes the wrapping branch, where minutes before 720 count towards the previous day.
  if (e.endMin == e.startMin)
    e.endMin = e.startMin == 0 ? 1440 : e.startMin; // "0000-0000" or "1200-1200": all day
  if (const auto d = parseDays(f[2])) {
    e.days = *d;
  } else {
    e.days = 0x7f;
    e.daysKnown = false; // "irr", "alt", "Ram", a date: kept, and said in the remarks
  }
  e.itu = f.value(3).trimmed();
  e.station = f.value(4).trimmed();
  e.language = f.value(5).trimmed();
  e.target = f.value(6).trimmed();
  e.remarks = f.value(7).trimmed();
  if (!e.daysKnown)
    e.remarks = (e.remarks + QLatin1Char(' ') + f[2].trimmed()).trimmed();
  // Text that is not a number gives 0 here and does not refuse the line, unlike a bad date below.
  e.persistence = f.value(8).trimmed().toInt();
  const auto start = date(f.value(9)), stop = date(f.value(10));
  if (!start || !stop) {
    *why = tr("Datum „%1“/„%2“ ist nicht ttmm").arg(f.value(9), f.value(10));
    return std::nullopt;
  }
  e.startDate = *start;
  e.stopDate = *stop;
  return e;
}

bool looksLikeSchedule(const QByteArray &head) {
  // EiBi's header, with or without its column widths ("kHz:75;Time(UTC):93;...").
  static const QRegularExpression header(
      QStringLiteral("^\\W*khz(:\\d+)?;time\\(utc\\)(:\\d+)?;days(:\\d+)?;itu(:\\d+)?;station"),
      QRegularExpression::CaseInsensitiveOption);
  // Latin-1 maps each byte to one character, so the cut at 512 bytes cannot split one.
  return header.match(QString::fromLatin1(head.left(512))).hasMatch();
}

Result parse(const QByteArray &bytes) {
  Result r;
  if (bytes.contains('\0')) {
    r.error = tr("Die Datei ist keine Textdatei (sie enthält Binärdaten).");
    return r;
  }
  // number counts blank lines and the header as well, so a reported line matches what an editor
  // shows; r.lines counts data lines only.
  qsizetype start = 0, number = 0;
  r.entries.reserve(size_t(bytes.count('\n')) + 1);
  QString why;
  int siteColumn = -1, powerColumn = -1;
  while (start < bytes.size()) {
    qsizetype end = bytes.indexOf('\n', start);
    if (end < 0)
      end = bytes.size();
    ++number;
    QByteArrayView raw(bytes.constData() + start, end - start);
    start = end + 1;
    if (raw.endsWith('\r'))
      raw.chop(1);
    if (raw.trimmed().isEmpty())
      continue;
    if (number == 1 && looksLikeSchedule(raw.toByteArray())) {
      // The header: other sources of the same shape may add a site and a power column.
      const QList<QByteArray> names = raw.toByteArray().split(';');
      // Columns 0 to 10 are the fixed ones parseLine reads, so the search starts after them.
      // Cutting at the colon drops a column width: "Site:120" is matched as "site".
      for (int i = 11; i < names.size(); ++i) {
        const QByteArray name = names[i].split(':').front().trimmed().toLower();
        if (name == "site" || name == "tx site" || name == "location" || name == "transmitter")
          siteColumn = i;
        else if (name == "power" || name == "kw" || name == "pwr")
          powerColumn = i;
      }
      continue;
    }
    ++r.lines;
    if (raw.size() > 4096) {
      r.bad.append({number, tr("Zeile länger als 4 KiB")});
      continue;
    }
    const QString line = QString::fromLatin1(raw); // EiBi writes Latin-1
    if (auto e = parseLine(line, &why)) {
      // A column that was found is at least 11. If only one of the two was, the other index is
      // still -1 and value() gives an empty string for it.
      if (siteColumn > 0 || powerColumn > 0) {
        const QStringList f = line.split(QLatin1Char(';'));
        e->site = f.value(siteColumn).trimmed();
        e->power = f.value(powerColumn).trimmed();
      }
      r.entries.push_back(std::move(*e));
    } else
      r.bad.append({number, why});
  }
  return r;
}
} // namespace ScheduleParser
