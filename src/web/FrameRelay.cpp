#include "FrameRelay.h"

#if defined(Q_OS_LINUX)
#include <linux/sockios.h>
#include <sys/ioctl.h>
#elif defined(Q_OS_MACOS)
#include <sys/socket.h>
#endif

#include <QTcpSocket>
#include <QTimer>

#include <array>
#include <utility>

namespace {
constexpr quint8 MaskBit = 0x80;
constexpr quint8 Length16 = 126;
constexpr quint8 Length64 = 127;
constexpr int MaskKeyBytes = 4;
// A close frame, unmasked as a server's are: code 1002, protocol error.
constexpr std::array<char, 4> ProtocolErrorClose{char(0x88), 0x02, 0x03, char(0xEA)};
constexpr int FlushMs = 5000; // for the page to take what is left before it is cut off

// Closes after what is still to write, on its own: the relay may go before that is done.
void letGo(QTcpSocket *s) {
  s->setParent(nullptr);
  QObject::disconnect(s, nullptr, nullptr, nullptr);
  QObject::connect(s, &QTcpSocket::disconnected, s, &QObject::deleteLater);
  QTimer::singleShot(FlushMs, s, [s] {
    s->abort();
    s->deleteLater();
  });
  s->disconnectFromHost();
  if (s->state() == QAbstractSocket::UnconnectedState)
    s->deleteLater();
}
} // namespace

namespace {
// A frame's head as far as it has come: its size once whole (and the payload's length), else 0.
int wholeHead(const QByteArray &head, quint64 *payload) {
  if (head.size() < 2)
    return 0;
  const auto second = quint8(head[1]);
  const quint8 shortLength = second & 0x7f;
  const int lengthBytes = shortLength == Length16 ? 2 : shortLength == Length64 ? 8 : 0;
  const int size = 2 + lengthBytes + ((second & MaskBit) ? MaskKeyBytes : 0);
  if (head.size() < size)
    return 0;
  quint64 length = shortLength;
  if (lengthBytes > 0) {
    length = 0;
    for (int k = 0; k < lengthBytes; ++k)
      length = (length << 8) | quint8(head[2 + k]);
  }
  *payload = length;
  return size;
}
} // namespace

bool ClientFrames::feed(QByteArrayView bytes) {
  qsizetype i = 0;
  while (!m_bad && i < bytes.size()) {
    if (m_payloadLeft > 0) {
      const auto n = qsizetype(qMin<quint64>(m_payloadLeft, quint64(bytes.size() - i)));
      m_payloadLeft -= quint64(n);
      i += n;
      continue;
    }
    m_head.append(bytes[i++]);
    if (m_head.size() == 2 && !(quint8(m_head[1]) & MaskBit)) {
      m_bad = true;
      break;
    }
    if (wholeHead(m_head, &m_payloadLeft))
      m_head.clear();
  }
  return !m_bad;
}

void ServerFrames::feed(QByteArrayView bytes) {
  qsizetype i = 0;
  while (!m_answered && i < bytes.size()) {
    m_head.append(bytes[i++]);
    if (m_head.endsWith("\r\n\r\n")) {
      m_answered = true;
      m_head.clear();
    } else if (m_head.size() > 8192) {
      m_head.remove(0, m_head.size() - 3); // only its end is looked for
    }
  }
  while (i < bytes.size()) {
    if (m_payloadLeft > 0) {
      const auto n = qsizetype(qMin<quint64>(m_payloadLeft, quint64(bytes.size() - i)));
      m_payloadLeft -= quint64(n);
      i += n;
      continue;
    }
    m_head.append(bytes[i++]);
    if (wholeHead(m_head, &m_payloadLeft))
      m_head.clear();
  }
}

