#pragma once

#include "EkdPort.h"

// A port driven by hand: the test decides what arrives, when CTS changes and whether opening
// works, and reads what went out on the line.
class FakePort : public EkdPort {
  Q_OBJECT
public:
  // Replies are handed over as soon as the threshold is reached unless a test sets a quiet
  // time and drives it with quiet().
  explicit FakePort(QObject *parent = nullptr) : EkdPort(parent) { setQuietMs(0); }

  // As the receiver's usual port is called on the system the panel was made for.
  QString portName() const override { return QStringLiteral("COM1"); }

  // Bytes arrive; the notification is posted as on a real port.
  void arrive(const QByteArray &bytes) { bytesReceived(bytes); }
  // Bytes arrive and their notification is delivered before this returns.
  void arriveNow(const QByteArray &bytes) {
    bytesReceived(bytes);
    deliverPostedNow();
  }
  void setCts(bool held, bool deliverNow = true) {
    m_cts = held;
    ctsChanged();
    if (deliverNow)
      deliverPostedNow();
  }
  // The quiet time has passed: a held status reply is handed over now.
  void quiet() { quietNow(); }
  void hangUp() { deviceLost(QStringLiteral("FAKE: gone")); }

  QString line; // everything written while open
  bool failOpen = false;
  int opens = 0;
  int deviceDiscards = 0;

protected:
  bool openDevice(QString *error) override {
    if (failOpen) {
      *error = QStringLiteral("FAKE: no such device");
      return false;
    }
    ++opens;
    return true;
  }
  void closeDevice() override {}
  void discardDevice() override { ++deviceDiscards; }
  bool deviceCts() const override { return m_cts; }
  void writeDevice(const QByteArray &bytes) override { line += QString::fromLatin1(bytes); }

private:
  bool m_cts = true;
};
