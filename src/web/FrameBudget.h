#pragma once

#include <QtGlobal>

#include <algorithm>

// What a page may send, in frames of any kind (messages, pings, fragments, refused commands):
// a bucket that refills at `perSecond` and holds at most `burst`. A page's own and its
// network's are paid from together; a spent one pauses the reading until it has refilled.
class FrameBudget {
public:
  FrameBudget(double perSecond, double burst) : m_rate(perSecond), m_burst(burst), m_left(burst) {}

  // Pays for `frames` at `nowMs` (a clock that never goes back); false when that leaves the
  // bucket in debt.
  bool pay(int frames, qint64 nowMs) {
    refill(nowMs);
    m_left -= frames;
    return m_left >= 0;
  }
  // Until the bucket holds a frame again; 0 when it does.
  qint64 msUntilFree(qint64 nowMs) {
    refill(nowMs);
    return m_left >= 1 ? 0 : qint64((1 - m_left) * 1000.0 / m_rate) + 1;
  }
  // How deep in debt, in bursts: a page far past its allowance sends on regardless.
  double debtInBursts() const { return m_left < 0 ? -m_left / m_burst : 0; }

private:
  void refill(qint64 nowMs) {
    if (m_at >= 0)
      m_left = std::min(m_burst, m_left + double(nowMs - m_at) * m_rate / 1000.0);
    m_at = std::max(m_at, nowMs);
  }

  double m_rate, m_burst, m_left;
  qint64 m_at = -1;
};
