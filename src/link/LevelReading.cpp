#include "LevelReading.h"

#include <algorithm>
#include <cmath>

double readNumber(const QString &text) {
  double value = 0;
  double scale = 0; // 0 while before the decimal point
  bool negative = false;
  bool started = false;
  for (const QChar c : text) {
    if (c == QLatin1Char(' ') || c == QLatin1Char('\t'))
      continue;
    if (!started && (c == QLatin1Char('+') || c == QLatin1Char('-'))) {
      negative = c == QLatin1Char('-');
      started = true;
      continue;
    }
    if (c == QLatin1Char('.') && scale == 0) {
      scale = 0.1;
      started = true;
      continue;
    }
    if (c < QLatin1Char('0') || c > QLatin1Char('9'))
      break;
    started = true;
    const int d = c.unicode() - '0';
    if (scale == 0) {
      value = value * 10 + d;
    } else {
      value += d * scale;
      scale /= 10;
    }
  }
  return negative ? -value : value;
}

void LevelMeter::reading(const QString &buffer) {
  ++maxZaehler;
  const double v = 2 * readNumber(buffer.mid(1, 2));
  wert = v;
  bar = static_cast<int>(std::lround(std::clamp(v, 0.0, double(BarMax))));
  if (v < BarMax) {
    label = QString::number(v);
    const double held = holdCaption.isEmpty() ? 0 : readNumber(holdCaption);
    if (v > held) {
      holdCaption = label + QStringLiteral(" dBµV Max");
      maxZaehler = 1;
    }
    if (maxZaehler > 100) {
      maxZaehler = 1;
      holdCaption = QStringLiteral("00 dBµV Max");
    }
  } else {
    label = QStringLiteral("TX");
    maxZaehler = 100;
  }
}
