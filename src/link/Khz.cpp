/*
 * Converts kHz frequencies between text and number; both writers round to two decimals and differ
 * only in the decimal mark.
 */
#include "Khz.h"

#include <QLocale>

#include <cmath>

bool Khz::inRange(double khz) { return std::isfinite(khz) && khz >= Min && khz <= Max; }

std::optional<double> Khz::read(const QString &text) {
  // "6190,00" becomes "6190.00", but "1.234,5" becomes "1.234.5" and is rejected.
  const QString t = text.trimmed().replace(QLatin1Char(','), QLatin1Char('.'));
  bool ok = false;
  const double v = QLocale::c().toDouble(t, &ok);
  if (!ok || !std::isfinite(v))
    return std::nullopt;
  return v;
}

QString Khz::listText(double khz) {
  return QString::number(khz, 'f', Decimals).replace(QLatin1Char('.'), QLatin1Char(','));
}

QString Khz::lineText(double khz) { return QString::number(khz, 'f', Decimals); }