FrameRelay::FrameRelay(QTcpSocket *page, qsizetype headLength, const QHostAddress &door,
                       quint16 doorPort, QObject *parent)
    : QObject(parent), m_page(page), m_inside(new QTcpSocket(this)), m_unlooked(headLength) {
  page->setParent(this);
  // Bound first, so that the port the server will see is known before it sees it.
  m_inside->bind(door, 0);
  m_insidePort = m_inside->localPort();
  m_inside->connectToHost(door, doorPort);
  connect(m_inside, &QTcpSocket::connected, this, &FrameRelay::fromPage);
  connect(m_inside, &QTcpSocket::readyRead, this, &FrameRelay::fromServer);
  connect(m_inside, &QTcpSocket::disconnected, this, &FrameRelay::end);
  connect(m_inside, &QTcpSocket::errorOccurred, this, &FrameRelay::end);
  connect(page, &QTcpSocket::readyRead, this, &FrameRelay::fromPage);
  connect(page, &QTcpSocket::disconnected, this, &FrameRelay::end);
}

FrameRelay::~FrameRelay() {
  m_ending = true;
  if (m_page)
    m_page->abort();
  m_inside->abort();
}

namespace {
// What the system still holds for the page (not sent, or sent and not acknowledged): on a slow
// link the kernel's send buffer, which grows to megabytes, is where a backlog hides.
qint64 heldBySystem(const QTcpSocket *s) {
  const qintptr fd = s->socketDescriptor();
  if (fd < 0)
    return 0;
  int held = 0;
#if defined(Q_OS_LINUX)
  if (ioctl(int(fd), SIOCOUTQ, &held) != 0)
    held = 0;
#elif defined(Q_OS_MACOS)
  socklen_t size = sizeof held;
  if (getsockopt(int(fd), SOL_SOCKET, SO_NWRITE, &held, &size) != 0)
    held = 0;
#endif
  return held;
}
} // namespace

qint64 FrameRelay::bytesToPage() const {
  qint64 waiting = 0;
  for (const QByteArray &f : m_waiting)
    waiting += f.size();
  return m_page ? m_page->bytesToWrite() + heldBySystem(m_page) + waiting : waiting;
}

void FrameRelay::abort() {
  m_ending = true;
  if (m_page)
    m_page->abort();
  m_inside->abort();
  deleteLater();
}

void FrameRelay::fromPage() {
  if (!m_page || m_inside->state() != QAbstractSocket::ConnectedState)
    return; // kept in the page's socket until the server's side is there
  QByteArray bytes = m_page->readAll();
  const qsizetype head = qMin(m_unlooked, bytes.size());
  m_unlooked -= head;
  if (!m_frames.feed(QByteArrayView(bytes).sliced(head))) {
    refuse();
    return;
  }
  m_inside->write(bytes);
}

void FrameRelay::fromServer() {
  if (!m_page)
    return;
  const QByteArray bytes = m_inside->readAll();
  m_page->write(bytes);
  m_serverFrames.feed(bytes);
  if (m_serverFrames.atBoundary()) {
    for (const QByteArray &frame : std::exchange(m_waiting, {}))
      m_page->write(frame);
  }
}

void FrameRelay::sendFrame(const QByteArray &frame) {
  if (!m_page || m_ending)
    return;
  if (m_serverFrames.atBoundary() && m_waiting.isEmpty() && m_inside->bytesAvailable() == 0) {
    m_page->write(frame);
    m_page->flush(); // now, not at the next turn of the event loop: one wake-up less a packet
  } else
    m_waiting.append(frame);
}

void FrameRelay::refuse() {
  m_ending = true; // the server's side, cut below, has nothing more for the page
  if (m_page) {
    m_page->write(ProtocolErrorClose.data(), ProtocolErrorClose.size());
    letGo(std::exchange(m_page, nullptr));
  }
  m_inside->abort();
  deleteLater();
}

void FrameRelay::end() {
  if (std::exchange(m_ending, true))
    return;
  if (m_inside->state() == QAbstractSocket::ConnectedState) {
    fromPage();
    m_inside->disconnectFromHost();
  }
  if (m_page) {
    if (m_page->state() == QAbstractSocket::ConnectedState)
      fromServer();
    letGo(std::exchange(m_page, nullptr));
  }
  deleteLater();
}
