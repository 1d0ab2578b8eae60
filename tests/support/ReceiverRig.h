#pragma once

#include "FakePort.h"
#include "Receiver.h"

#include <algorithm>

// A status reply as the receiver sends it for a frequency text (mode 2, bandwidth 5).
inline QByteArray statusReplyFor(const QString &freq) {
  QByteArray f = QString(freq).replace(QLatin1Char(','), QLatin1Char('.')).toLatin1();
  std::reverse(f.begin(), f.end());
  return "#" + f + "152\r";
}

// The receiver on a hand-driven port, with the pause replaced so that a test never waits on
// the clock.
struct ReceiverRig {
  Receiver receiver{std::make_unique<FakePort>()};
  FakePort &port = *static_cast<FakePort *>(receiver.port());
  ReceiverLink &link = receiver.link();

  ReceiverRig() {
    link.setPause([](double) {});
  }
  // Open the port and bring the cycle to "awaiting level" after one status reply at
  // 980,50 kHz, A3, 3100 Hz.
  void bringUp() {
    link.clickRs232();
    link.get_FRQ();
    sendAll();
    port.arriveNow("#05.08900152\r");
    sendAll();
    port.line.clear();
  }
  QString sendAll() {
    const auto before = port.line.size();
    for (int i = 0; i < 200 && link.pacerRunning(); ++i)
      link.Senden_Timer();
    return port.line.mid(before);
  }
};
