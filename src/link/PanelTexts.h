#pragma once

#include "LevelReading.h"

#include <QString>

// How the panel writes the receiver's numbers.
namespace PanelTexts {
// The level label: "OFF" before the first reading, "TX" from 126 dBµV, else the level.
inline QString levelLabel(const LevelMeter &m) {
  if (!m.anyReading)
    return QStringLiteral("OFF");
  return m.tx() ? QStringLiteral("TX") : QString::number(m.Feldstaerke_Wert);
}

// The caption of the frame around the level: the held maximum.
inline QString holdCaption(const LevelMeter &m) {
  switch (m.hold) {
  case LevelMeter::Hold::Held:
    return QString::number(m.held) + QStringLiteral(" dBµV Max");
  case LevelMeter::Hold::Cleared:
    return QStringLiteral("00 dBµV Max");
  case LevelMeter::Hold::None:
    break;
  }
  return QString();
}
} // namespace PanelTexts
