#include "RigctlService.h"

#include "Receiver.h"
#include "RigctlProtocol.h"

#include <QTcpSocket>

RigctlService::RigctlService(Receiver *receiver,
                             std::shared_ptr<const RigctlServer::Published> published)
    : m_receiver(receiver), m_published(std::move(published)), m_server(new QTcpServer(this)) {
  connect(m_server, &QTcpServer::pendingConnectionAvailable, this, &RigctlService::accept);
}

bool RigctlService::listen(const QHostAddress &address, quint16 port, QString *error) {
  close();
  m_server->setMaxPendingConnections(RigctlServer::MaxClients);
  if (!m_server->listen(address, port)) {
    *error =
        QStringLiteral("%1:%2: %3").arg(address.toString()).arg(port).arg(m_server->errorString());
    return false;
  }
  error->clear();
  return true;
}

void RigctlService::close() {
  m_server->close();
  for (Client &c : m_clients) {
    if (c.socket) {
      c.socket->disconnect(this);
      c.socket->abort();
      c.socket->deleteLater();
    }
  }
  const bool had = !m_clients.empty();
  m_clients.clear();
  if (had)
    Q_EMIT clientsChanged(0);
}

RigctlService::Client *RigctlService::find(QTcpSocket *socket) {
  for (Client &c : m_clients) {
    if (c.socket == socket)
      return &c;
  }
  return nullptr;
}

void RigctlService::accept() {
  while (QTcpSocket *socket = m_server->nextPendingConnection()) {
    if (int(m_clients.size()) >= RigctlServer::MaxClients) {
      socket->abort(); // full: refused at once, nothing kept
      socket->deleteLater();
      continue;
    }
    m_clients.push_back({socket, {}, false});
    connect(socket, &QTcpSocket::readyRead, this, [this, socket] { readFrom(socket); });
    connect(socket, &QTcpSocket::disconnected, this, [this, socket] { drop(socket); });
    connect(socket, &QTcpSocket::bytesWritten, this, [this, socket] {
      if (socket->bytesToWrite() > RigctlServer::MaxPendingWrite)
        drop(socket);
    });
    Q_EMIT clientsChanged(clientCount());
  }
}

void RigctlService::drop(QTcpSocket *socket) {
  const auto before = m_clients.size();
  std::erase_if(m_clients, [socket](const Client &c) { return !c.socket || c.socket == socket; });
  socket->disconnect(this);
  socket->abort();
  socket->deleteLater();
  if (m_clients.size() != before)
    Q_EMIT clientsChanged(clientCount());
}

void RigctlService::readFrom(QTcpSocket *socket) {
  Client *c = find(socket);
  if (!c)
    return;
  c->pending += socket->readAll();
  qsizetype start = 0;
  for (;;) {
    const qsizetype end = c->pending.indexOf('\n', start);
    if (end < 0)
      break;
    const QByteArray line = c->pending.mid(start, end - start);
    start = end + 1;
    if (c->discarding) {
      c->discarding = false; // the end of the over-long line
      continue;
    }
    const auto request = RigctlProtocol::parse(line);
    const ReceiverState state = m_published->read();
    RigctlProtocol::Context context;
    context.state = &state;
    context.canSet = state.portOpen && state.ctsHolding;
    const auto reply = RigctlProtocol::answer(request, context);
    if (reply.set) {
      // Into the one queue, on the receiver's own thread.
      QMetaObject::invokeMethod(
          m_receiver,
          [receiver = m_receiver, set = *reply.set] {
            if (set.kind == RigctlProtocol::Setting::Tune)
              receiver->tune(set.khz, set.mode, set.bandwidth);
            else
              receiver->setFrequency(set.khz);
          },
          Qt::QueuedConnection);
    }
    if (!reply.text.isEmpty())
      socket->write(reply.text); // one write per reply
    if (request.quit || socket->bytesToWrite() > RigctlServer::MaxPendingWrite) {
      drop(socket);
      return;
    }
    c = find(socket);
    if (!c)
      return;
  }
  c->pending.remove(0, start);
  if (c->pending.size() > RigctlProtocol::MaxLineBytes) {
    // A line without end: answer once, drop what came, and the rest up to its end.
    c->pending.clear();
    if (!c->discarding)
      socket->write("RPRT -8\n");
    c->discarding = true;
  }
}
