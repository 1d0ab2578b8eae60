#pragma once

#include <QtGlobal>

// The receiver's eight filters by their digit: 150, 400, 750, 1750, 3100 and 6000 Hz, and the
// 3000 Hz sideband filters 3000+ (7) and 3000- (8). 0 for any other digit.
inline qint64 bandwidthHz(int digit) {
  constexpr qint64 widths[] = {150, 400, 750, 1750, 3100, 6000, 3000, 3000};
  return digit >= 1 && digit <= 8 ? widths[digit - 1] : 0;
}

#include <QString>

// The receiver's own designations, as its buttons show them, with what they mean: "A3 (AM)".
inline QString modeName(int digit) {
  static const char *names[] = {"A1 (CW, Telegrafie)",
                                "A3 (AM)",
                                "R3 (Einseitenband, reduzierter Träger)",
                                "J3 (SSB, unterdrückter Träger)",
                                "Br8 (zwei unabhängige Seitenbänder, reduzierter Träger)",
                                "B8 (zwei unabhängige Seitenbänder)",
                                "F0",
                                "F+"};
  return digit >= 1 && digit <= 8 ? QString::fromUtf8(names[digit - 1]) : QString();
}
inline QString bandwidthName(int digit) {
  static const char *names[] = {"150 Hz",
                                "400 Hz",
                                "750 Hz",
                                "1750 Hz",
                                "3100 Hz",
                                "6000 Hz",
                                "3000+ (oberes Seitenband)",
                                "3000- (unteres Seitenband)"};
  return digit >= 1 && digit <= 8 ? QString::fromUtf8(names[digit - 1]) : QString();
}
