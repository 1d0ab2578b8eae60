#pragma once

#include "LinkColour.h"

#include <QColor>

// The four button colours, set when the window loads.
namespace Farbe {
inline const QColor grau{224, 224, 224};
inline const QColor gruen{0, 192, 0};
inline const QColor hellgruen{192, 255, 192};
inline const QColor rot{192, 0, 0};

inline QColor of(LinkColour c) {
  switch (c) {
  case LinkColour::Rot:
    return rot;
  case LinkColour::Gruen:
    return gruen;
  case LinkColour::Grau:
    return grau;
  case LinkColour::Hellgruen:
    break;
  }
  return hellgruen;
}
} // namespace Farbe
