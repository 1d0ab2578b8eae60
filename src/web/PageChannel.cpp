#include "PageChannel.h"

#if defined(Q_OS_LINUX)
#include <linux/sockios.h>
#include <sys/ioctl.h>
#elif defined(Q_OS_MACOS)
#include <sys/socket.h>
#endif

#include <QCryptographicHash>
#include <QStringDecoder>
#include <QTcpSocket>
#include <QTimer>

namespace {
constexpr quint8 Fin = 0x80, Rsv = 0x70, MaskBit = 0x80;
enum Opcode : quint8 {
  Continuation = 0x0,
  TextFrame = 0x1,
  BinaryFrame = 0x2,
  CloseFrame = 0x8,
  PingFrame = 0x9,
  PongFrame = 0xA
};
constexpr int MaxControl = 125;
constexpr int FlushMs = 5000; // for the page to take the close before it is cut off

// RFC 6455 7.4: the codes a close frame may carry.
bool sendableCloseCode(quint16 code) {
  return (code >= 1000 && code <= 1003) || (code >= 1007 && code <= 1014) ||
         (code >= 3000 && code <= 4999);
}

bool validUtf8(const QByteArray &bytes) {
  QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
  // The decoder converts only when its result is turned into a QString, so this unused variable is
  // what gives hasError() something to tell. Stateless makes a character cut off at the end count
  // as an error too.
  [[maybe_unused]] const QString text = decoder(bytes);
  return !decoder.hasError();
}
} // namespace

void PageFrames::fail(std::vector<Event> &out, quint16 code) {
  m_ended = true;
  m_message.clear();
  out.push_back({Event::Error, {}, code});
}

std::vector<PageFrames::Event> PageFrames::feed(QByteArrayView bytes) {
  std::vector<Event> out;
  if (m_ended)
    return out;
  m_buffer.append(bytes);
  qsizetype at = 0;
  while (!m_ended && m_buffer.size() - at >= 2) {
    const auto first = quint8(m_buffer[at]), second = quint8(m_buffer[at + 1]);
    const quint8 opcode = first & 0x0f;
    const bool fin = first & Fin, control = opcode & 0x8;
    if ((first & Rsv) || !(second & MaskBit)) {
      fail(out, ProtocolError);
      break;
    }
    if (opcode != Continuation && opcode != TextFrame && opcode != BinaryFrame &&
        opcode != CloseFrame && opcode != PingFrame && opcode != PongFrame) {
      fail(out, ProtocolError);
      break;
    }
    const quint8 shortLength = second & 0x7f;
    if (control && (!fin || shortLength > MaxControl)) {
      fail(out, ProtocolError);
      break;
    }
    const int lengthBytes = shortLength == 126 ? 2 : shortLength == 127 ? 8 : 0;
    const qsizetype head = 2 + lengthBytes + 4;
    if (m_buffer.size() - at < head)
      break;
    quint64 length = shortLength;
    if (lengthBytes) {
      length = 0;
      for (int k = 0; k < lengthBytes; ++k)
        length = (length << 8) | quint8(m_buffer[at + 2 + k]);
    }
    if (!control) {
      if (opcode == BinaryFrame) {
        fail(out, Unsupported); // the page speaks text only
        break;
      }
      if ((opcode == Continuation) != m_inMessage) {
        fail(out, ProtocolError);
        break;
      }
      // Refused by its head: a long one is never waited for, let alone kept.
      if (length > quint64(m_max) || quint64(m_message.size()) + length > quint64(m_max)) {
        fail(out, TooBig);
        break;
      }
    }
    if (quint64(m_buffer.size() - at - head) < length)
      break;
    const char *mask = m_buffer.constData() + at + head - 4;
    QByteArray payload = m_buffer.mid(at + head, qsizetype(length));
    for (qsizetype i = 0; i < payload.size(); ++i)
      payload[i] = char(payload[i] ^ mask[i % 4]);
    at += head + qsizetype(length);
    ++m_frames;
    switch (opcode) {
    case CloseFrame: {
      if (payload.size() == 1) {
        fail(out, ProtocolError);
        break;
      }
      const quint16 code =
          payload.size() >= 2 ? quint16((quint8(payload[0]) << 8) | quint8(payload[1])) : 1005;
      // A code no endpoint may send (1005, 1006, 1015, the reserved and the unassigned ones) is
      // the page's protocol error, not a code to echo; a reason that is no UTF-8 is bad data.
      if (payload.size() >= 2 && !sendableCloseCode(code)) {
        fail(out, ProtocolError);
        break;
      }
      if (!validUtf8(payload.mid(2))) {
        fail(out, NotUtf8);
        break;
      }
      m_ended = true;
      out.push_back({Event::Close, {}, code});
      break;
    }
    case PingFrame:
      out.push_back({Event::Ping, payload, 0});
      break;
    case PongFrame:
      out.push_back({Event::Pong, {}, 0});
      break;
    default:
      m_inMessage = true;
      m_message += payload;
      if (fin) {
        m_inMessage = false;
        if (!validUtf8(m_message)) {
          fail(out, NotUtf8);
          break;
        }
        out.push_back({Event::Text, std::exchange(m_message, {}), 0});
      }
    }
  }
  if (m_ended)
    m_buffer.clear();
  else
    m_buffer.remove(0, at);
  return out;
}

