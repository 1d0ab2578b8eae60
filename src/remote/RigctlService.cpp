#include "RigctlService.h"

#include "RemoteLog.h"
#include "RemoteSets.h"

#include <QTcpSocket>

#include <algorithm>
#include <utility>

RigctlService::RigctlService(RemoteSets *sets,
                             std::shared_ptr<const RigctlServer::Published> published)
    : m_sets(sets), m_published(std::move(published)), m_server(new QTcpServer(this)),
      m_idle(this) {
  connect(m_server, &QTcpServer::pendingConnectionAvailable, this, &RigctlService::accept);
  m_idle.setInterval(RigctlServer::IdleCheckMs);
  connect(&m_idle, &QTimer::timeout, this, &RigctlService::closeIdle);
}

namespace {
// Why a listen failed, in the program's words.
QString listenFailure(const QHostAddress &address, quint16 port, const QTcpServer &server) {
  const QString where = QStringLiteral("%1:%2").arg(address.toString()).arg(port);
  switch (server.serverError()) {
  case QAbstractSocket::AddressInUseError:
    return RigctlService::tr(
               "Der Netzwerk-Server (rigctld) kann %1 nicht belegen: die Adresse ist "
               "schon in Gebrauch (läuft schon ein rigctld oder ein zweites ekd500?). "
               "Einen anderen Port wählen oder das andere Programm beenden.")
        .arg(where);
  case QAbstractSocket::SocketAccessError:
    return RigctlService::tr(
               "Der Netzwerk-Server (rigctld) darf %1 nicht belegen (Ports unter 1024 "
               "nur mit besonderen Rechten). Einen Port ab 1024 wählen, z. B. 4532.")
        .arg(where);
  case QAbstractSocket::SocketAddressNotAvailableError:
    return RigctlService::tr(
               "Der Netzwerk-Server (rigctld) kann %1 nicht belegen: diese Adresse hat "
               "der Rechner nicht.")
        .arg(where);
  default:
    return RigctlService::tr("Der Netzwerk-Server (rigctld) kann %1 nicht belegen (%2).")
        .arg(where, server.errorString());
  }
}
} // namespace

bool RigctlService::listen(const QHostAddress &address, quint16 port, QString *error) {
  close();
  m_server->setMaxPendingConnections(RigctlServer::MaxClients);
  if (!m_server->listen(address, port)) {
    *error = listenFailure(address, port, *m_server);
    return false;
  }
  error->clear();
  m_idle.start();
  return true;
}

void RigctlService::close() {
  m_server->close();
  m_idle.stop();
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
      // Full: the client silent longest makes room, if it has been silent a while.
      Client *longest = nullptr;
      for (Client &c : m_clients) {
        if (c.waitingFor == 0 && c.lastHeard.elapsed() >= m_roomAfterMs &&
            (!longest || c.lastHeard.elapsed() > longest->lastHeard.elapsed()))
          longest = &c;
      }
      if (!longest) {
        socket->abort();
        socket->deleteLater();
        continue;
      }
      release(longest->socket);
    }
    Client c;
    c.socket = socket;
    c.lastHeard.start();
    m_clients.push_back(std::move(c));
    connect(socket, &QTcpSocket::readyRead, this, [this, socket] { readFrom(socket); });
    connect(socket, &QTcpSocket::disconnected, this, [this, socket] { drop(socket); });
    connect(socket, &QTcpSocket::bytesWritten, this, [this, socket] {
      if (socket->bytesToWrite() > RigctlServer::MaxPendingWrite)
        drop(socket);
    });
    Q_EMIT clientsChanged(clientCount());
  }
}

void RigctlService::forget(QTcpSocket *socket) {
  const auto before = m_clients.size();
  std::erase_if(m_clients, [socket](const Client &c) { return !c.socket || c.socket == socket; });
  if (m_clients.size() != before)
    Q_EMIT clientsChanged(clientCount());
}

void RigctlService::drop(QTcpSocket *socket) {
  forget(socket);
  socket->disconnect(this);
  socket->abort();
  socket->deleteLater();
}

void RigctlService::release(QTcpSocket *socket) {
  if (!socket)
    return;
  forget(socket);
  socket->disconnect(this);
  connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
  socket->disconnectFromHost(); // what was written leaves first
  if (socket->state() == QAbstractSocket::UnconnectedState)
    socket->deleteLater();
}

void RigctlService::setSilence(qint64 roomAfterMs, qint64 closeAfterMs) {
  m_roomAfterMs = roomAfterMs;
  m_closeAfterMs = closeAfterMs;
  m_idle.setInterval(int(std::clamp<qint64>(closeAfterMs / 2, 20, RigctlServer::IdleCheckMs)));
}

void RigctlService::closeIdle() {
  std::vector<QTcpSocket *> silent;
  for (const Client &c : m_clients) {
    if (c.waitingFor == 0 && c.lastHeard.elapsed() > m_closeAfterMs)
      silent.push_back(c.socket);
  }
  for (QTcpSocket *s : silent)
    release(s);
}

