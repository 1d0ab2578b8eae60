#pragma once

#include "ReceiverState.h"

#include <QColor>

// The four button colours, set when the window loads: the RS-232 button's, which the page shows
// too.
inline QColor lineColour(ReceiverState::LineState s) {
  return QColor(QRgb(ReceiverState::LineRgb[int(s)]));
}
inline const QColor Farbe_grau = lineColour(ReceiverState::LineState::Waiting);
inline const QColor Farbe_gruen = lineColour(ReceiverState::LineState::Running);
inline const QColor Farbe_hellgruen = lineColour(ReceiverState::LineState::Closed);
inline const QColor Farbe_rot = lineColour(ReceiverState::LineState::NoCts);

// A lit key, the display and the level while the port is closed: the last known state, dimmed.
inline const QColor LastKnownGreen{0, 96, 0};
inline const QColor DisplayYellow{255, 255, 0}, LastKnownYellow{128, 128, 0};
inline const QColor LevelRed{255, 0, 0}, LastKnownRed{128, 0, 0};

// The RS-232 button's colour for the state of the line.
inline QColor linkColour(ReceiverState::LineState line) {
  switch (line) {
  case ReceiverState::LineState::NoCts:
    return Farbe_rot;
  case ReceiverState::LineState::Running:
    return Farbe_gruen;
  case ReceiverState::LineState::Waiting:
    return Farbe_grau;
  case ReceiverState::LineState::Closed:
    break;
  }
  return Farbe_hellgruen;
}
