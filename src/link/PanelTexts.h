#pragma once

#include "LevelReading.h"
#include "ReceiverNames.h"
#include "StatusReply.h"

#include <QCoreApplication>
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
