#pragma once

#include <QtGlobal>

// The receiver's eight filters by their digit: 150, 400, 750, 1750, 3100 and 6000 Hz, and the
// 3000 Hz sideband filters 3000+ (7) and 3000- (8). 0 for any other digit.
inline qint64 bandwidthHz(int digit) {
  constexpr qint64 widths[] = {150, 400, 750, 1750, 3100, 6000, 3000, 3000};
  return digit >= 1 && digit <= 8 ? widths[digit - 1] : 0;
}

#include <QCoreApplication>
#include <QString>

// The receiver's own designations, as its buttons show them, with what they mean in the user's
// language: "A3 (AM)". The designation comes first, before " (".
inline QString modeName(int digit) {
  static const char *names[] = {
      QT_TRANSLATE_NOOP("Receiver", "A1 (CW, Telegrafie)"),
      QT_TRANSLATE_NOOP("Receiver", "A3 (AM)"),
      QT_TRANSLATE_NOOP("Receiver", "R3 (Einseitenband, reduzierter Träger)"),
      QT_TRANSLATE_NOOP("Receiver", "J3 (SSB, unterdrückter Träger)"),
      QT_TRANSLATE_NOOP("Receiver", "Br8 (zwei unabhängige Seitenbänder, reduzierter Träger)"),
      QT_TRANSLATE_NOOP("Receiver", "B8 (zwei unabhängige Seitenbänder)"),
      "F0",
      "F+"};
  return digit >= 1 && digit <= 8 ? QCoreApplication::translate("Receiver", names[digit - 1])
                                  : QString();
}
inline QString bandwidthName(int digit) {
  static const char *names[] = {"150 Hz",
                                "400 Hz",
                                "750 Hz",
                                "1750 Hz",
                                "3100 Hz",
                                "6000 Hz",
                                QT_TRANSLATE_NOOP("Receiver", "3000+ (oberes Seitenband)"),
                                QT_TRANSLATE_NOOP("Receiver", "3000- (unteres Seitenband)")};
  return digit >= 1 && digit <= 8 ? QCoreApplication::translate("Receiver", names[digit - 1])
                                  : QString();
}
