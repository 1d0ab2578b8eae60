#pragma once

#include "LinkColour.h"

#include <QColor>

// The four button colours, set when the window loads.
inline const QColor Farbe_grau{224, 224, 224};
inline const QColor Farbe_gruen{0, 192, 0};
inline const QColor Farbe_hellgruen{192, 255, 192};
inline const QColor Farbe_rot{192, 0, 0};

// A lit key, the display and the level while the port is closed: the last known state, dimmed.
inline const QColor LastKnownGreen{0, 96, 0};
inline const QColor DisplayYellow{255, 255, 0}, LastKnownYellow{128, 128, 0};
inline const QColor LevelRed{255, 0, 0}, LastKnownRed{128, 0, 0};

// The RS-232 button's colour for the state of the line.
inline QColor linkColour(LinkColour c) {
  switch (c) {
  case LinkColour::Rot:
    return Farbe_rot;
  case LinkColour::Gruen:
    return Farbe_gruen;
  case LinkColour::Grau:
    return Farbe_grau;
  case LinkColour::Hellgruen:
    break;
  }
  return Farbe_hellgruen;
}
