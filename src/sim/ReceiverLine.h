#pragma once

#include "Ekd500Simulator.h"

#include <QElapsedTimer>
#include <QObject>
#include <QTimer>

#include <deque>
#include <functional>

// The simulated receiver at the far end of a 2400 baud 7E2 line: each character takes 11 bit
// times (about 4.6 ms) in either direction, and a reply is handed over whole once its last
// character has arrived, as a UART FIFO hands over a short burst.
class ReceiverLine : public QObject {
  Q_OBJECT
public:
  static constexpr qint64 CharNs = 11LL * 1000000000LL / 2400; // 4.583 ms

  explicit ReceiverLine(QObject *parent = nullptr);

  Ekd500Simulator &receiver() { return m_sim; }
  // Characters leave the host; `alter` may change a reply before it is sent back.
  void fromHost(const QByteArray &bytes, const std::function<void(QByteArray &)> &alter = {});
  // Replies on their way are lost (the line was closed).
  void clear();

Q_SIGNALS:
  void replyArrived(const QByteArray &bytes);

private:
  struct Pending {
    qint64 dueNs;
    QByteArray bytes;
  };
  void deliverDue();
  void arm();

  Ekd500Simulator m_sim;
  QElapsedTimer m_clock;
  QTimer m_timer;
  std::deque<Pending> m_pending;
  qint64 m_lineFreeNs = 0; // when the host's last character will have reached the receiver
};
