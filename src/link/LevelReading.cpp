/*
 * Parses the level digits of a receiver text and keeps the last level and its held maximum, with
 * Max_Zaehler deciding when that maximum expires.
 */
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

int LevelMeter::bar() const {
  return static_cast<int>(std::lround(std::clamp(Feldstaerke_Wert, 0.0, double(BarMax))));
}

void LevelMeter::reading(const QString &buffer) {
  ++Max_Zaehler;
  anyReading = true;
  // Two characters from index 1, doubled: "35" gives 70, and 63 is the first to reach BarMax.
  const double v = 2 * readNumber(buffer.mid(1, 2));
  Feldstaerke_Wert = v;
  if (v < BarMax) {
    if (v > heldDbuv()) {
      hold = Hold::Held;
      held = v;
      Max_Zaehler = 1;
    }
    // Counting from 1, the 100th reading in a row without a higher level makes 101 and drops the
    // maximum.
    if (Max_Zaehler > 100) {
      Max_Zaehler = 1;
      hold = Hold::Cleared;
      held = 0;
    }
  } else {
    // The next reading counts to 101, so one below BarMax either sets a new maximum or clears the
    // old one.
    Max_Zaehler = 100;
  }
}
