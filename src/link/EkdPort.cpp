#include "EkdPort.h"

#include <QMetaObject>

EkdPort::EkdPort(QObject *parent) : QObject(parent) {}

EkdPort::~EkdPort() = default;

void EkdPort::setPortOpen(bool open) {
  if (open == m_open)
    return;
  if (open) {
    QString error;
    m_in.clear();
    if (!openDevice(&error)) {
      m_lastError = error.isEmpty() ? QStringLiteral("cannot open the port") : error;
      return;
    }
    m_lastError.clear();
    m_open = true;
  } else {
    m_open = false;
    closeDevice();
    m_in.clear();
  }
}

bool EkdPort::ctsHolding() const { return m_open && deviceCts(); }

void EkdPort::setRThreshold(int n) {
  m_threshold = n < 0 ? 0 : n;
  if (!m_in.isEmpty())
    scheduleReceiveCheck();
}

void EkdPort::discardInput() {
  if (m_open)
    m_in.clear();
}

void EkdPort::output(const QString &text) {
  if (!m_open || text.isEmpty())
    return;
  writeDevice(text.toLatin1());
}

QString EkdPort::input() {
  QString text = QString::fromLatin1(m_in);
  m_in.clear();
  return text;
}

void EkdPort::bytesReceived(const QByteArray &bytes) {
  if (!m_open)
    return;
  // Seven data bits: the top bit carries nothing. A NUL is how the device reports a character
  // with a parity error (INPCK without PARMRK); the panel wants "?" for those.
  for (char c : bytes) {
    if (m_in.size() >= ReceiveBufferSize)
      break; // overrun: further characters are lost, as on a full UART buffer
    const char ch = static_cast<char>(c & 0x7f);
    m_in.append(ch == '\0' ? '?' : ch);
  }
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
  Q_EMIT portLost(reason);
}
