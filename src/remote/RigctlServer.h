#pragma once

#include "ReceiverState.h"

#include <QHostAddress>
#include <QMutex>
#include <QObject>
#include <QThread>

#include <memory>

class Receiver;
class RigctlService;

// The panel as a rigctld-compatible server: network clients read the receiver's state as the
// link last decoded it, and their set commands go into the same one-command queue as the
// panel's own buttons; the poll cycle stays the only writer to the line.
//
// The sockets live on a thread of their own. Served on the link's thread, eight busy clients
// held the pacer's timer back often enough to cost the poll cycle several percent of its rate;
// here the link's thread only publishes each state and takes the queued commands.
class RigctlServer : public QObject {
  Q_OBJECT
public:
  static constexpr quint16 DefaultPort = 4532;
  static constexpr int MaxClients = 32;
  static constexpr qint64 MaxPendingWrite = 64 * 1024; // a client that never reads is dropped
  // Lines a client sends while one of its sets waits are kept up to this much; a client that
  // sends more without waiting for its answers is dropped.
  static constexpr qint64 MaxPendingRead = 64 * 1024;
  // A client silent this long is closed; one silent RoomAfterMs makes room for a newcomer when
  // every place is taken (a client that asks now and then is never pushed out by a flood).
  static constexpr qint64 IdleMs = 5 * 60 * 1000;
  static constexpr qint64 RoomAfterMs = 10 * 1000;
  static constexpr int IdleCheckMs = 10 * 1000;
  // A set the receiver has not confirmed by then is answered "timed out": a lost reply is
  // resent by the dead-man timer within a second or two, so this is far beyond a slow line.
  static constexpr int SetTimeoutMs = 5000;

  explicit RigctlServer(Receiver *receiver, QObject *parent = nullptr);
  ~RigctlServer() override;

  // Listens on the address (loopback unless one is given) and port; false with `error()`.
  bool listen(const QHostAddress &address, quint16 port);
  void close();
  bool isListening() const { return m_listening; }
  quint16 port() const { return m_port; }
  QString error() const { return m_error; }
  int clientCount() const { return m_clients; }
  // Other limits of silence than the above (tests).
  void setSilence(qint64 roomAfterMs, qint64 closeAfterMs);

  // The receiver's state as the link last announced it, shared with the network thread.
  struct Published {
    mutable QMutex mutex;
    ReceiverState state;
    ReceiverState read() const {
      QMutexLocker lock(&mutex);
      return state;
    }
  };

Q_SIGNALS:
  void clientsChanged(int count);

private:
  QThread m_thread;
  std::shared_ptr<Published> m_published;
  RigctlService *m_service = nullptr; // lives on m_thread
  bool m_listening = false;
  quint16 m_port = 0;
  QString m_error;
  int m_clients = 0;
};
