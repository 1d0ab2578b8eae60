/*
 * Derives a broadcasting season from a schedule file's name and works out the two Sundays that
 * bound it.
 */
#include "Season.h"

#include <QFileInfo>
#include <QRegularExpression>

namespace {
QDate lastSunday(int year, int month) {
  QDate d(year, month, QDate(year, month, 1).daysInMonth());
  // dayOfWeek() is 7 on a Sunday, so the remainder 0 keeps that day. 31 October 2026 is a
  // Saturday, 6, and gives 25 October.
  return d.addDays(-(d.dayOfWeek() % 7));
}
} // namespace

std::optional<Season> Season::ofFile(const QString &fileName) {
  static const QRegularExpression name(QStringLiteral("(?:^|[^A-Za-z])([AB])(\\d\\d)(?:\\D|$)"),
                                       QRegularExpression::CaseInsensitiveOption);
  const QString base = QFileInfo(fileName).completeBaseName();
  if (!base.startsWith(QLatin1String("sked"), Qt::CaseInsensitive))
    return std::nullopt;
  const auto m = name.match(base.mid(4));
  if (!m.hasMatch())
    return std::nullopt;
  const bool summer = m.captured(1).compare(QLatin1String("A"), Qt::CaseInsensitive) == 0;
  const int year = 2000 + m.captured(2).toInt();
  Season s;
  s.code = m.captured(1).toUpper() + m.captured(2);
  s.from = lastSunday(year, summer ? 3 : 10);
  // A winter season ends in the following year, hence year + 1.
  s.to = summer ? lastSunday(year, 10) : lastSunday(year + 1, 3);
  return s;
}

QString Season::describe() const {
  return tr("%1 (%2 bis %3)").arg(code, from.toString(Qt::ISODate), to.toString(Qt::ISODate));
}
