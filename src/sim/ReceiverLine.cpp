#include "ReceiverLine.h"

#include <algorithm>

ReceiverLine::ReceiverLine(QObject *parent) : QObject(parent) {
  m_clock.start();
  m_timer.setSingleShot(true);
  m_timer.setTimerType(Qt::PreciseTimer);
  connect(&m_timer, &QTimer::timeout, this, &ReceiverLine::deliverDue);
}

std::optional<Delivery> Delivery::parse(const QString &text) {
  const QStringList parts = text.trimmed().toLower().split(QLatin1Char(':'));
  Delivery d;
  if (parts.size() == 1 && parts[0] == QLatin1String("whole"))
    return d;
  if (parts.size() == 1 && parts[0] == QLatin1String("char")) {
    d.kind = PerChar;
    return d;
  }
  if (parts[0] != QLatin1String("usb") || parts.size() > 3)
    return std::nullopt;
  d.kind = Packets;
  bool ok = true;
  if (parts.size() > 1)
    d.packetChars = parts[1].toInt(&ok);
  if (ok && parts.size() > 2)
    d.packetMs = parts[2].toInt(&ok);
  if (!ok || d.packetChars < 1 || d.packetChars > 4096 || d.packetMs < 0 || d.packetMs > 10000)
    return std::nullopt;
  return d;
}

QString Delivery::name() const {
  switch (kind) {
  case Whole:
    return QStringLiteral("whole");
  case PerChar:
    return QStringLiteral("char");
  case Packets:
    return QStringLiteral("usb:%1:%2").arg(packetChars).arg(packetMs);
  }
  return {};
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
    // The receiver answers once the command is in and sends back to back.
    const qint64 start = std::max(m_lineFreeNs, m_replyFreeNs);
    m_replyFreeNs = start + CharNs * answer.size();
    switch (m_delivery.kind) {
    case Delivery::Whole:
      m_pending.push_back({m_replyFreeNs, answer});
      break;
    case Delivery::PerChar:
      for (qsizetype i = 0; i < answer.size(); ++i)
        m_pending.push_back({start + CharNs * (i + 1), answer.mid(i, 1)});
      break;
    case Delivery::Packets: {
      // A packet leaves the adapter once its last character is in, but never sooner than
      // one latency period after the packet before it.
      const qint64 gapNs = qint64(m_delivery.packetMs) * 1000000;
      for (qsizetype i = 0; i < answer.size(); i += m_delivery.packetChars) {
        const qsizetype n = std::min<qsizetype>(m_delivery.packetChars, answer.size() - i);
        qint64 due = start + CharNs * (i + n);
        if (m_lastPacketNs >= 0)
          due = std::max(due, m_lastPacketNs + gapNs);
        m_lastPacketNs = due;
        m_pending.push_back({due, answer.mid(i, n)});
      }
      break;
    }
    }
  }
  arm();
}

void ReceiverLine::clear() {
  m_pending.clear();
  m_timer.stop();
  m_replyFreeNs = 0;
  m_lastPacketNs = -1;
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
  // One piece per pass of the event loop, as the device would hand them over: a late timer
  // must not merge packets into one whole reply again.
  if (!m_pending.empty() && m_pending.front().dueNs <= now) {
    const QByteArray piece = m_pending.front().bytes;
    m_pending.pop_front();
    Q_EMIT replyArrived(piece);
  }
  arm();
}
