#pragma once

#include "LevelReading.h"
#include "LinkColour.h"
#include "StatusReply.h"

#include <QtGlobal>

#include <optional>

// Everything the link knows of the receiver, as one value: the last status reply decoded, the
// level display with its held maximum, and the state of the line. The link announces each
// change once (ReceiverLink::stateChanged) with what changed; the windows only render it.
struct ReceiverState {
  enum Change : unsigned {
    Status = 1u,    // a status reply was decoded
    Level = 2u,     // a level reply was decoded
    Line = 4u,      // the RS-232 button's colour, the port or CTS changed
    CtsRaised = 8u, // CTS came up: the station list may follow the receiver again
  };

  StatusReply status; // texts as the panel and the station list use them; empty at first
  LevelMeter meter;   // level label, bar, held maximum
  LinkColour colour = LinkColour::Hellgruen;
  bool portOpen = false;
  bool ctsHolding = false;
  quint64 statusReplies = 0; // decoded since start
  quint64 levelReadings = 0;

  // Typed views of the last status reply.
  std::optional<double> frequencyKhz() const { return status.khz; }
  // 1..8 while the reply names one of the receiver's modes or bandwidths.
  std::optional<int> mode() const { return digit(status.rxMod); }
  std::optional<int> bandwidth() const { return digit(status.rxBw); }
  double levelDbuv() const { return meter.wert; }

private:
  static std::optional<int> digit(const QString &text) {
    if (text.size() != 1 || text.at(0) < QLatin1Char('1') || text.at(0) > QLatin1Char('8'))
      return std::nullopt;
    return text.at(0).unicode() - '0';
  }
};
