#include "WebListener.h"

#include "WebLog.h"

#include "WebAuth.h"

#include <QEventLoop>
#include <QFile>
#include <QLoggingCategory>
#include <QSslCertificate>
#include <QSslCipher>
#include <QSslConfiguration>
#include <QSslKey>
#include <QSslServer>
#include <QSslSocket>
#include <QTcpServer>
#include <QThread>
#include <QTimer>

#include <optional>

namespace {
// Suites with forward secrecy only: (EC)DHE key exchange in TLS 1.2, and every TLS 1.3 suite
// (whose names start "TLS_"; their key exchange is always ephemeral).
QList<QSslCipher> forwardSecret(const QList<QSslCipher> &all) {
  QList<QSslCipher> out;
  for (const QSslCipher &c : all) {
    if (c.name().startsWith(QLatin1String("ECDHE-")) ||
        c.name().startsWith(QLatin1String("DHE-")) || c.name().startsWith(QLatin1String("TLS_")))
      out << c;
  }
  return out;
}

// Whether the certificate and the key belong together, tried the one sure way: a handshake
// with ourselves on loopback (Qt offers no comparison of a private key with a certificate).
bool handshakes(const QSslConfiguration &config) {
  QSslServer server;
  server.setSslConfiguration(config);
  server.setHandshakeTimeout(3000);
  if (!server.listen(QHostAddress::LocalHost, 0))
    return true; // no loopback to try it on: the first real handshake will tell
  QSslSocket client;
  client.setPeerVerifyMode(QSslSocket::VerifyNone);
  QEventLoop loop;
  QTimer deadline;
  deadline.setSingleShot(true);
  QObject::connect(&deadline, &QTimer::timeout, &loop, &QEventLoop::quit);
  QObject::connect(&client, &QSslSocket::encrypted, &loop, &QEventLoop::quit);
  QObject::connect(&client, &QAbstractSocket::errorOccurred, &loop, &QEventLoop::quit);
  QObject::connect(&server, &QSslServer::pendingConnectionAvailable, &server,
                   [&server] { server.nextPendingConnection(); }); // kept as its child
  client.connectToHostEncrypted(QStringLiteral("127.0.0.1"), server.serverPort());
  deadline.start(3000);
  loop.exec(QEventLoop::ExcludeUserInputEvents);
  return client.isEncrypted();
}

// The configuration for TLS, or an error.
std::optional<QSslConfiguration> tlsConfiguration(const WebListener::Tls &tls, QString *error) {
  QFile certFile(tls.certificate), keyFile(tls.key);
  if (!certFile.open(QIODevice::ReadOnly) || !keyFile.open(QIODevice::ReadOnly)) {
    *error = WebListener::tr("Zertifikat oder Schlüssel für die Web-Seite lassen sich nicht "
                             "lesen: %1")
                 .arg(!certFile.isOpen() ? tls.certificate : tls.key);
    return std::nullopt;
  }
  const QList<QSslCertificate> chain = QSslCertificate::fromData(certFile.readAll(), QSsl::Pem);
  const QByteArray keyPem = keyFile.read(64 * 1024);
  QSslKey key;
  for (const auto algorithm : {QSsl::Rsa, QSsl::Ec, QSsl::Dsa}) {
    key = QSslKey(keyPem, algorithm, QSsl::Pem);
    if (!key.isNull())
      break;
  }
  if (chain.isEmpty() || key.isNull()) {
    *error = WebListener::tr("Zertifikat oder Schlüssel für die Web-Seite sind kein PEM: %1")
                 .arg(chain.isEmpty() ? tls.certificate : tls.key);
    return std::nullopt;
  }
  QSslConfiguration config = QSslConfiguration::defaultConfiguration();
  config.setLocalCertificateChain(chain);
  config.setPrivateKey(key);
  config.setPeerVerifyMode(QSslSocket::VerifyNone);
  config.setProtocol(QSsl::TlsV1_2OrLater);
  // Windows' Schannel takes no list of suites from Qt 6.4 (it names them all "Schannel"): there
  // the system's own order stands, forward-secret suites first.
  if (QSslSocket::activeBackend() != QLatin1String("schannel"))
    config.setCiphers(forwardSecret(QSslConfiguration::supportedCiphers()));
  if (!handshakes(config)) {
    *error = WebListener::tr("Zertifikat und Schlüssel für die Web-Seite gehören nicht zusammen "
                             "(oder taugen nicht für TLS): %1, %2")
                 .arg(tls.certificate, tls.key);
    return std::nullopt;
  }
  return config;
}

// Out of file descriptors (or memory) to accept with: wait a second rather than spin on the
// connection that cannot be taken, and refuse nobody for good.
void pauseWhenExhausted(QTcpServer *server) {
  QObject::connect(
      server, &QTcpServer::acceptError, server, [server](QAbstractSocket::SocketError error) {
        qCWarning(lcWeb, "web page: cannot accept (%d); pausing for a second", int(error));
        server->pauseAccepting();
        QTimer::singleShot(1000, server, [server] { server->resumeAccepting(); });
      });
}

// A handshake done, on its way to the listener's thread; dropped (and the socket closed) if it
// never gets there.
struct Handed {
  explicit Handed(QSslSocket *s) : socket(s) {}
  Handed(const Handed &) = delete;
  ~Handed() {
    if (socket)
      socket->deleteLater();
  }
  QSslSocket *socket;
};
} // namespace

