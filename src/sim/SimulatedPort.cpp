/*
 * Passes bytes written to the port into the simulated line, whose replies come back later through
 * the event loop and end in bytesReceived.
 */
#include "SimulatedPort.h"

#include <utility>

SimulatedPort::SimulatedPort(QObject *parent) : EkdPort(parent) {
  connect(&m_line, &ReceiverLine::replyArrived, this, [this](const QByteArray &bytes) {
    Q_EMIT delivered(bytes);
    bytesReceived(bytes);
  });
}

void SimulatedPort::setCts(bool held) {
  if (held == m_cts)
    return;
  m_cts = held;
  ctsChanged();
}

bool SimulatedPort::openDevice(QString *) {
  m_line.clear();
  return true;
}

void SimulatedPort::closeDevice() { m_line.clear(); }

void SimulatedPort::writeDevice(const QByteArray &bytes) {
  m_lineLog += bytes;
  m_line.fromHost(bytes, [this](QByteArray &answer) {
    // Each fault is disarmed as it is used, so it hits one reply; cutting first keeps the padding
    // whole.
    if (m_truncate >= 0)
      answer.truncate(std::exchange(m_truncate, -1));
    answer += std::exchange(m_pad, {});
  });
  Q_EMIT written(bytes);
}
