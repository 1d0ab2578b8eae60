#pragma once

#include "RigctlServer.h"

#include <QPointer>
#include <QTcpServer>

#include <vector>

class QTcpSocket;

// The network side of RigctlServer, on its own thread: accepts clients, answers their lines
// from the published state and hands set commands to the link's thread.
class RigctlService : public QObject {
  Q_OBJECT
public:
  RigctlService(Receiver *receiver, std::shared_ptr<const RigctlServer::Published> published);

  bool listen(const QHostAddress &address, quint16 port, QString *error);
  void close();
  quint16 port() const { return m_server->serverPort(); }

Q_SIGNALS:
  void clientsChanged(int count);

private:
  struct Client {
    QPointer<QTcpSocket> socket;
    QByteArray pending;
    bool discarding = false; // the rest of an over-long line is dropped
  };
  void accept();
  void readFrom(QTcpSocket *socket);
  void drop(QTcpSocket *socket);
  Client *find(QTcpSocket *socket);
  int clientCount() const { return int(m_clients.size()); }

  Receiver *m_receiver; // only as the receiver of queued commands
  std::shared_ptr<const RigctlServer::Published> m_published;
  QTcpServer *m_server; // a child, so it moves to the thread with us
  std::vector<Client> m_clients;
};