// The TLS side: accepts, bounds and runs the handshakes on its own thread and hands each
// encrypted socket to the listener's. Accepting itself means nothing waits in a queue the
// server keeps, so connections closed during their handshake cannot leave the door stuck.
class TlsDoor : public QTcpServer {
public:
  TlsDoor(const QSslConfiguration &config, WebListener *listener, QThread *home)
      : m_config(config), m_listener(listener), m_home(home) {
    pauseWhenExhausted(this);
  }
  ~TlsDoor() override {
    for (QSslSocket *s : std::exchange(m_handshakes, {}))
      delete s;
    for (QSslSocket *s : std::exchange(m_moving, {}))
      delete s;
  }
  int handshakes() const { return int(m_handshakes.size()); }

protected:
  void incomingConnection(qintptr descriptor) override {
    auto *s = new QSslSocket;
    if (!s->setSocketDescriptor(descriptor)) {
      delete s;
      return;
    }
    // Many that never say hello may not hold the door for the rest, nor may one address take
    // more than a few of the places.
    const QString network = WebAuth::failureKey(WebListener::plain(s->peerAddress()));
    const auto mine = std::count_if(m_handshakes.begin(), m_handshakes.end(), [&](QSslSocket *o) {
      return WebAuth::failureKey(WebListener::plain(o->peerAddress())) == network;
    });
    const bool full = int(m_handshakes.size()) >= WebListener::MaxHandshakes;
    if (mine >= WebListener::MaxHandshakesPerAddress || (full && !makeRoomFor(s))) {
      s->abort();
      delete s;
      return;
    }
    m_handshakes.push_back(s);
    s->setSslConfiguration(m_config);
    auto *deadline = new QTimer(s);
    deadline->setSingleShot(true);
    connect(deadline, &QTimer::timeout, this, [this, s] { drop(s); });
    deadline->start(WebListener::HandshakeMs);
    connect(s, &QSslSocket::encrypted, this, [this, s, deadline] {
      delete deadline;
      handOver(s);
    });
    connect(s, &QAbstractSocket::errorOccurred, this, [this, s] { drop(s); });
    connect(s, &QAbstractSocket::disconnected, this, [this, s] { drop(s); });
    s->startServerEncryption();
  }

private:
  // The places are full: an address the operator signed in from takes the place of the
  // stranger's handshake that has waited longest (a slow one gives way first).
  bool makeRoomFor(QSslSocket *s) {
    if (!m_listener->owners().contains(WebListener::plain(s->peerAddress())))
      return false;
    for (QSslSocket *o : m_handshakes) {
      if (!m_listener->owners().contains(WebListener::plain(o->peerAddress()))) {
        drop(o);
        return true;
      }
    }
    return false;
  }
  bool forget(QSslSocket *s) {
    const auto n = std::erase(m_handshakes, s);
    if (n)
      s->disconnect(this);
    return n != 0;
  }
  void drop(QSslSocket *s) {
    if (!forget(s))
      return;
    s->abort();
    s->deleteLater();
  }
  // After the socket's own work on the handshake is done: it may not change threads inside the
  // signal that says the handshake is done.
  void handOver(QSslSocket *s) {
    if (!forget(s))
      return;
    m_moving.push_back(s);
    QMetaObject::invokeMethod(
        this, [this, s] { moveHome(s); }, Qt::QueuedConnection);
  }
  void moveHome(QSslSocket *s) {
    std::erase(m_moving, s);
    if (s->state() != QAbstractSocket::ConnectedState) {
      s->deleteLater();
      return;
    }
    s->moveToThread(m_home);
    auto handed = std::make_shared<Handed>(s);
    QMetaObject::invokeMethod(
        m_listener,
        [listener = m_listener, handed] {
          QTcpSocket *socket = std::exchange(handed->socket, nullptr);
          socket->setParent(listener);
          Q_EMIT listener->arrived(socket);
        },
        Qt::QueuedConnection);
  }

