#pragma once

#include <QHostAddress>
#include <QObject>
#include <QPointer>
#include <QTcpServer>

#include <vector>

class ReceiverLink;
class QTcpSocket;

// The panel as a rigctld-compatible server: network clients read the receiver's state as the
// link last decoded it, and their set commands go into the same one-command queue as the
// panel's own buttons; the poll cycle stays the only writer to the line.
class RigctlServer : public QObject {
  Q_OBJECT
public:
  static constexpr quint16 DefaultPort = 4532;
  static constexpr int MaxClients = 32;
  static constexpr qint64 MaxPendingWrite = 64 * 1024; // a client that never reads is dropped

  explicit RigctlServer(ReceiverLink *link, QObject *parent = nullptr);
  ~RigctlServer() override;

  // Listens on the address (loopback unless one is given) and port; false with `error()`.
  bool listen(const QHostAddress &address, quint16 port);
  void close();
  bool isListening() const { return m_server.isListening(); }
  quint16 port() const { return m_server.serverPort(); }
  QString error() const { return m_error; }
  int clientCount() const { return int(m_clients.size()); }

  // "[ADDRESS:]PORT" as the command line takes it; false when it does not read.
  static bool parseListen(const QString &text, QHostAddress *address, quint16 *port);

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

  ReceiverLink *m_link;
  QTcpServer m_server;
  std::vector<Client> m_clients;
  QString m_error;
};
