#include "SimulatedPort.h"

#include <algorithm>
#include <utility>

SimulatedPort::SimulatedPort(QObject *parent) : EkdPort(parent) {
  m_clock.start();
  m_timer.setSingleShot(true);
  m_timer.setTimerType(Qt::PreciseTimer);
  connect(&m_timer, &QTimer::timeout, this, &SimulatedPort::deliverDue);
}

void SimulatedPort::setCts(bool held) {
  if (held == m_cts)
    return;
  m_cts = held;
  ctsChanged();
}

bool SimulatedPort::openDevice(QString *error) {
  if (!m_openFailure.isEmpty()) {
    *error = m_openFailure;
    return false;
  }
  m_pending.clear();
  return true;
}

void SimulatedPort::closeDevice() {
  m_pending.clear();
  m_timer.stop();
}

void SimulatedPort::writeDevice(const QByteArray &bytes) {
  m_lineLog += bytes;
  const qint64 now = m_clock.nsecsElapsed();
  for (char c : bytes) {
    m_lineFreeNs = std::max(now, m_lineFreeNs) + (m_realTime ? CharNs : 0);
    QByteArray answer = m_sim.receive(c);
    if (answer.isEmpty())
      continue;
    if (m_truncate >= 0) {
      answer.truncate(m_truncate);
      m_truncate = -1;
    }
    answer += std::exchange(m_pad, {});
    const qint64 due = m_lineFreeNs + (m_realTime ? CharNs * answer.size() : 0);
    m_pending.push_back({due, answer});
  }
  armTimer();
  Q_EMIT written(bytes);
}

void SimulatedPort::armTimer() {
  if (m_pending.empty())
    return;
  const qint64 waitNs = m_pending.front().dueNs - m_clock.nsecsElapsed();
  // Round up: early delivery would beat the line.
  const int ms = waitNs <= 0 ? 0 : static_cast<int>((waitNs + 999999) / 1000000);
  m_timer.start(ms);
}

void SimulatedPort::deliverDue() {
  const qint64 now = m_clock.nsecsElapsed();
  QByteArray ready;
  while (!m_pending.empty() && m_pending.front().dueNs <= now) {
    ready += m_pending.front().bytes;
    m_pending.pop_front();
  }
  if (!ready.isEmpty()) {
    Q_EMIT delivered(ready);
    bytesReceived(ready);
  }
  armTimer();
}
