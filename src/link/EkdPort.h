#pragma once

#include <QByteArray>
#include <QObject>
#include <QString>
#include <QTimer>

// The receiver's serial line as the poll cycle sees it: open state, CTS, a receive threshold
// with a notification, discard, one-character output and "read everything waiting".
// Backends (real device, simulated receiver, test fake) only move bytes and report CTS;
// the threshold and notification rules live here once, so every backend behaves alike.
//
// A status reply is only handed over whole: a USB adapter delivers a reply in packets of a few
// characters, and a notification at the 10th character would show half of it. At thresholds of
// QuietFromThreshold and up the notification therefore also waits until the line has been quiet
// for the quiet time. The level reply (threshold 3, always 3 characters) is not held back.
class EkdPort : public QObject {
  Q_OBJECT
public:
  enum CommEvent { NoEvent = 0, EvReceive = 2, EvCts = 3 };
  static constexpr int ReceiveBufferSize = 1024;
  static constexpr int QuietFromThreshold = 10;
  // Longer than an adapter's packet gap (FTDI's default latency timer is 16 ms; CH340 and
  // PL2303 hand over sooner) plus a character time and the scheduling slack of a busy desktop.
  static constexpr int DefaultQuietMs = 40;

  explicit EkdPort(QObject *parent = nullptr);
  ~EkdPort() override;

  // Writing true opens, false closes; a failed open leaves it closed (see lastError()).
  void setPortOpen(bool open);
  bool portOpen() const { return m_open; }

  // False while closed.
  bool ctsHolding() const;

  void setRThreshold(int n);
  int rThreshold() const { return m_threshold; }

  // InBufferCount := 0. Does nothing on a closed port.
  void discardInput();
  int inBufferCount() const { return static_cast<int>(m_in.size()); }

  // Transmits text; ignored while closed.
  void output(const QString &text);

  // Every character waiting, removed from the buffer.
  QString input();

  // Kind of the notification being delivered; NoEvent outside one.
  int commEvent() const { return m_event; }

  // Why the last open failed or why the device went away; empty when all is well.
  QString lastError() const { return m_lastError; }

  // A name for captions and messages, e.g. "/dev/ttyS0" or "SIM".
  virtual QString portName() const = 0;

  // How long the line must be quiet before a status reply counts as whole; 0 hands it over
  // as soon as the threshold is reached.
  void setQuietMs(int ms) { m_quiet.setInterval(ms < 0 ? 0 : ms); }
  int quietMs() const { return m_quiet.interval(); }

Q_SIGNALS:
  void onComm();
  // The device went away while open; the port is already closed when this arrives.
  void portLost(const QString &reason);

protected:
  virtual bool openDevice(QString *error) = 0;
  virtual void closeDevice() = 0;
  virtual bool deviceCts() const = 0;
  virtual void writeDevice(const QByteArray &bytes) = 0;

  // Backends call these from their own event handlers.
  void bytesReceived(const QByteArray &bytes);
  void ctsChanged();
  void deviceLost(const QString &reason);
  // Hand-driven backends: deliver what is posted now, without the event loop.
  void deliverPostedNow();
  // Hand-driven backends: the quiet time has passed now.
  void quietNow();
  // Drops what the device itself still holds unread (bytes the system has received but not
  // yet handed over); the default has nothing of its own.
  virtual void discardDevice() {}

private:
  void scheduleReceiveCheck();
  void checkReceive();
  bool quietApplies() const { return m_quiet.interval() > 0 && m_threshold >= QuietFromThreshold; }
  void deliverCts();
  void notify(CommEvent kind);

  bool m_open = false;
  int m_threshold = 0;
  QByteArray m_in;
  int m_event = NoEvent;
  bool m_checkPosted = false;
  bool m_ctsPosted = false;
  QString m_lastError;
  QTimer m_quiet;
};
