#pragma once

#include "ReceiverLink.h"
#include "SimulatedPort.h"

#include <QElapsedTimer>

#include <cstdio>

// Where a poll cycle's time goes: level reply decoded -> "e" written (the pacer) -> reply
// delivered (the line) -> decoded. Counts cycles while `measuring`.
class PollCycleSplit {
public:
  // Readings a second the pacer and the line allow: 10 ms to the first character, then "e" out
  // and three characters back.
  static double bound() { return 1000.0 / (10.0 + 4.0 * double(SimulatedPort::CharNs) / 1e6); }

  PollCycleSplit(SimulatedPort &port, ReceiverLink &link) {
    m_clock.start();
    QObject::connect(&port, &SimulatedPort::written, [this] { m_write = m_clock.nsecsElapsed(); });
    QObject::connect(&port, &SimulatedPort::delivered,
                     [this] { m_delivered = m_clock.nsecsElapsed(); });
    QObject::connect(&link, &ReceiverLink::stateChanged,
                     [this](const ReceiverState &, unsigned what) {
                       if (what & ReceiverState::Level)
                         level();
                     });
  }

  bool measuring = false;
  int cycles() const { return m_cycles; }

  void print(const char *label) const {
    const double n = m_cycles > 0 ? double(m_cycles) : 1.0;
    std::printf("%s\trequest to first character %.2f ms, on the line and back %.2f ms, reply to "
                "decoded %.3f ms\n",
                label, m_toWrite / n / 1e6, m_onLine / n / 1e6, m_toDecode / n / 1e6);
  }

private:
  void level() {
    const qint64 now = m_clock.nsecsElapsed();
    if (measuring && m_level > 0 && m_write > m_level) {
      ++m_cycles;
      m_toWrite += double(m_write - m_level);
      m_onLine += double(m_delivered - m_write);
      m_toDecode += double(now - m_delivered);
    }
    m_level = now;
  }

  QElapsedTimer m_clock;
  qint64 m_level = 0, m_write = 0, m_delivered = 0;
  double m_toWrite = 0, m_onLine = 0, m_toDecode = 0;
  int m_cycles = 0;
};
