#pragma once

#include <QString>

// Reads a number as the receiver's level digits are read: blanks skipped, an optional leading
// sign, one "." as decimal point; stops at the first character that cannot continue the
// number. A text without any digit reads 0.
double readNumber(const QString &text);

// The level display with its held maximum, as numbers: the last level, the hold and the count
// of readings since the hold was set or cleared. How they read on the panel ("OFF", "TX",
// "70 dBµV Max", "00 dBµV Max") is the panel's business.
struct LevelMeter {
  static constexpr int BarMax = 126;
  // The hold as the frame around the level shows it: nothing yet, a level, or cleared.
  enum class Hold { None, Held, Cleared };

  bool anyReading = false;     // the label shows "OFF" until the first reading
  double Feldstaerke_Wert = 0; // dBµV of the last reading
  Hold hold = Hold::None;
  double held = 0; // dBµV while hold is Held, else 0
  int Max_Zaehler = 1;

  void reading(const QString &buffer);
  // A click on the level label: the next reading below TX clears the hold.
  void click() { Max_Zaehler = 201; }

  // The last reading is at or above the bar's end: the label shows "TX".
  bool tx() const { return Feldstaerke_Wert >= BarMax; }
  // The level clamped to the bar's range.
  int bar() const;
  // The held maximum as a number: 0 when none is held (also after clearing).
  double heldDbuv() const { return hold == Hold::Held ? held : 0; }
};
