#pragma once

#include "EkdPort.h"

#include <QSerialPort>
#include <QTimer>

// The real receiver on a serial device: 2400 baud, 7 data bits, even parity, 2 stop bits.
class SerialDevicePort : public EkdPort {
  Q_OBJECT
public:
  struct Options {
    QString device;
    // Three-wire cable (or a device without modem lines): CTS counts as held.
    bool assumeCts = false;
  };

  // Another device for the next opening (the port people choose from the RS-232 button).
  void setDevice(const QString &device) { m_options.device = device; }

  explicit SerialDevicePort(Options options, QObject *parent = nullptr);
  ~SerialDevicePort() override;

  QString portName() const override { return m_options.device; }
  static QString defaultDevice();

  // Why an opening failed, told apart for the operator: the device is absent, held by another
  // program (named when its lock file or /proc tells), or not ours to open.
  enum class Cause { Absent, InUse, NoPermission, Other };
  static QString describeFailure(const QString &device, Cause cause, const QString &holder,
                                 const QString &systemText);
  // "process 1234 (ekd500)" for the program holding the device, empty when it cannot be told.
  static QString holderOf(const QString &device);

protected:
  bool openDevice(QString *error) override;
  void closeDevice() override;
  bool deviceCts() const override;
  void writeDevice(const QByteArray &bytes) override;
  void discardDevice() override;

private:
  void readAll();
  void pollModemLines();
  void onError(QSerialPort::SerialPortError error);
  void applyLineSettings();
  void reportOnce(const QString &message);
  QString openFailure() const;

  Options m_options;
  QSerialPort m_serial;
  QTimer m_modemPoll;
  bool m_ctsKnown = false; // the device reports modem lines
  bool m_cts = false;
  bool m_lostPending = false;
  QStringList m_reported;
};
