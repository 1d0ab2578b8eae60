#include "EkdPort.h"

#include "WireTrace.h"

#include <QMetaObject>

EkdPort::EkdPort(QObject *parent) : QObject(parent) {
  m_quiet.setSingleShot(true);
  m_quiet.setTimerType(Qt::PreciseTimer);
  m_quiet.setInterval(DefaultQuietMs);
  connect(&m_quiet, &QTimer::timeout, this, &EkdPort::checkReceive);
}

EkdPort::~EkdPort() = default;

void EkdPort::setPortOpen(bool open) {
  if (open == m_open)
    return;
  if (open) {
    QString error;
    m_in.clear();
    if (!openDevice(&error)) {
      m_lastError = error.isEmpty() ? tr("Die Schnittstelle lässt sich nicht öffnen.") : error;
      return;
    }
    m_lastError.clear();
    m_open = true;
  } else {
    m_open = false;
    closeDevice();
    m_in.clear();
    m_quiet.stop();
  }
}

bool EkdPort::ctsHolding() const { return m_open && deviceCts(); }

void EkdPort::setRThreshold(int n) {
  m_threshold = n < 0 ? 0 : n;
  if (m_in.isEmpty())
    return;
  if (quietApplies() && !m_quiet.isActive())
    m_quiet.start(); // what waits may be the start of a reply: give it the quiet time
  else
    scheduleReceiveCheck();
}

void EkdPort::discardInput() {
  if (!m_open)
    return;
  discardDevice();
  m_in.clear();
  m_quiet.stop();
}

void EkdPort::output(const QString &text) {
  if (!m_open || text.isEmpty())
    return;
  const QByteArray bytes = text.toLatin1();
  qCDebug(lcWire, "%10.3f out %s", WireTrace::stampMs(), qPrintable(WireTrace::escaped(bytes)));
  writeDevice(bytes);
}

QString EkdPort::input() {
  if (lcWire().isDebugEnabled() && (m_event == EvReceive || !m_in.isEmpty()))
    qCDebug(lcWire, "%10.3f reply %s (threshold %d)", WireTrace::stampMs(),
            qPrintable(WireTrace::escaped(m_in)), m_threshold);
  QString text = QString::fromLatin1(m_in);
  m_in.clear();
  return text;
}

void EkdPort::bytesReceived(const QByteArray &bytes) {
  if (!m_open)
    return;
  qCDebug(lcWire, "%10.3f in  %s", WireTrace::stampMs(), qPrintable(WireTrace::escaped(bytes)));
  // Seven data bits: the top bit carries nothing. A NUL is how the device reports a character
  // with a parity error (INPCK without PARMRK); the panel wants "?" for those.
  for (char c : bytes) {
    if (m_in.size() >= ReceiveBufferSize)
      break; // overrun: further characters are lost, as on a full UART buffer
    const char ch = static_cast<char>(c & 0x7f);
    m_in.append(ch == '\0' ? '?' : ch);
  }
  if (quietApplies())
    m_quiet.start(); // the reply may go on: wait for the line to fall quiet
  else
    scheduleReceiveCheck();
}

// The notification is posted, never raised from inside the backend's own handler: QSerialPort
// does not re-emit readyRead while its slot runs, and the dispatcher may wait for events for
// 0.2 s. Posting also makes it arrive "like any window event".
void EkdPort::scheduleReceiveCheck() {
  if (m_checkPosted)
    return;
  m_checkPosted = true;
  QMetaObject::invokeMethod(this, &EkdPort::checkReceive, Qt::QueuedConnection);
}

void EkdPort::checkReceive() {
  m_checkPosted = false;
  if (!m_open || m_threshold < 1 || m_in.size() < m_threshold)
    return;
  if (quietApplies() && m_quiet.isActive())
    return; // its timeout looks again
  notify(EvReceive);
  // Bytes may have arrived while the handler ran (it may wait for events); look again.
  if (!m_in.isEmpty())
    scheduleReceiveCheck();
}

void EkdPort::ctsChanged() {
  if (m_ctsPosted)
    return; // one pending notification reports the newest state
  m_ctsPosted = true;
  QMetaObject::invokeMethod(this, &EkdPort::deliverCts, Qt::QueuedConnection);
}

void EkdPort::deliverCts() {
  if (!m_ctsPosted)
    return;
  m_ctsPosted = false;
  if (m_open)
    notify(EvCts);
}

void EkdPort::quietNow() {
  if (!m_quiet.isActive())
    return;
  m_quiet.stop();
  checkReceive();
}

void EkdPort::deliverPostedNow() {
  deliverCts();
  if (m_checkPosted)
    checkReceive();
}

void EkdPort::notify(CommEvent kind) {
  const int outer = m_event; // notifications nest inside a waiting handler
  m_event = kind;
  Q_EMIT onComm();
  m_event = outer;
}

void EkdPort::deviceLost(const QString &reason) {
  if (!m_open)
    return;
  m_lastError = reason;
  m_open = false;
  closeDevice();
  m_in.clear();
  m_quiet.stop();
  Q_EMIT portLost(reason);
}
