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

// Ticks the pacer until the text being sent is out; what went on the line.
inline QString sendAll(ReceiverLink &link, FakePort &port) {
  const auto before = port.line.size();
  for (int i = 0; i < 200 && link.Senden.isActive(); ++i)
    link.Senden_Timer();
  return port.line.mid(before);
}

// Opens the port and brings the cycle to "awaiting level" after one status reply at
// 980,50 kHz, A3, 3100 Hz.
inline void bringUp(ReceiverLink &link, FakePort &port) {
  link.clickRs232();
  link.get_FRQ();
  sendAll(link, port);
  port.arriveNow("#05.08900152\r");
  sendAll(link, port);
  port.line.clear();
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
  void bringUp() { ::bringUp(link, port); }
  QString sendAll() { return ::sendAll(link, port); }
};