PageChannel::PageChannel(QTcpSocket *socket, qsizetype headLength, const QByteArray &key,
                         qsizetype maxMessage, QObject *parent)
    : QObject(parent), m_socket(socket), m_frames(maxMessage), m_unread(headLength) {
  socket->setParent(this);
#ifdef Q_OS_WIN
  // Windows tells no program what its send buffer holds, and grows it to megabytes for a slow
  // page: kept small, a backlog shows in what Qt holds, where it is counted.
  socket->setSocketOption(QAbstractSocket::SendBufferSizeSocketOption, 64 * 1024);
#endif
  socket->write("HTTP/1.1 101 Switching Protocols\r\nUpgrade: websocket\r\nConnection: Upgrade\r\n"
                "Sec-WebSocket-Accept: " +
                acceptKey(key) + "\r\n\r\n");
  connect(socket, &QTcpSocket::readyRead, this, &PageChannel::read);
  connect(socket, &QTcpSocket::disconnected, this, &PageChannel::gone);
  connect(socket, &QTcpSocket::errorOccurred, this, [this](QAbstractSocket::SocketError e) {
    if (e != QAbstractSocket::RemoteHostClosedError)
      gone();
  });
  read();
}

PageChannel::~PageChannel() {
  if (m_socket)
    m_socket->abort();
}

QByteArray PageChannel::acceptKey(const QByteArray &key) {
  return QCryptographicHash::hash(key + "258EAFA5-E914-47DA-95CA-C5AB0DC85B11",
                                  QCryptographicHash::Sha1)
      .toBase64();
}

QByteArray PageChannel::frame(quint8 opcode, QByteArrayView payload) {
  QByteArray f;
  // Ten bytes are the longest head: two, and eight of length. A payload of 300 bytes gets 126, 1,
  // 44 as its length, since 1 * 256 + 44 = 300.
  f.reserve(payload.size() + 10);
  f.append(char(Fin | opcode));
  const auto n = quint64(payload.size());
  if (n < 126) {
    f.append(char(n));
  } else if (n < 65536) {
    f.append(char(126));
    f.append(char(n >> 8));
    f.append(char(n & 0xff));
  } else {
    f.append(char(127));
    for (int shift = 56; shift >= 0; shift -= 8)
      f.append(char((n >> shift) & 0xff));
  }
  f.append(payload);
  return f;
}

QHostAddress PageChannel::peerAddress() const {
  return m_socket ? m_socket->peerAddress() : QHostAddress();
}

void PageChannel::setBudget(std::shared_ptr<FrameBudget> network, std::function<qint64()> clock) {
  m_network = std::move(network);
  m_clock = std::move(clock);
  if (m_socket) // what waits beyond this stays in the system's buffers: the page is held back
    m_socket->setReadBufferSize(16 * MaxReadPerTurn);
}

