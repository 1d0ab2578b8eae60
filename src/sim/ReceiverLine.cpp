#include "ReceiverLine.h"

#include <algorithm>

ReceiverLine::ReceiverLine(QObject *parent) : QObject(parent) {
  m_clock.start();
  m_timer.setSingleShot(true);
  m_timer.setTimerType(Qt::PreciseTimer);
  connect(&m_timer, &QTimer::timeout, this, &ReceiverLine::deliverDue);
}

void ReceiverLine::fromHost(const QByteArray &bytes,
                            const std::function<void(QByteArray &)> &alter) {
  const qint64 now = m_clock.nsecsElapsed();
  for (char c : bytes) {
    m_lineFreeNs = std::max(now, m_lineFreeNs) + CharNs;
    QByteArray answer = m_sim.receive(static_cast<char>(c & 0x7f));
    if (answer.isEmpty())
      continue;
    if (alter)
      alter(answer);
    m_pending.push_back({m_lineFreeNs + CharNs * answer.size(), answer});
  }
  arm();
}

void ReceiverLine::clear() {
  m_pending.clear();
  m_timer.stop();
}

void ReceiverLine::arm() {
  if (m_pending.empty())
    return;
  const qint64 waitNs = m_pending.front().dueNs - m_clock.nsecsElapsed();
  // Round up: early delivery would beat the line.
  m_timer.start(waitNs <= 0 ? 0 : static_cast<int>((waitNs + 999999) / 1000000));
}

void ReceiverLine::deliverDue() {
  const qint64 now = m_clock.nsecsElapsed();
  QByteArray ready;
  while (!m_pending.empty() && m_pending.front().dueNs <= now) {
    ready += m_pending.front().bytes;
    m_pending.pop_front();
  }
  if (!ready.isEmpty())
    Q_EMIT replyArrived(ready);
  arm();
}
