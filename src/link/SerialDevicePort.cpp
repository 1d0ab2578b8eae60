#include "SerialDevicePort.h"

#include "WireTrace.h"

#ifdef Q_OS_UNIX
#include <termios.h>
#endif
#ifdef Q_OS_WIN
#include <windows.h>
#endif

namespace {
constexpr int ModemPollMs = 20;
}

SerialDevicePort::SerialDevicePort(Options options, QObject *parent)
    : EkdPort(parent), m_options(std::move(options)) {
  m_modemPoll.setInterval(ModemPollMs);
  connect(&m_modemPoll, &QTimer::timeout, this, &SerialDevicePort::pollModemLines);
  connect(&m_serial, &QSerialPort::readyRead, this, &SerialDevicePort::readAll);
  connect(&m_serial, &QSerialPort::errorOccurred, this, &SerialDevicePort::onError);
}

SerialDevicePort::~SerialDevicePort() {
  m_modemPoll.stop();
  m_serial.disconnect(this);
  m_serial.close();
}

QString SerialDevicePort::defaultDevice() {
#ifdef Q_OS_WIN
  return QStringLiteral("COM1");
#else
  return QStringLiteral("/dev/ttyS0");
#endif
}

bool SerialDevicePort::openDevice(QString *error) {
  m_serial.setPortName(m_options.device);
  if (!m_serial.open(QIODevice::ReadWrite)) {
    *error = openFailure();
    m_serial.clearError();
    return false;
  }
  applyLineSettings();

  m_ctsKnown = false;
  if (!m_options.assumeCts) {
    const auto lines = m_serial.pinoutSignals();
    if (m_serial.error() == QSerialPort::NoError) {
      m_ctsKnown = true;
      m_cts = lines.testFlag(QSerialPort::ClearToSendSignal);
    } else {
      reportOnce(
          QStringLiteral("%1 does not report CTS; treating CTS as held").arg(m_options.device));
      m_serial.clearError();
    }
  }
  if (m_ctsKnown)
    m_modemPoll.start();
  return true;
}

void SerialDevicePort::applyLineSettings() {
  struct Setting {
    bool ok;
    const char *what;
  };
  const Setting settings[] = {
      {m_serial.setBaudRate(QSerialPort::Baud2400), "2400 baud"},
      {m_serial.setDataBits(QSerialPort::Data7), "7 data bits"},
      {m_serial.setParity(QSerialPort::EvenParity), "even parity"},
      {m_serial.setStopBits(QSerialPort::TwoStop), "2 stop bits"},
      {m_serial.setFlowControl(QSerialPort::NoFlowControl), "no flow control"},
  };
  for (const auto &s : settings) {
    if (!s.ok)
      reportOnce(QStringLiteral("%1 refused %2: %3")
                     .arg(m_options.device, QString::fromLatin1(s.what), m_serial.errorString()));
  }
  m_serial.clearError();

  // Characters with a parity error must arrive as something we can show as "?".
#ifdef Q_OS_UNIX
  termios tio{};
  const int fd = static_cast<int>(m_serial.handle());
  if (fd >= 0 && tcgetattr(fd, &tio) == 0) {
    tio.c_iflag |= INPCK;              // check parity ...
    tio.c_iflag &= ~(IGNPAR | PARMRK); // ... and deliver a bad character as NUL
    tio.c_iflag &= ~ISTRIP;
    tcsetattr(fd, TCSANOW, &tio);
  }
#endif
#ifdef Q_OS_WIN
  DCB dcb{};
  dcb.DCBlength = sizeof(dcb);
  HANDLE h = m_serial.handle();
  if (h != INVALID_HANDLE_VALUE && GetCommState(h, &dcb)) {
    dcb.fErrorChar = TRUE;
    dcb.ErrorChar = '?';
    SetCommState(h, &dcb);
  }
#endif
}

// Says what to do, not only what failed: most first openings fail on permission.
QString SerialDevicePort::openFailure() const {
  QString text = QStringLiteral("%1: %2").arg(m_options.device, m_serial.errorString());
  switch (m_serial.error()) {
  case QSerialPort::PermissionError:
#ifdef Q_OS_LINUX
    text += QStringLiteral(" - no permission for the device: add yourself to the group that "
                           "owns it (usually dialout: sudo adduser $USER dialout), then log in "
                           "again");
#elif defined(Q_OS_WIN)
    text += QStringLiteral(" - the port is in use by another program");
#else
    text += QStringLiteral(" - no permission for the device");
#endif
    break;
  case QSerialPort::DeviceNotFoundError:
    text += QStringLiteral(" - no such device; ekd500 --list-ports shows the ports present");
    break;
  default:
    break;
  }
  return text;
}

void SerialDevicePort::discardDevice() {
  if (m_serial.isOpen())
    m_serial.clear(QSerialPort::Input);
}

void SerialDevicePort::closeDevice() {
  m_modemPoll.stop();
  m_serial.close();
  m_serial.clearError();
}

bool SerialDevicePort::deviceCts() const { return m_ctsKnown ? m_cts : true; }

void SerialDevicePort::writeDevice(const QByteArray &bytes) { m_serial.write(bytes); }

void SerialDevicePort::readAll() {
  const QByteArray bytes = m_serial.readAll();
  if (!bytes.isEmpty())
    bytesReceived(bytes);
}

void SerialDevicePort::pollModemLines() {
  if (!m_serial.isOpen())
    return;
  const auto lines = m_serial.pinoutSignals();
  if (m_serial.error() != QSerialPort::NoError)
    return; // errorOccurred has handled it
  const bool cts = lines.testFlag(QSerialPort::ClearToSendSignal);
  if (cts != m_cts) {
    m_cts = cts;
    ctsChanged();
  }
}

void SerialDevicePort::onError(QSerialPort::SerialPortError error) {
  switch (error) {
  case QSerialPort::NoError:
    return;
  case QSerialPort::ResourceError:
  case QSerialPort::ReadError:
  case QSerialPort::PermissionError:
  case QSerialPort::DeviceNotFoundError:
    // Qt 6.4 reports a hang-up as an endless run of ReadError: the port is gone; close once.
    if (portOpen() && !m_lostPending) {
      m_lostPending = true;
      const QString reason = QStringLiteral("%1: %2").arg(m_options.device, m_serial.errorString());
      qCWarning(lcPort, "%s - port closed", qPrintable(reason));
      QMetaObject::invokeMethod(
          this,
          [this, reason] {
            m_lostPending = false;
            deviceLost(reason);
          },
          Qt::QueuedConnection);
    }
    m_modemPoll.stop();
    break;
  default:
    break;
  }
}

void SerialDevicePort::reportOnce(const QString &message) {
  if (m_reported.contains(message))
    return;
  m_reported << message;
  qCWarning(lcPort, "%s", qPrintable(message));
}
