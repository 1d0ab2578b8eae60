#pragma once

#include <QByteArrayView>
#include <QHostAddress>
#include <QObject>
#include <QPointer>

class QTcpSocket;

// The frames a page sends on its live channel, read as they pass. Every frame from a browser
// is masked; an unmasked one means the other end is no browser speaking the protocol, and the
// server is to close (the socket server in our Qt takes such frames as they are).
class ClientFrames {
public:
  // False from the first unmasked frame on.
  bool feed(QByteArrayView bytes);
  bool bad() const { return m_bad; }

private:
  QByteArray m_head;         // the frame's head as far as it has come
  quint64 m_payloadLeft = 0; // of the frame whose head was read
  bool m_bad = false;
};

// Where the server's frames to a page end, read as they pass (its handshake answer first):
// a frame of the program's own may go to the page only between two of them.
class ServerFrames {
public:
  void feed(QByteArrayView bytes);
  bool atBoundary() const { return m_answered && m_head.isEmpty() && m_payloadLeft == 0; }

private:
  bool m_answered = false; // the handshake's answer has passed
  QByteArray m_head;       // of the answer, then of a frame, as far as it has come
  quint64 m_payloadLeft = 0;
};

// Stands between a page's connection and the socket server: the page's bytes go on to the
// server over loopback once ClientFrames has seen them, the server's come back untouched.
// An unmasked frame ends both with the protocol-error close (1002). It goes when either side
// is closed, the page's side flushed first.
class FrameRelay : public QObject {
  Q_OBJECT
public:
  // Takes the page's socket over with its handshake request still unread (headLength bytes,
  // passed on unlooked at) and connects to the socket server's door on loopback.
  FrameRelay(QTcpSocket *page, qsizetype headLength, const QHostAddress &door, quint16 doorPort,
             QObject *parent);
  ~FrameRelay() override;

  // The loopback port the server sees this relay come from: how its channel is told apart.
  quint16 insidePort() const { return m_insidePort; }
  // Written to the page and not yet sent: a page that does not read is seen here.
  qint64 bytesToPage() const;
  // A whole frame of the program's own straight to the page (the receiver's sound: no
  // loopback hop for each packet), between two of the server's frames.
  void sendFrame(const QByteArray &frame);
  void abort();

private:
  void fromPage();
  void fromServer();
  void refuse();
  void end();

  QPointer<QTcpSocket> m_page;
  QTcpSocket *m_inside;
  quint16 m_insidePort = 0;
  qsizetype m_unlooked; // of the handshake, not frames
  ClientFrames m_frames;
  ServerFrames m_serverFrames;
  QList<QByteArray> m_waiting; // own frames held until the server's frame in passing ends
  bool m_ending = false;
};