  QSslConfiguration m_config;
  WebListener *m_listener;
  QThread *m_home;
  std::vector<QSslSocket *> m_handshakes; // under way, on this thread
  std::vector<QSslSocket *> m_moving;     // done, to be handed over
};

WebListener::~WebListener() { close(); }

QHostAddress WebListener::plain(const QHostAddress &a) {
  bool ok = false;
  const quint32 v4 = a.toIPv4Address(&ok);
  return ok ? QHostAddress(v4) : a;
}

bool WebListener::listen(const QHostAddress &address, quint16 port, const Tls &tls) {
  close();
  m_error.clear();
  const QString where = QStringLiteral("%1:%2").arg(address.toString()).arg(port);
  const auto failed = [&](const QString &why) {
    m_error = tr("Die Web-Seite kann nicht auf %1 lauschen: %2").arg(where, why);
    close();
    qCWarning(lcWeb, "%s", qPrintable(m_error));
    return false;
  };
  if (!tls.on()) {
    m_server = new QTcpServer(this);
    pauseWhenExhausted(m_server);
    connect(m_server, &QTcpServer::pendingConnectionAvailable, this, &WebListener::acceptPlain);
    if (!m_server->listen(address, port))
      return failed(m_server->errorString());
    m_port = m_server->serverPort();
    return true;
  }
  const std::optional<QSslConfiguration> config = tlsConfiguration(tls, &m_error);
  if (!config)
    return false;
  m_doorThread = new QThread(this);
  m_doorThread->setObjectName(QStringLiteral("web-tls"));
  m_door = new TlsDoor(*config, this, thread());
  m_door->moveToThread(m_doorThread);
  m_doorThread->start();
  bool ok = false;
  QString why;
  QMetaObject::invokeMethod(
      m_door,
      [&] {
        ok = m_door->listen(address, port);
        why = m_door->errorString();
        m_port = ok ? m_door->serverPort() : 0;
      },
      Qt::BlockingQueuedConnection);
  if (!ok)
    return failed(why);
  m_tls = true;
  return true;
}

void WebListener::acceptPlain() {
  while (QTcpSocket *s = m_server->nextPendingConnection())
    Q_EMIT arrived(s);
}

void WebListener::close() {
  delete m_server;
  m_server = nullptr;
  if (m_door) {
    // Closed and gone on its own thread, with the handshakes under way.
    QMetaObject::invokeMethod(
        m_door, [door = m_door] { delete door; }, Qt::BlockingQueuedConnection);
    m_door = nullptr;
    m_doorThread->quit();
    m_doorThread->wait();
    delete m_doorThread;
    m_doorThread = nullptr;
  }
  m_tls = false;
  m_port = 0;
}

bool WebListener::isListening() const { return m_server || m_door; }
quint16 WebListener::port() const { return m_port; }

int WebListener::handshakes() const {
  int n = 0;
  if (m_door)
    QMetaObject::invokeMethod(
        m_door, [&] { n = m_door->handshakes(); }, Qt::BlockingQueuedConnection);
  return n;
}
