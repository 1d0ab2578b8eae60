#pragma once

#include "Ekd500Simulator.h"

#include <QElapsedTimer>
#include <QObject>
#include <QString>
#include <QTimer>

#include <deque>
#include <functional>
#include <optional>

// How the host's side hands received characters over: a reply whole once its last character
// has arrived (a UART FIFO with a short burst), each character as it arrives (a plain UART),
// or in packets of `packetChars` every `packetMs` (a USB adapter with its latency timer).
struct Delivery {
  enum Kind { Whole, PerChar, Packets } kind = Whole;
  int packetChars = 4;
  int packetMs = 16;

  // "whole", "char" or "usb[:N[:MS]]"; nullopt for anything else.
  static std::optional<Delivery> parse(const QString &text);
  QString name() const;
};

// The simulated receiver at the far end of a 2400 baud 7E2 line: each character takes 11 bit
// times (about 4.6 ms) in either direction; replies reach the host as `Delivery` says.
class ReceiverLine : public QObject {
  Q_OBJECT
public:
  static constexpr qint64 CharNs = 11LL * 1000000000LL / 2400; // 4.583 ms

  explicit ReceiverLine(QObject *parent = nullptr);

  void setDelivery(const Delivery &d) { m_delivery = d; }
  const Delivery &delivery() const { return m_delivery; }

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
  qint64 m_lineFreeNs = 0;    // when the host's last character will have reached the receiver
  qint64 m_replyFreeNs = 0;   // when the receiver's last character will have reached the host
  qint64 m_lastPacketNs = -1; // when the adapter last handed a packet over
  Delivery m_delivery;
};