bool PageChannel::paid(int frames) {
  if (!m_clock || frames == 0)
    return true;
  const qint64 now = m_clock();
  const bool mine = m_own.pay(frames, now);
  const bool network = !m_network || m_network->pay(frames, now);
  if (mine && network)
    return true;
  if (!mine) {
    // Over its allowance again and again, or by a whole burst at once: no page does that.
    std::erase_if(m_overruns, [now](qint64 at) { return now - at > OverrunWindowMs; });
    m_overruns.push_back(now);
    if (int(m_overruns.size()) > MaxOverruns || m_own.debtInBursts() >= 1) {
      Q_EMIT flooded();
      close(1008, QStringLiteral("too many frames"));
      return false;
    }
  }
  const qint64 wait = std::max(m_own.msUntilFree(now), m_network ? m_network->msUntilFree(now) : 0);
  m_paused = true;
  QTimer::singleShot(int(std::clamp<qint64>(wait, 1, 10000)), this, [this] {
    m_paused = false;
    read();
  });
  return false;
}

void PageChannel::read() {
  if (!m_socket || m_paused)
    return;
  // A turn's worth at a time when paced: the rest waits for the next turn, or the budget.
  QByteArray bytes = m_clock ? m_socket->read(m_unread + MaxReadPerTurn) : m_socket->readAll();
  const qsizetype head = qMin(m_unread, bytes.size());
  m_unread -= head;
  const QPointer<PageChannel> alive(this);
  for (const PageFrames::Event &e : m_frames.feed(QByteArrayView(bytes).sliced(head))) {
    switch (e.kind) {
    case PageFrames::Event::Text:
      if (!m_closing)
        Q_EMIT textMessage(QString::fromUtf8(e.payload));
      break;
    case PageFrames::Event::Ping:
      // A page that pings and never reads is cut off, not answered into memory.
      if (bytesToPage() > MaxBacklog)
        abort();
      else if (!m_closing && m_socket)
        m_socket->write(frame(PongFrame, e.payload));
      break;
    case PageFrames::Event::Pong:
      break;
    case PageFrames::Event::Close:
      // Answered with the page's own code, then the connection ends.
      close(e.code == 1005 ? 0 : e.code, {});
      break;
    case PageFrames::Event::Error:
      close(e.code, {});
      break;
    }
    if (!alive)
      return;
  }
  if (!paid(m_frames.takeFrames()) || !m_socket)
    return;
  if (m_clock && m_socket->bytesAvailable() > 0) // more than a turn's worth: at the next turn
    QTimer::singleShot(0, this, &PageChannel::read);
}

void PageChannel::sendText(const QByteArray &utf8) {
  if (m_socket && !m_closing)
    m_socket->write(frame(TextFrame, utf8));
}

void PageChannel::sendBinary(const QByteArray &payload) {
  if (!m_socket || m_closing)
    return;
  m_socket->write(frame(BinaryFrame, payload));
  m_socket->flush(); // now, not at the next turn of the event loop: one wake-up less a packet
}

void PageChannel::close(quint16 code, const QString &reason) {
  if (!m_socket || std::exchange(m_closing, true))
    return;
  QByteArray payload;
  if (code) {
    payload.append(char(code >> 8));
    payload.append(char(code & 0xff));
    payload.append(reason.toUtf8().left(MaxControl - 2));
  }
  m_socket->write(frame(CloseFrame, payload));
  // disconnectFromHost() lets written bytes go out before it ends the connection, so the close
  // frame must be written first. The timer cuts off a page that does not read, and it dies with
  // this object.
  m_socket->disconnectFromHost();
  QTimer::singleShot(FlushMs, this, &PageChannel::abort);
}

void PageChannel::abort() {
  if (m_socket)
    m_socket->abort();
  gone();
}

// Reached from the socket's signals and directly from abort(), often from both, so m_gone lets
// only the first through. The deletion is put off because callers such as read() are still running
// in this object.
void PageChannel::gone() {
  if (std::exchange(m_gone, true))
    return;
  m_closing = true;
  Q_EMIT closed();
  deleteLater();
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

qint64 PageChannel::bytesToPage() const {
  return m_socket ? m_socket->bytesToWrite() + heldBySystem(m_socket) : 0;
}
