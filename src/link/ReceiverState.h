#pragma once

#include "LevelReading.h"
#include "LinkColour.h"
#include "StatusReply.h"

#include <QtGlobal>

#include <optional>

// Everything the link knows of the receiver, as one value: the last status reply decoded, the
// level with its held maximum, and the state of the line. The link announces each change once
// (Receiver::changed) with what changed; the views turn it into words themselves.
struct ReceiverState {
  enum Change : unsigned {
    Status = 1u,    // a status reply was decoded
    Level = 2u,     // a level reply was decoded
    Line = 4u,      // the RS-232 button's colour, the port or CTS changed
    CtsRaised = 8u, // CTS came up: the station list may follow the receiver again
    Silence = 16u,  // the count of unanswered requests changed
    Any = 31u,
  };
  // After this many requests sent again by the dead-man timer without a reply, the receiver
  // counts as silent (nothing attached, switched off, wrong cable or settings).
  static constexpr int SilentAfter = 3;

  StatusReply status; // empty at first
  LevelMeter meter;   // level, held maximum
  LinkColour colour = LinkColour::Hellgruen;
  bool portOpen = false;
  bool ctsHolding = false;
  quint64 statusReplies = 0; // decoded since start
  quint64 levelReadings = 0;
  int unanswered = 0; // requests sent again by the dead-man timer since the last reply

  bool silent() const { return portOpen && unanswered >= SilentAfter; }

  // How the line stands, in the words of the rest of the program: closed; open without the
  // receiver's CTS; running; open, but a level request found no CTS (the receiver went silent).
  enum class LineState { Closed, NoCts, Running, Waiting };
  // The RS-232 button's colour in each state, 0xRRGGBB by LineState: the panel's and the page's.
  static constexpr unsigned LineRgb[4] = {0xc0ffc0, 0xc00000, 0x00c000, 0xe0e0e0};
  LineState line() const {
    switch (colour) {
    case LinkColour::Rot:
      return LineState::NoCts;
    case LinkColour::Gruen:
      return LineState::Running;
    case LinkColour::Grau:
      return LineState::Waiting;
    case LinkColour::Hellgruen:
      break;
    }
    return LineState::Closed;
  }
  // The reply's fields as the receiver sent them (the station list keeps them so).
  QString frequencyText() const { return status.RX_Frequenz; }
  QString modeText() const { return status.RX_MOD; }
  QString bandwidthText() const { return status.RX_BW; }

  std::optional<double> frequencyKhz() const { return status.khz; }
  // 1..8 while the reply names one of the receiver's modes or bandwidths.
  std::optional<int> mode() const { return inRange(status.modeDigit); }
  std::optional<int> bandwidth() const { return inRange(status.bandwidthDigit); }
  double levelDbuv() const { return meter.Feldstaerke_Wert; }
  double heldDbuv() const { return meter.heldDbuv(); }

private:
  static std::optional<int> inRange(std::optional<int> digit) {
    return digit && *digit <= 8 ? digit : std::nullopt;
  }
};
