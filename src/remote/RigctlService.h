#pragma once

#include "RigctlProtocol.h"
#include "RigctlServer.h"

#include <QElapsedTimer>
#include <QPointer>
#include <QTcpServer>
#include <QTimer>

#include <vector>

class QTcpSocket;
class RemoteSets;

// The network side of RigctlServer, on its own thread: accepts clients, answers their lines
// from the published state and hands sets to the receiver's thread.
//
// A client's lines are answered in order: while one of its sets waits for the receiver, its
// later lines wait too (so "F 7050000\nq\n" gets its RPRT before the close, and a client has at
// most one set in the queue). A silent client is closed after a while; when every place is
// taken, the one silent longest makes room for a newcomer.
class RigctlService : public QObject {
  Q_OBJECT
public:
  RigctlService(RemoteSets *sets, std::shared_ptr<const RigctlServer::Published> published);

  bool listen(const QHostAddress &address, quint16 port, QString *error);
  void close();
  quint16 port() const { return m_server->serverPort(); }
  void setSilence(qint64 roomAfterMs, qint64 closeAfterMs);

Q_SIGNALS:
  void clientsChanged(int count);

private:
  struct Client {
    QPointer<QTcpSocket> socket;
    QByteArray pending;
    bool discarding = false; // the rest of an over-long line is dropped
    QElapsedTimer lastHeard;
    quint64 waitingFor = 0; // the set this client waits on (0: none)
    bool holding = false;   // reading held while that set waits
    RigctlProtocol::Request waitingRequest;
    RigctlProtocol::Setting waitingSet;
  };
  void accept();
  void readFrom(QTcpSocket *socket);
  void answerLines(Client &c);
  void submit(Client &c, const RigctlProtocol::Request &request,
              const RigctlProtocol::Setting &set);
  void finish(QTcpSocket *socket, quint64 id, int error);
  void holdReading(Client &c);
  void resumeReading(Client &c);
  // A client that sent "q", stayed silent too long, or makes room: what was written still
  // leaves, then the connection closes.
  void release(QTcpSocket *socket);
  // A client that broke the rules (never reads): closed at once.
  void drop(QTcpSocket *socket);
  void forget(QTcpSocket *socket);
  void closeIdle();
  Client *find(QTcpSocket *socket);
  int clientCount() const { return int(m_clients.size()); }

  RemoteSets *m_sets; // on the receiver's thread: reached by queued calls only
  std::shared_ptr<const RigctlServer::Published> m_published;
  QTcpServer *m_server; // a child, so it moves to the thread with us
  QTimer m_idle;
  std::vector<Client> m_clients;
  quint64 m_nextSet = 0;
  qint64 m_roomAfterMs = RigctlServer::RoomAfterMs;
  qint64 m_closeAfterMs = RigctlServer::IdleMs;
  std::optional<qint64> m_setHz; // the last frequency a client set and the receiver confirmed
};
