#pragma once

#include "EkdPort.h"
#include "ReceiverLine.h"

// The simulated receiver behind the port interface, with the timing of a 2400 baud 7E2 line:
// each character takes 11 bit times (about 4.6 ms) in either direction. A reply is handed over
// whole when its last character has arrived, as a UART FIFO hands over a short burst.
class SimulatedPort : public EkdPort {
  Q_OBJECT
public:
  static constexpr qint64 CharNs = ReceiverLine::CharNs;

  explicit SimulatedPort(QObject *parent = nullptr);

  QString portName() const override { return QStringLiteral("SIM"); }
  Ekd500Simulator &receiver() { return m_line.receiver(); }
  void setDelivery(const Delivery &d) { m_line.setDelivery(d); }

  void setCts(bool held);
  // The device goes away, as a pulled USB adapter does.
  void vanish() { deviceLost(QStringLiteral("SIM: device removed")); }
  // Extra bytes straight into the receive side, as line noise would bring them.
  void inject(const QByteArray &bytes) { bytesReceived(bytes); }

  // Faults on the receiver's next reply: cut it to `keep` characters, or append bytes to it.
  void truncateNextReply(int keep) { m_truncate = keep; }
  void padNextReply(const QByteArray &extra) { m_pad = extra; }

  QByteArray linelog() const { return m_lineLog; }

Q_SIGNALS:
  // Bytes left the host for the receiver (for measurements).
  void written(const QByteArray &bytes);
  // A reply reached the host.
  void delivered(const QByteArray &bytes);

protected:
  bool openDevice(QString *error) override;
  void closeDevice() override;
  bool deviceCts() const override { return m_cts; }
  void writeDevice(const QByteArray &bytes) override;

private:
  ReceiverLine m_line;
  bool m_cts = true;
  int m_truncate = -1;
  QByteArray m_pad;
  QByteArray m_lineLog;
};
