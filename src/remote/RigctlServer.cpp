#include "RigctlServer.h"

#include "EkdPort.h"
#include "ReceiverLink.h"
#include "RigctlProtocol.h"

#include <QTcpSocket>

RigctlServer::RigctlServer(ReceiverLink *link, QObject *parent) : QObject(parent), m_link(link) {
  connect(&m_server, &QTcpServer::pendingConnectionAvailable, this, &RigctlServer::accept);
}

RigctlServer::~RigctlServer() { close(); }

bool RigctlServer::parseListen(const QString &text, QHostAddress *address, quint16 *port) {
  QString host = QStringLiteral("127.0.0.1");
  QString number = text.trimmed();
  const qsizetype colon = number.lastIndexOf(QLatin1Char(':'));
  if (colon >= 0) {
    host = number.left(colon);
    if (host.startsWith(QLatin1Char('[')) && host.endsWith(QLatin1Char(']')))
      host = host.mid(1, host.size() - 2);
    number = number.mid(colon + 1);
  }
  bool ok = false;
  const uint p = number.toUInt(&ok);
  QHostAddress a;
  if (!ok || p == 0 || p > 65535 || !a.setAddress(host))
    return false;
  *address = a;
  *port = quint16(p);
  return true;
}

bool RigctlServer::listen(const QHostAddress &address, quint16 port) {
  close();
  m_server.setMaxPendingConnections(MaxClients);
  if (!m_server.listen(address, port)) {
    m_error =
        QStringLiteral("%1:%2: %3").arg(address.toString()).arg(port).arg(m_server.errorString());
    return false;
  }
  m_error.clear();
  return true;
}

void RigctlServer::close() {
  m_server.close();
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

RigctlServer::Client *RigctlServer::find(QTcpSocket *socket) {
  for (Client &c : m_clients) {
    if (c.socket == socket)
      return &c;
  }
  return nullptr;
}

void RigctlServer::accept() {
  while (QTcpSocket *socket = m_server.nextPendingConnection()) {
    if (int(m_clients.size()) >= MaxClients) {
      socket->abort(); // full: refused at once, nothing kept
      socket->deleteLater();
      continue;
    }
    m_clients.push_back({socket, {}, false});
    connect(socket, &QTcpSocket::readyRead, this, [this, socket] { readFrom(socket); });
    connect(socket, &QTcpSocket::disconnected, this, [this, socket] { drop(socket); });
    connect(socket, &QTcpSocket::bytesWritten, this, [this, socket] {
      if (socket->bytesToWrite() > MaxPendingWrite)
        drop(socket);
    });
    Q_EMIT clientsChanged(clientCount());
  }
}

void RigctlServer::drop(QTcpSocket *socket) {
  const auto before = m_clients.size();
  std::erase_if(m_clients, [socket](const Client &c) { return !c.socket || c.socket == socket; });
  socket->disconnect(this);
  socket->abort();
  socket->deleteLater();
  if (m_clients.size() != before)
    Q_EMIT clientsChanged(clientCount());
}

void RigctlServer::readFrom(QTcpSocket *socket) {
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
    RigctlProtocol::Context context;
    context.state = &m_link->state();
    context.canSet = m_link->port()->ctsHolding();
    const auto reply = RigctlProtocol::answer(request, context);
    if (reply.command)
      m_link->queueCommand(*reply.command);
    if (!reply.text.isEmpty())
      socket->write(reply.text); // one write per reply
    if (request.quit || socket->bytesToWrite() > MaxPendingWrite) {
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
