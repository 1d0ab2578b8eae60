/*
 * Builds the command strings by plain concatenation, without checking digits or values. Numbers
 * pass through khz() and typed text through asTyped(), so that a decimal point reaches the line.
 */
#include "CommandSet.h"

#include "Khz.h"

namespace CommandSet {
namespace {
// The "e" closes a value of variable length: item "d" with "0.10" gives "D01d0.10eC01".
QString withValue(QChar item, const QString &value) {
  return QStringLiteral("D01") + item + value + QStringLiteral("eC01");
}
} // namespace

QString khz(double khz) { return Khz::lineText(khz); }

QString asTyped(const QString &value) {
  return QString(value).replace(QLatin1Char(','), QLatin1Char('.'));
}

QString mode(int digit) { return QStringLiteral("D01m%1C01").arg(digit); }
QString bandwidth(int digit) { return QStringLiteral("D01b%1C01").arg(digit); }
QString stepUp() { return QStringLiteral("D01+C01"); }
QString stepDown() { return QStringLiteral("D01-C01"); }
QString stepSize(double step) { return withValue(QLatin1Char('d'), khz(step)); }
QString frequency(const QString &value) { return withValue(QLatin1Char('f'), value); }
QString callChannel(const QString &channel) {
  return withValue(QLatin1Char('c'), asTyped(channel));
}
QString storeChannel(const QString &channel) {
  return withValue(QLatin1Char('s'), asTyped(channel));
}
QString agc(int code) { return withValue(QLatin1Char('g'), QString::number(code)); }

// Only the frequency is closed by an "e"; it must already be in line form, while mode and
// bandwidth are converted here.
QString tune(const QString &value, const QString &mode, const QString &bandwidth) {
  return QStringLiteral("D01f") + value + QStringLiteral("em") + asTyped(mode) +
         QStringLiteral("b") + asTyped(bandwidth) + QStringLiteral("C01");
}

// For 6190 kHz, mode 2 and bandwidth 5 this gives "D01f6190.00em2b5C01".
QString tune(double khzValue, int modeDigit, int bandwidthDigit) {
  return tune(khz(khzValue), QString::number(modeDigit), QString::number(bandwidthDigit));
}
} // namespace CommandSet
