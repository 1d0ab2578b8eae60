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
#include <QTimer>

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

// The server for TLS, or an error.
QSslServer *tlsServer(const WebListener::Tls &tls, QString *error) {
  QFile certFile(tls.certificate), keyFile(tls.key);
  if (!certFile.open(QIODevice::ReadOnly) || !keyFile.open(QIODevice::ReadOnly)) {
    *error = WebListener::tr("Zertifikat oder Schlüssel für die Web-Seite lassen sich nicht "
                             "lesen: %1")
                 .arg(!certFile.isOpen() ? tls.certificate : tls.key);
    return nullptr;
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
    return nullptr;
  }
  QSslConfiguration config = QSslConfiguration::defaultConfiguration();
  config.setLocalCertificateChain(chain);
  config.setPrivateKey(key);
  config.setPeerVerifyMode(QSslSocket::VerifyNone);
  config.setProtocol(QSsl::TlsV1_2OrLater);
  config.setCiphers(forwardSecret(QSslConfiguration::supportedCiphers()));
  if (!handshakes(config)) {
    *error = WebListener::tr("Zertifikat und Schlüssel für die Web-Seite gehören nicht zusammen "
                             "(oder taugen nicht für TLS): %1, %2")
                 .arg(tls.certificate, tls.key);
    return nullptr;
  }
  auto *server = new QSslServer;
  server->setSslConfiguration(config);
  server->setHandshakeTimeout(WebListener::HandshakeMs);
  return server;
}
} // namespace

WebListener::~WebListener() { close(); }

QHostAddress WebListener::plain(const QHostAddress &a) {
  bool ok = false;
  const quint32 v4 = a.toIPv4Address(&ok);
  return ok ? QHostAddress(v4) : a;
}

bool WebListener::listen(const QHostAddress &address, quint16 port, const Tls &tls,
                         int pendingRoom) {
  close();
  m_error.clear();
  if (tls.on()) {
    QSslServer *server = tlsServer(tls, &m_error);
    if (!server)
      return false;
    server->setParent(this);
    // Connections in their handshake count as pending: room for many, each for a short time
    // (handshakeStarted() bounds them by address).
    server->setMaxPendingConnections(MaxHandshakes + pendingRoom);
    connect(server, &QSslServer::startedEncryptionHandshake, this, &WebListener::handshakeStarted);
    m_server = server;
  } else {
    m_server = new QTcpServer(this);
  }
  connect(m_server, &QTcpServer::pendingConnectionAvailable, this, [this] {
    while (QTcpSocket *s = m_server->nextPendingConnection())
      Q_EMIT arrived(s);
  });
  const QString where = QStringLiteral("%1:%2").arg(address.toString()).arg(port);
  if (!m_server->listen(address, port)) {
    m_error =
        tr("Die Web-Seite kann nicht auf %1 lauschen: %2").arg(where, m_server->errorString());
    close();
    qCWarning(lcWeb, "%s", qPrintable(m_error));
    return false;
  }
  m_tls = tls.on();
  return true;
}

void WebListener::close() {
  delete m_server;
  m_server = nullptr;
  m_handshakes.clear();
  m_tls = false;
}

bool WebListener::isListening() const { return m_server && m_server->isListening(); }
quint16 WebListener::port() const { return m_server ? m_server->serverPort() : 0; }

// A TLS handshake takes a slot of its own until it is done: many that never say hello may not
// hold the door for the rest, nor may one address take more than a few of them.
void WebListener::handshakeStarted(QSslSocket *socket) {
  std::erase_if(m_handshakes, [](const QPointer<QSslSocket> &s) {
    return !s || s->isEncrypted() || s->state() != QAbstractSocket::ConnectedState;
  });
  const QString network = WebAuth::failureKey(plain(socket->peerAddress()));
  const auto mine = std::count_if(m_handshakes.begin(), m_handshakes.end(),
                                  [&network](const QPointer<QSslSocket> &s) {
                                    return WebAuth::failureKey(plain(s->peerAddress())) == network;
                                  });
  if (int(m_handshakes.size()) >= MaxHandshakes || mine >= MaxHandshakesPerAddress) {
    socket->abort();
    return;
  }
  m_handshakes.emplace_back(socket);
}
