#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QHostAddress>
#include <QObject>
#include <QPointer>

#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include "FrameBudget.h"

class QTcpSocket;

// A page's frames read from its bytes as they come, in whatever pieces: whole messages out,
// control frames answered by the channel, anything a browser would not send refused with the
// close code the standard gives it. Every frame from a browser is masked; an unmasked one means
// the other end is no browser speaking the protocol.
class PageFrames {
public:
  struct Event {
    enum Kind { Text, Ping, Pong, Close, Error } kind = Text;
    QByteArray payload; // Text: the message (valid UTF-8); Ping: to be echoed
    quint16 code = 0;   // Close: the page's code (1005 none); Error: the code to close with
  };
  // Close codes this side sends.
  static constexpr quint16 Normal = 1000, ProtocolError = 1002, Unsupported = 1003, NotUtf8 = 1007,
                           TooBig = 1009;

  explicit PageFrames(qsizetype maxMessage) : m_max(maxMessage) {}
  // The events the bytes complete; after an Error or a Close nothing more is read.
  std::vector<Event> feed(QByteArrayView bytes);
  bool ended() const { return m_ended; }
  // Whole frames read since last asked, of every kind: what the page's budget pays for.
  int takeFrames() { return std::exchange(m_frames, 0); }

private:
  void fail(std::vector<Event> &out, quint16 code);

  qsizetype m_max;
  QByteArray m_buffer;  // the frame not yet whole
  QByteArray m_message; // a text message's fragments so far
  bool m_inMessage = false;
  bool m_ended = false;
  int m_frames = 0;
};

// One page's live channel on its own connection (plain or TLS), in the program: the handshake
// answered, the page's frames read by PageFrames and its text messages handed on whole, the
// program's frames written straight to the socket. No second connection, no port of its own.
// It deletes itself once the connection is gone.
class PageChannel : public QObject {
  Q_OBJECT
public:
  // Written and not yet taken by the page: past this the page is cut off rather than kept in
  // memory (what the program sends, and the answers to the page's pings alike).
  static constexpr qint64 MaxBacklog = 512 * 1024;

  // Takes the page's socket over, its handshake request (headLength bytes, still unread, with
  // the key `key`) already found good: answers it and reads the page's frames from then on.
  PageChannel(QTcpSocket *socket, qsizetype headLength, const QByteArray &key, qsizetype maxMessage,
              QObject *parent);
  ~PageChannel() override;

  QHostAddress peerAddress() const;
  void sendText(const QByteArray &utf8);
  void sendBinary(const QByteArray &payload);
  // The closing handshake: a close frame with `code` and `reason`, then the connection ends
  // once the page has taken it (or after a few seconds).
  void close(quint16 code, const QString &reason);
  void abort();
  // Written to the page and not yet taken by it, here and in the system's send buffer: a page
  // that does not read is seen here.
  qint64 bytesToPage() const;
  // What the page may send (see FrameBudget): its own allowance and its network's, shared with
  // the network's other channels, on a clock in milliseconds. Without them nothing is paced.
  static constexpr double FramesPerSecond = 60, FrameBurst = 240;
  static constexpr int MaxReadPerTurn = 4096; // bytes read at one turn of the event loop
  // A page that spends its own allowance this often in OverrunWindowMs, or a whole burst beyond
  // it at once, is closed (1008).
  static constexpr int MaxOverruns = 2;
  static constexpr qint64 OverrunWindowMs = 10000;
  void setBudget(std::shared_ptr<FrameBudget> network, std::function<qint64()> clock);
  // The answer to the key of a handshake request.
  static QByteArray acceptKey(const QByteArray &key);
  // A frame as a server sends it (unmasked, whole).
  static QByteArray frame(quint8 opcode, QByteArrayView payload);

Q_SIGNALS:
  void textMessage(const QString &text);
  // The connection is gone (closed by either side or cut); emitted once.
  void closed();
  // Closed for sending far past its allowance, again and again.
  void flooded();

private:
  void read();
  void gone();
  // Paid for what was read; false: reading waits until the budgets have refilled.
  bool paid(int frames);

  QPointer<QTcpSocket> m_socket;
  PageFrames m_frames;
  qsizetype m_unread; // of the handshake request
  bool m_closing = false;
  FrameBudget m_own{FramesPerSecond, FrameBurst};
  std::shared_ptr<FrameBudget> m_network;
  std::function<qint64()> m_clock;
  bool m_paused = false;
  std::vector<qint64> m_overruns; // when its own allowance was spent, in the window
  bool m_gone = false;
};
