/*
 * Puts a rigctld service on a thread of its own and keeps the receiver on this one. Receiver
 * changes are copied under a mutex into a shared state that the service reads, while client counts
 * come back as queued signals. Calls to the service block until its thread has run them, so
 * calling them from that thread would deadlock.
 */
#include "RigctlServer.h"

#include "Receiver.h"
#include "RemoteSets.h"
#include "RigctlService.h"

#include "RemoteLog.h"

Q_LOGGING_CATEGORY(lcRemote, "ekd500.remote")

RigctlServer::RigctlServer(Receiver *receiver, QObject *parent)
    : QObject(parent), m_published(std::make_shared<Published>()) {
  m_published->state = receiver->state();
  connect(receiver, &Receiver::changed, this,
          [published = m_published](const ReceiverView &view, unsigned) {
            QMutexLocker lock(&published->mutex);
            published->state = view.reported;
          });
  // The service gets no parent, since Qt won't move an object that has one; RemoteSets stays on
  // this thread as our child.
  m_service = new RigctlService(new RemoteSets(receiver, this), m_published);
  m_service->moveToThread(&m_thread);
  connect(m_service, &RigctlService::clientsChanged, this, [this](int count) {
    m_clients = count;
    Q_EMIT clientsChanged(count);
  });
  m_thread.setObjectName(QStringLiteral("rigctld"));
  m_thread.start();
}

RigctlServer::~RigctlServer() {
  QMetaObject::invokeMethod(
      m_service,
      [service = m_service] {
        service->close();
        delete service; // on its own thread, with its sockets
      },
      Qt::BlockingQueuedConnection);
  m_thread.quit();
  m_thread.wait();
}

bool RigctlServer::listen(const QHostAddress &address, quint16 port) {
  bool ok = false;
  QString error;
  quint16 bound = 0;
  // Blocking keeps the locals captured by reference alive. With port 0 the system picks one, so
  // the bound port is read back.
  QMetaObject::invokeMethod(
      m_service,
      [&] {
        ok = m_service->listen(address, port, &error);
        bound = ok ? m_service->port() : 0;
      },
      Qt::BlockingQueuedConnection);
  m_listening = ok;
  m_port = bound;
  m_error = error;
  if (!ok)
    qCWarning(lcRemote, "%s", qPrintable(error));
  return ok;
}

void RigctlServer::setSilence(qint64 roomAfterMs, qint64 closeAfterMs) {
  QMetaObject::invokeMethod(
      m_service,
      [this, roomAfterMs, closeAfterMs] { m_service->setSilence(roomAfterMs, closeAfterMs); },
      Qt::BlockingQueuedConnection);
}

void RigctlServer::close() {
  QMetaObject::invokeMethod(
      m_service, [this] { m_service->close(); }, Qt::BlockingQueuedConnection);
  m_listening = false;
  m_port = 0;
  // Zeroed here so that clientCount() is right on return; listeners may hear 0 twice.
  if (m_clients != 0) { // the service's own word on it arrives later
    m_clients = 0;
    Q_EMIT clientsChanged(0);
  }
}
