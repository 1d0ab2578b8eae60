/*
 * Runs a QSerialPort as the device behind EkdPort. openDevice() opens it, sets the line format and
 * tests whether CTS can be read; if it can, a timer polls CTS and reports each change through
 * ctsChanged(). Received bytes go up through bytesReceived(), while a fatal error becomes one
 * queued deviceLost(). A refused opening is turned into advice for the operator by openFailure(),
 * which must run before the port's error is cleared.
 */
#include "SerialDevicePort.h"

#include "WireTrace.h"

#include <QDir>
#include <QFileInfo>
#include <QLockFile>

#ifdef Q_OS_UNIX
#include <termios.h>
#include <unistd.h>
#endif
#ifdef Q_OS_WIN
#include <windows.h>
#endif

namespace {
// QSerialPort has no signal for a change of CTS, so the line is polled; a change shorter than this
// may pass unseen.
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
  // Cut first, so that nothing the closing raises reaches a handler of an object being destroyed.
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

// On failure `error` is written without a check, so the caller must pass a valid pointer.
bool SerialDevicePort::openDevice(QString *error) {
  m_serial.setPortName(m_options.device);
  if (!m_serial.open(QIODevice::ReadWrite)) {
    *error = openFailure();
    // Only after openFailure() has read the error code and its text, which this resets.
    m_serial.clearError();
    return false;
  }
  applyLineSettings();

  // Found out anew at each opening, as setDevice() may have named another device. With assumeCts
  // it stays false, so deviceCts() answers true and nothing is polled.
  m_ctsKnown = false;
  if (!m_options.assumeCts) {
    const auto lines = m_serial.pinoutSignals();
    // pinoutSignals() returns only flags, so the error state alone tells a low CTS from one that
    // cannot be read.
    if (m_serial.error() == QSerialPort::NoError) {
      m_ctsKnown = true;
      m_cts = lines.testFlag(QSerialPort::ClearToSendSignal);
    } else {
      reportOnce(tr("%1 meldet kein CTS; CTS gilt als gesetzt").arg(m_options.device));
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
  // The five setters run here, in this order, while the array is filled; the loop only reports. A
  // refused setting is logged and the opening goes on.
  const Setting settings[] = {
      {m_serial.setBaudRate(QSerialPort::Baud2400), QT_TR_NOOP("2400 Baud")},
      {m_serial.setDataBits(QSerialPort::Data7), QT_TR_NOOP("7 Datenbits")},
      {m_serial.setParity(QSerialPort::EvenParity), QT_TR_NOOP("gerade Parität")},
      {m_serial.setStopBits(QSerialPort::TwoStop), QT_TR_NOOP("2 Stoppbits")},
      {m_serial.setFlowControl(QSerialPort::NoFlowControl), QT_TR_NOOP("keine Flusssteuerung")},
  };
  for (const auto &s : settings) {
    if (!s.ok)
      reportOnce(
          tr("%1 nimmt %2 nicht an: %3").arg(m_options.device, tr(s.what), m_serial.errorString()));
  }
  // Otherwise a refused setting would still stand as an error when openDevice() probes CTS, and
  // would pass for a missing CTS line.
  m_serial.clearError();

  // Characters with a parity error must arrive as something we can show as "?".
#ifdef Q_OS_UNIX
  termios tio{};
  const int fd = static_cast<int>(m_serial.handle());
  // The flags in force are read, changed and written back, so that what the setters chose stays.
  if (fd >= 0 && tcgetattr(fd, &tio) == 0) {
    tio.c_iflag |= INPCK;              // check parity ...
    tio.c_iflag &= ~(IGNPAR | PARMRK); // ... and deliver a bad character as NUL
    // With ISTRIP the eighth bit would be cut off: 0xC1 would arrive as 0x41, an "A".
    tio.c_iflag &= ~ISTRIP;
    tcsetattr(fd, TCSANOW, &tio);
  }
#endif
#ifdef Q_OS_WIN
  DCB dcb{};
  dcb.DCBlength = sizeof(dcb);
  HANDLE h = m_serial.handle();
  if (h != INVALID_HANDLE_VALUE && GetCommState(h, &dcb)) {
    // Here the driver is asked to put in the "?" itself, where the Unix branch asks for a NUL.
    dcb.fErrorChar = TRUE;
    dcb.ErrorChar = '?';
    SetCommState(h, &dcb);
  }
#endif
}

// Says what to do, not only what failed. Qt reports a port locked by another program as a
// permission error, so the cause is looked up before the advice is chosen.
QString SerialDevicePort::openFailure() const {
  const QString &device = m_options.device;
  const QString holder = holderOf(device);
  Cause cause = Cause::Other;
  switch (m_serial.error()) {
  case QSerialPort::DeviceNotFoundError:
    cause = Cause::Absent;
    break;
  case QSerialPort::PermissionError:
  case QSerialPort::OpenError:
  case QSerialPort::ResourceError:
    // The order decides: a missing path first, then a known holder, then the access rights. A COM
    // name is no file path, so it is exempt from the first test. An existing /dev/ttyS0 without a
    // known holder is NoPermission when access() refuses it, otherwise InUse.
    if (!QFileInfo::exists(device) && !device.startsWith(QLatin1String("COM")))
      cause = Cause::Absent;
    else if (!holder.isEmpty())
      cause = Cause::InUse;
#ifdef Q_OS_UNIX
    else if (::access(QFile::encodeName(device).constData(), R_OK | W_OK) != 0)
      cause = Cause::NoPermission;
    else
      cause = Cause::InUse; // locked, or opened exclusively, by a program we cannot name
#else
    else
      cause = Cause::InUse;
#endif
    break;
  default:
    break;
  }
  return describeFailure(device, cause, holder, m_serial.errorString());
}

// Works from its arguments alone; `holder` counts only for InUse and `systemText` only for Other.
QString SerialDevicePort::describeFailure(const QString &device, Cause cause, const QString &holder,
                                          const QString &systemText) {
  switch (cause) {
  case Cause::Absent:
    return tr("%1: kein solches Gerät – ekd500 --list-ports zeigt die vorhandenen Schnittstellen")
        .arg(device);
  case Cause::InUse:
    return holder.isEmpty()
               ? tr("%1 wird von einem anderen Programm benutzt – dieses schließen oder eine "
                    "andere Schnittstelle wählen")
                     .arg(device)
               : tr("%1 wird von %2 benutzt – dieses schließen oder eine andere Schnittstelle "
                    "wählen")
                     .arg(device, holder);
  case Cause::NoPermission:
#ifdef Q_OS_LINUX
    return tr("%1: keine Berechtigung für das Gerät – sich in die Gruppe eintragen, der es "
              "gehört (meist dialout: sudo adduser $USER dialout), dann neu anmelden")
        .arg(device);
#else
    return tr("%1: keine Berechtigung für das Gerät").arg(device);
#endif
  case Cause::Other:
    break;
  }
  return tr("%1 lässt sich nicht öffnen (%2)").arg(device, systemText);
}

// The lock file that QSerialPort (and most Unix serial programs) leave, in the folders QSerialPort
// looks in; then any process of ours that has the device open.
QString SerialDevicePort::holderOf(const QString &device) {
#ifdef Q_OS_UNIX
  // Builds the lock file's name: "/dev/ttyS0" gives "LCK..ttyS0", and "/dev/pts/3" gives
  // "LCK..pts_3".
  QString name = device;
  if (name.startsWith(QLatin1String("/dev/")))
    name.remove(0, 5);
  name.replace(QLatin1Char('/'), QLatin1Char('_'));
  for (const char *dir : {"/var/lock", "/etc/locks", "/var/spool/locks", "/var/spool/uucp", "/tmp",
                          "/var/tmp", "/var/lock/lockdev", "/run/lock"}) {
    const QString path = QLatin1String(dir) + QStringLiteral("/LCK..") + name;
    if (!QFileInfo::exists(path))
      continue;
    // Only asked for its contents, never locked: QLockFile removes the file on destruction only if
    // it holds the lock itself.
    QLockFile lock(path);
    qint64 pid = 0;
    QString host, app;
    if (lock.getLockInfo(&pid, &host, &app) && pid > 0)
      return app.isEmpty() ? tr("Prozess %1").arg(pid) : tr("Prozess %1 (%2)").arg(pid).arg(app);
    // Classic UUCP lock files hold the number alone.
    QFile f(path);
    if (f.open(QIODevice::ReadOnly)) {
      bool ok = false;
      // "      1234\n" is trimmed and gives 1234. Anything beside the number makes the conversion
      // fail, and the search goes on in the next folder.
      const qint64 number = f.read(64).trimmed().toLongLong(&ok);
      if (ok && number > 0)
        return tr("Prozess %1").arg(number);
    }
  }
#endif
#ifdef Q_OS_LINUX
  // Links are resolved, so that a device chosen by an alias still matches the path the /proc
  // entries point to. A device that does not exist gives an empty path, which must not be
  // compared.
  const QString target = QFileInfo(device).canonicalFilePath();
  if (target.isEmpty())
    return QString();
  const QStringList pids =
      QDir(QStringLiteral("/proc")).entryList(QDir::Dirs | QDir::NoDotAndDotDot);
  for (const QString &pid : pids) {
    bool numeric = false;
    pid.toLongLong(&numeric);
    if (!numeric)
      continue;
    const QDir fds(QStringLiteral("/proc/%1/fd").arg(pid));
    // QDir::System is needed because a link to a device node is not listed as a plain file. A
    // process whose folder we may not read yields an empty list and is passed over.
    for (const QFileInfo &fd :
         fds.entryInfoList(QDir::Files | QDir::System | QDir::NoDotAndDotDot)) {
      if (fd.symLinkTarget() == target) {
        // Process 812 with "minicom\n" in comm gives "Prozess 812 (minicom)"; if comm cannot be
        // read, the number stands alone.
        QFile comm(QStringLiteral("/proc/%1/comm").arg(pid));
        const QString app = comm.open(QIODevice::ReadOnly)
                                ? QString::fromLocal8Bit(comm.readAll()).trimmed()
                                : QString();
        return app.isEmpty() ? tr("Prozess %1").arg(pid) : tr("Prozess %1 (%2)").arg(pid, app);
      }
    }
  }
#endif
#ifdef Q_OS_WIN
  Q_UNUSED(device) // Windows names no holder of a COM port to a program that is refused it
#endif
  return QString();
}

void SerialDevicePort::discardDevice() {
  // Clearing a closed port would itself raise an error. Only input is dropped; bytes waiting to be
  // sent stay queued.
  if (m_serial.isOpen())
    m_serial.clear(QSerialPort::Input);
}

void SerialDevicePort::closeDevice() {
  m_modemPoll.stop();
  m_serial.close();
  m_serial.clearError();
}

// The state last polled, not a fresh reading. An unknown CTS counts as held, since otherwise a
// three-wire cable would look like a receiver that is never ready.
bool SerialDevicePort::deviceCts() const { return m_ctsKnown ? m_cts : true; }

void SerialDevicePort::writeDevice(const QByteArray &bytes) { m_serial.write(bytes); }

// A chunk ends wherever the device handed it over, not at the end of a reply.
void SerialDevicePort::readAll() {
  const QByteArray bytes = m_serial.readAll();
  if (!bytes.isEmpty())
    bytesReceived(bytes);
}

void SerialDevicePort::pollModemLines() {
  if (!m_serial.isOpen())
    return;
  const auto lines = m_serial.pinoutSignals();
  // A failed reading carries no flags and would otherwise look like CTS dropping.
  if (m_serial.error() != QSerialPort::NoError)
    return; // errorOccurred has handled it
  const bool cts = lines.testFlag(QSerialPort::ClearToSendSignal);
  if (cts != m_cts) {
    // Stored before the call, so that deviceCts() already gives the new state to whoever asks
    // during ctsChanged().
    m_cts = cts;
    ctsChanged();
  }
}

// The codes listed together mean the port is lost; others, such as an unsupported operation, leave
// it open.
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
      // Holds back further errors until the queued call below has run, so an endless run of them
      // gives one warning and one deviceLost().
      m_lostPending = true;
      const QString reason = tr("Die Verbindung über %1 ist abgerissen (%2)")
                                 .arg(m_options.device, m_serial.errorString());
      qCWarning(lcPort, "%s",
                qPrintable(tr("%1 – die Schnittstelle ist geschlossen.").arg(reason)));
      // Queued, so that the loss is handled after QSerialPort has returned from its own signal.
      // The reason is captured as text because the port's error may have changed by then.
      QMetaObject::invokeMethod(
          this,
          [this, reason] {
            m_lostPending = false;
            deviceLost(reason);
          },
          Qt::QueuedConnection);
    }
    // Also when no loss is announced: each further poll could raise the same error again.
    m_modemPoll.stop();
    break;
  default:
    break;
  }
}

// Remembers messages for the life of the object, across reopenings. The messages name the device,
// so another device gets its own warning.
void SerialDevicePort::reportOnce(const QString &message) {
  if (m_reported.contains(message))
    return;
  m_reported << message;
  qCWarning(lcPort, "%s", qPrintable(message));
}
