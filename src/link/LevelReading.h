#pragma once

#include <QString>

// Reads a number as the receiver's level digits are read: blanks skipped, an optional leading
// sign, one "." as decimal point; stops at the first character that cannot continue the
// number. A text without any digit reads 0.
double readNumber(const QString &text);

// The level display with its held maximum, as a value: label text, bar value, the caption of
// the frame around the label (the held maximum) and the count of readings since it was set.
struct LevelMeter {
  static constexpr int BarMax = 126;

  QString label = QStringLiteral("OFF");
  QString holdCaption; // empty, "<level> dBµV Max" or "00 dBµV Max"
  double wert = 0;     // dBµV of the last reading
  int bar = 0;         // the level clamped to the bar's range
  int maxZaehler = 1;

  void reading(const QString &buffer);
  // A click on the level label: the next reading below TX clears the hold.
  void click() { maxZaehler = 201; }
};