void RigctlService::readFrom(QTcpSocket *socket) {
  Client *c = find(socket);
  if (!c || c->holding)
    return; // held: read once the set's answer is out
  c->pending += socket->readAll();
  c->lastHeard.start();
  if (c->waitingFor != 0 && c->pending.size() > RigctlServer::MaxPendingRead) {
    drop(socket); // it sends on and on without waiting for the answers
    return;
  }
  answerLines(*c);
}

// Answers the client's whole lines in order, until one of them is a set that must wait.
void RigctlService::answerLines(Client &client) {
  Client *c = &client;
  QTcpSocket *socket = c->socket;
  qsizetype start = 0;
  while (c->waitingFor == 0) {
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
    context.reachable = state.portOpen && state.ctsHolding;
    context.setHz = m_setHz;
    const auto reply = RigctlProtocol::answer(request, context);
    if (reply.set) {
      c->pending.remove(0, start);
      if (socket->bytesToWrite() > 0)
        socket->flush();
      submit(*c, request, *reply.set);
      return; // the rest waits for the receiver's word
    }
    if (!reply.text.isEmpty())
      socket->write(reply.text); // one write per reply
    if (request.quit) {
      release(socket);
      return;
    }
    if (socket->bytesToWrite() > RigctlServer::MaxPendingWrite) {
      drop(socket);
      return;
    }
    c = find(socket);
    if (!c)
      return;
  }
  c->pending.remove(0, start);
  if (c->waitingFor == 0 && c->pending.size() > RigctlProtocol::MaxLineBytes) {
    // A line without end: answer once, drop what came, and the rest up to its end.
    c->pending.clear();
    if (!c->discarding)
      socket->write("RPRT -8\n");
    c->discarding = true;
  }
  // The answers leave now, not at the next turn of the loop: a client that has shut its
  // sending side is closed as soon as its end is read, and what waits here would be lost.
  if (socket->bytesToWrite() > 0)
    socket->flush();
}

void RigctlService::submit(Client &c, const RigctlProtocol::Request &request,
                           const RigctlProtocol::Setting &set) {
  const quint64 id = ++m_nextSet;
  c.waitingFor = id;
  c.waitingRequest = request;
  c.waitingSet = set;
  holdReading(c);
  QPointer<QTcpSocket> socket = c.socket;
  QPointer<RigctlService> self = this;
  const ReceiverRequest wanted = set.kind == RigctlProtocol::Setting::Tune
                                     ? ReceiverRequest::tune(set.khz, set.mode, set.bandwidth)
                                     : ReceiverRequest::frequency(set.khz);
  // On the receiver's thread; the outcome comes back to this one.
  QMetaObject::invokeMethod(
      m_sets,
      [sets = m_sets, self, socket, id, wanted] {
        sets->submit(id, wanted, [self, socket, id](int error) {
          if (self)
            QMetaObject::invokeMethod(
                self.data(), [self, socket, id, error] { self->finish(socket, id, error); },
                Qt::QueuedConnection);
        });
      },
      Qt::QueuedConnection);
  // A set the receiver has not confirmed in time is answered as timed out and taken back.
  QTimer::singleShot(RigctlServer::SetTimeoutMs, this, [this, socket, id] {
    if (Client *waiting = find(socket); waiting && waiting->waitingFor == id) {
      QMetaObject::invokeMethod(
          m_sets, [sets = m_sets, id] { sets->withdraw(id); }, Qt::QueuedConnection);
      finish(socket, id, RigctlProtocol::Timeout);
    }
  });
}

void RigctlService::finish(QTcpSocket *socket, quint64 id, int error) {
  Client *c = find(socket);
  if (!c || c->waitingFor != id)
    return; // gone, or answered already (timed out)
  c->waitingFor = 0;
  if (error == RigctlProtocol::Ok && c->waitingSet.kind == RigctlProtocol::Setting::Frequency)
    m_setHz = std::llround(c->waitingSet.khz * 1000.0);
  socket->write(RigctlProtocol::setAnswer(c->waitingRequest, error));
  socket->flush();
  resumeReading(*c);
  answerLines(*c);
}

// A client that shuts its sending side after its commands (as `nc -q1` does) is still owed
// their answers, but the socket closes the whole connection as soon as it reads that end, and
// what is still to send is lost. While a set waits for the receiver, reading is held: a byte
// stays unread and the read buffer is limited to it, so the end is read once the answer is out.
void RigctlService::holdReading(Client &c) {
  if (c.holding || !c.socket)
    return;
  c.socket->ungetChar('\n');
  c.socket->setReadBufferSize(1);
  c.holding = true;
}

void RigctlService::resumeReading(Client &c) {
  if (!std::exchange(c.holding, false) || !c.socket)
    return;
  char held = 0;
  c.socket->getChar(&held);
  c.socket->setReadBufferSize(0);
}
