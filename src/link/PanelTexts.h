#pragma once

#include "LevelReading.h"
#include "ReceiverNames.h"
#include "StatusReply.h"

#include <QCoreApplication>
#include <QString>

#include <cmath>

// How the panel writes the receiver's numbers.
namespace PanelTexts {
// The level label: "OFF" before the first reading, "TX" from 126 dBµV, else the level.
inline QString levelLabel(const LevelMeter &m) {
  if (!m.anyReading)
    return QStringLiteral("OFF");
  return m.tx() ? QStringLiteral("TX") : QString::number(m.Feldstaerke_Wert);
}

// The S-unit at a level in dBµV (S9 = 34 dBµV into 50 Ω, 6 dB a unit): "S7", "S9+20".
inline QString sUnit(double dbuv) {
  constexpr double S9 = 34.0;
  if (dbuv >= S9 + 1)
    return QStringLiteral("S9+%1").arg(qRound(dbuv - S9));
  const int unit = 9 - int(std::ceil((S9 - dbuv) / 6.0 - 0.001));
  return unit < 1 ? QStringLiteral("< S1") : QStringLiteral("S%1").arg(unit);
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
// What the frequency display's digits mean: "25 1   00980.50" is mode 2, bandwidth 5, the
// receiver's status character 1, then the frequency, as `khz` writes it in the user's language
// ("980,50"); the display's own digits where none is given.
inline QString displayExplained(const StatusReply &r, const QString &khz = {}) {
  if (r.display.isEmpty())
    return QString();
  auto named = [](const std::optional<int> &digit, const QString &name) {
    return digit ? QStringLiteral("%1 = %2").arg(*digit).arg(name.isEmpty() ? QStringLiteral("?")
                                                                            : name)
                 : QStringLiteral("?");
  };
  return QCoreApplication::translate("PanelTexts",
                                     "Anzeige: Betriebsart %1, Bandbreite %2, Statuszeichen des "
                                     "Empfängers „%3“, Frequenz %4 kHz")
      .arg(named(r.modeDigit,
                 r.modeDigit ? ReceiverNames::modeDesignation(*r.modeDigit) : QString()),
           named(r.bandwidthDigit, r.bandwidthDigit
                                       ? ReceiverNames::bandwidthDesignation(*r.bandwidthDigit)
                                       : QString()),
           r.status, khz.isEmpty() ? r.display.mid(3).trimmed() : khz);
}
} // namespace PanelTexts
