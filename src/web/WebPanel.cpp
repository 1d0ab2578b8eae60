#include "WebPanel.h"

#include "Language.h"

#include <QEventLoop>
#include <QFile>
#include <QHostInfo>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLoggingCategory>
#include <QNetworkInterface>
#include <QSslCertificate>
#include <QSslCipher>
#include <QSslConfiguration>
#include <QSslKey>
#include <QSslServer>
#include <QSslSocket>
#include <QTcpServer>
#include <QTcpSocket>
#include <QWebSocket>
#include <QWebSocketServer>

Q_LOGGING_CATEGORY(lcWeb, "ekd500.web")

namespace {
constexpr int HandoverMs = 10000; // for the socket server to take a channel over

QByteArray reason(int status) {
  switch (status) {
  case 200:
    return "OK";
  case 204:
    return "No Content";
  case 400:
    return "Bad Request";
  case 401:
    return "Unauthorized";
  case 403:
    return "Forbidden";
  case 404:
    return "Not Found";
  case 405:
    return "Method Not Allowed";
  case 408:
    return "Request Timeout";
  case 413:
    return "Content Too Large";
  case 426:
    return "Upgrade Required";
  case 429:
    return "Too Many Requests";
  case 431:
    return "Request Header Fields Too Large";
  case 501:
    return "Not Implemented";
  case 503:
    return "Service Unavailable";
  case 505:
    return "HTTP Version Not Supported";
  default:
    return "Error";
  }
}

QByteArray errorJson(const QString &text) {
  return QJsonDocument(QJsonObject{{QLatin1String("error"), text}}).toJson(QJsonDocument::Compact);
}

const char *roleName(WebAuth::Role role) {
  switch (role) {
  case WebAuth::Role::Operate:
    return "operate";
  case WebAuth::Role::Listen:
    return "listen";
  case WebAuth::Role::None:
    break;
  }
  return "none";
}

QByteArray resource(const char *name) {
  QFile f(QStringLiteral(":/web/") + QLatin1String(name));
  return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// The page's words: {{key}} in index.html, and the script's own under "texts".
struct PageText {
  const char *key;
  const char *text;
};
constexpr PageText PageTexts[] = {
    {"signInTitle", QT_TRANSLATE_NOOP("WebPanel", "Anmelden")},
    {"password", QT_TRANSLATE_NOOP("WebPanel", "Passwort")},
    {"signIn", QT_TRANSLATE_NOOP("WebPanel", "Anmelden")},
    {"signOut", QT_TRANSLATE_NOOP("WebPanel", "Abmelden")},
    {"frequency", QT_TRANSLATE_NOOP("WebPanel", "Frequenz in kHz")},
    {"set", QT_TRANSLATE_NOOP("WebPanel", "Einstellen")},
    {"step", QT_TRANSLATE_NOOP("WebPanel", "Schritt")},
    {"channel", QT_TRANSLATE_NOOP("WebPanel", "Kanal")},
    {"level", QT_TRANSLATE_NOOP("WebPanel", "Feldstärke")},
    {"clearHold", QT_TRANSLATE_NOOP("WebPanel", "Maximum neu")},
    {"stations", QT_TRANSLATE_NOOP("WebPanel", "Stationen")},
    {"onAirNow", QT_TRANSLATE_NOOP("WebPanel", "Jetzt auf Sendung")},
    {"search", QT_TRANSLATE_NOOP("WebPanel", "Suchen")},
    {"onAirHere", QT_TRANSLATE_NOOP("WebPanel", "Auf dieser Frequenz")},
};
constexpr PageText ScriptTexts[] = {
    {"closed", QT_TRANSLATE_NOOP("WebPanel", "Schnittstelle geschlossen")},
    {"lastKnown",
     QT_TRANSLATE_NOOP("WebPanel", "Schnittstelle geschlossen: der letzte bekannte Stand")},
    {"nocts", QT_TRANSLATE_NOOP("WebPanel", "Schnittstelle offen, kein CTS vom Empfänger")},
    {"running", QT_TRANSLATE_NOOP("WebPanel", "Verbunden")},
    {"waiting", QT_TRANSLATE_NOOP("WebPanel", "Warte auf CTS")},
    {"silent", QT_TRANSLATE_NOOP("WebPanel", "Der Empfänger antwortet nicht.")},
    {"offline", QT_TRANSLATE_NOOP("WebPanel", "Keine Verbindung zum Programm: neuer Versuch …")},
    {"listen", QT_TRANSLATE_NOOP("WebPanel", "Zuhören")},
    {"operate", QT_TRANSLATE_NOOP("WebPanel", "Bedienen")},
    {"more", QT_TRANSLATE_NOOP("WebPanel", "Weitere Treffer: die Suche genauer fassen.")},
    {"none", QT_TRANSLATE_NOOP("WebPanel", "Nichts gefunden.")},
    {"failed", QT_TRANSLATE_NOOP("WebPanel", "Die Anmeldung ist fehlgeschlagen.")},
};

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

// An IPv4 peer reached over a dual-stack socket counts as its IPv4 address.
QHostAddress plain(const QHostAddress &a) {
  bool ok = false;
  const quint32 v4 = a.toIPv4Address(&ok);
  return ok ? QHostAddress(v4) : a;
}
} // namespace

WebPanel::WebPanel(const Sources &sources, QObject *parent)
    : QObject(parent), m_mirror(sources),
      m_ws(new QWebSocketServer(QStringLiteral("ekd500"), QWebSocketServer::NonSecureMode, this)) {
  m_clock.start();
  m_ws->setHandshakeTimeout(std::chrono::milliseconds(HandoverMs));
  m_checks.setMaxThreadCount(2);
  connect(m_ws, &QWebSocketServer::newConnection, this, &WebPanel::adopt);
  m_stale.setInterval(1000);
  connect(&m_stale, &QTimer::timeout, this, &WebPanel::closeStale);
  connect(&m_mirror, &PanelMirror::stateChanged, this, &WebPanel::broadcast);
  connect(&m_mirror, &PanelMirror::onAirChanged, this, &WebPanel::broadcast);
  connect(&m_mirror, &PanelMirror::listChanged, this, &WebPanel::broadcast);
}

// Whoever listens to the count may be gone already.
WebPanel::~WebPanel() {
  m_checks.waitForDone(); // what they post back is dropped with this object
  blockSignals(true);
  close();
}

void WebPanel::setPasswords(const QString &operateStored, const QString &listenStored) {
  ++m_passwordsSet;
  m_auth = WebAuth();
  m_auth.setStored(WebAuth::Role::Operate, operateStored);
  m_auth.setStored(WebAuth::Role::Listen, listenStored);
  for (Channel &c : m_channels) {
    if (c.socket)
      c.socket->close(QWebSocketProtocol::CloseCodePolicyViolated, QStringLiteral("signed out"));
  }
}

bool WebPanel::listen(const QHostAddress &address, quint16 port, const Tls &tls) {
  close();
  m_error.clear();
  const QString where = QStringLiteral("%1:%2").arg(address.toString()).arg(port);
  if (!address.isLoopback() && !m_auth.hasPassword()) {
    m_error = tr("Die Web-Seite wurde nicht gestartet: %1 ist vom Netz aus erreichbar, und es "
                 "ist kein Passwort gesetzt (ekd500 web-password).")
                  .arg(where);
    return false;
  }
  if (tls.on()) {
    QFile certFile(tls.certificate), keyFile(tls.key);
    if (!certFile.open(QIODevice::ReadOnly) || !keyFile.open(QIODevice::ReadOnly)) {
      m_error = tr("Zertifikat oder Schlüssel für die Web-Seite lassen sich nicht lesen: %1")
                    .arg(!certFile.isOpen() ? tls.certificate : tls.key);
      return false;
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
      m_error = tr("Zertifikat oder Schlüssel für die Web-Seite sind kein PEM: %1")
                    .arg(chain.isEmpty() ? tls.certificate : tls.key);
      return false;
    }
    auto *server = new QSslServer(this);
    QSslConfiguration config = QSslConfiguration::defaultConfiguration();
    config.setLocalCertificateChain(chain);
    config.setPrivateKey(key);
    config.setPeerVerifyMode(QSslSocket::VerifyNone);
    config.setProtocol(QSsl::TlsV1_2OrLater);
    config.setCiphers(forwardSecret(QSslConfiguration::supportedCiphers()));
    if (!handshakes(config)) {
      delete server;
      m_error = tr("Zertifikat und Schlüssel für die Web-Seite gehören nicht zusammen "
                   "(oder taugen nicht für TLS): %1, %2")
                    .arg(tls.certificate, tls.key);
      return false;
    }
    server->setSslConfiguration(config);
    // Connections in their handshake count as pending: room for many, each for a short time
    // (handshakeStarted() bounds them by address).
    server->setHandshakeTimeout(HandshakeMs);
    server->setMaxPendingConnections(MaxHandshakes + MaxClients);
    connect(server, &QSslServer::startedEncryptionHandshake, this, &WebPanel::handshakeStarted);
    m_server = server;
  } else {
    m_server = new QTcpServer(this);
  }
  connect(m_server, &QTcpServer::pendingConnectionAvailable, this, &WebPanel::accept);
  if (!m_server->listen(address, port)) {
    m_error =
        tr("Die Web-Seite kann nicht auf %1 lauschen: %2").arg(where, m_server->errorString());
    delete m_server;
    m_server = nullptr;
    qCWarning(lcWeb, "%s", qPrintable(m_error));
    return false;
  }
  m_door = new QTcpServer(this);
  connect(m_door, &QTcpServer::pendingConnectionAvailable, this, &WebPanel::enterDoor);
  if (!m_door->listen(QHostAddress::LocalHost, 0) &&
      !m_door->listen(QHostAddress::LocalHostIPv6, 0)) {
    m_error = tr("Die Web-Seite kann nicht auf %1 lauschen: %2")
                  .arg(QStringLiteral("localhost"), m_door->errorString());
    close();
    qCWarning(lcWeb, "%s", qPrintable(m_error));
    return false;
  }
  m_tls = tls.on();
  m_address = address;
  m_stale.start();
  return true;
}

void WebPanel::close() {
  m_stale.stop();
  for (const Request &r : std::exchange(m_requests, {})) {
    if (r.socket)
      r.socket->abort();
  }
  const bool had = !m_channels.empty();
  for (const Channel &c : std::exchange(m_channels, {})) {
    if (c.socket) {
      c.socket->abort();
      c.socket->deleteLater();
    }
  }
  for (const Handover &h : std::exchange(m_handovers, {})) {
    if (h.relay)
      h.relay->abort();
  }
  delete m_door;
  m_door = nullptr;
  m_mirror.setWatched(false);
  delete m_server;
  m_server = nullptr;
  if (had)
    Q_EMIT channelsChanged(0);
}

bool WebPanel::isListening() const { return m_server && m_server->isListening(); }
quint16 WebPanel::port() const { return m_server ? m_server->serverPort() : 0; }

QString WebPanel::url() const {
  QString host = m_address.toString();
  if (m_address.protocol() == QAbstractSocket::IPv6Protocol)
    host = QLatin1Char('[') + host + QLatin1Char(']');
  return QStringLiteral("%1://%2:%3/").arg(m_tls ? "https" : "http", host).arg(port());
}

int WebPanel::clientsFrom(const QString &network) const {
  const auto from = [&network](const QAbstractSocket *s) {
    return s && WebAuth::failureKey(plain(s->peerAddress())) == network;
  };
  int n = 0;
  for (const Request &r : m_requests)
    n += from(r.socket);
  for (const Channel &c : m_channels)
    n += c.socket && WebAuth::failureKey(c.address) == network;
  for (const Handover &h : m_handovers)
    n += WebAuth::failureKey(h.address) == network;
  return n;
}

// A TLS handshake takes a slot of its own until it is done: many that never say hello may not
// hold the door for the rest, nor may one address take more than a few of them.
void WebPanel::handshakeStarted(QSslSocket *socket) {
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

void WebPanel::accept() {
  while (QTcpSocket *s = m_server->nextPendingConnection()) {
    connect(s, &QTcpSocket::disconnected, s, &QObject::deleteLater);
    const int mine = clientsFrom(WebAuth::failureKey(plain(s->peerAddress())));
    if (clientCount() >= MaxClients || mine >= MaxPerAddress ||
        (mine > 0 && clientCount() >= MaxClients - KeptForNewAddresses)) {
      send(s, {503, "application/json", errorJson(tr("Zu viele Verbindungen.")), {}});
      continue;
    }
    Request r{s, {}};
    r.since.start();
    m_requests.push_back(r);
    connect(s, &QTcpSocket::readyRead, this, [this, s] { readRequest(s); });
    connect(s, &QTcpSocket::disconnected, this, [this, s] { forgetRequest(s); });
    if (s->bytesAvailable() > 0)
      readRequest(s);
  }
}

// The request is looked at where it lies: a live channel's handshake stays in the socket for
// the socket server to read.
void WebPanel::readRequest(QTcpSocket *socket) {
  const HttpRequest::Parsed p =
      HttpRequest::parse(socket->peek(HttpRequest::MaxHead + HttpRequest::MaxBody));
  switch (p.state) {
  case HttpRequest::State::Incomplete:
    return;
  case HttpRequest::State::Bad:
    send(socket, {p.status, "application/json", errorJson(tr("Ungültige Anfrage.")), {}});
    return;
  case HttpRequest::State::Complete:
    break;
  }
  if (p.request.path == "/live") {
    openChannel(p.request, p.consumed, socket);
    return;
  }
  if (const auto a = answer(p.request, socket))
    send(socket, *a);
}

bool WebPanel::hostAllowed(const HttpRequest &r) const {
  QByteArray host = r.header("host");
  if (host.startsWith('[')) {
    host = host.mid(1, host.indexOf(']') - 1);
  } else if (const qsizetype colon = host.lastIndexOf(':'); colon >= 0) {
    host = host.left(colon);
  }
  QString name = QString::fromLatin1(host).toLower();
  if (name.endsWith(QLatin1Char('.')))
    name.chop(1);
  const QHostAddress a(name);
  if (name == QLatin1String("localhost") || (!a.isNull() && a.isLoopback()))
    return true;
  if (!m_auth.hasPassword())
    return false; // without a password this computer alone, by loopback
  // With one: this computer by its own name or addresses, and the names given.
  if (!a.isNull())
    return a.isEqual(m_address) || QNetworkInterface::allAddresses().contains(a);
  const QString self = QHostInfo::localHostName().toLower();
  const QString domain = QHostInfo::localDomainName().toLower();
  return m_hostNames.contains(name) || (!self.isEmpty() && name == self) ||
         name == self + QLatin1String(".local") ||
         (!domain.isEmpty() && name == self + QLatin1Char('.') + domain);
}

void WebPanel::setHostNames(const QStringList &names) {
  m_hostNames.clear();
  for (const QString &n : names) {
    QString name = n.trimmed().toLower();
    if (name.endsWith(QLatin1Char('.')))
      name.chop(1);
    if (!name.isEmpty())
      m_hostNames << name;
  }
}

WebAuth::Role WebPanel::roleOf(const HttpRequest &r, QString *token) {
  if (!m_auth.hasPassword())
    return WebAuth::Role::Operate;
  *token = WebAuth::tokenFrom(r.header("cookie"), port(), m_tls);
  return m_auth.roleOf(*token, now());
}

std::optional<WebPanel::Answer> WebPanel::answer(const HttpRequest &r, QTcpSocket *socket) {
  if (!hostAllowed(r))
    return hostRefused();
  const auto only = [&r](const char *method) { return r.method == method; };
  const auto notAllowed = [](const char *method) {
    return Answer{
        405, "application/json", errorJson(tr("Ungültige Anfrage.")), {{"Allow", method}}};
  };
  if (r.path == "/" || r.path == "/index.html")
    return only("GET") ? Answer{200, "text/html; charset=utf-8", page(), {}} : notAllowed("GET");
  if (r.path == "/panel.js")
    return only("GET") ? Answer{200, "text/javascript; charset=utf-8", resource("panel.js"), {}}
                       : notAllowed("GET");
  if (r.path == "/panel.css")
    return only("GET") ? Answer{200, "text/css; charset=utf-8", resource("panel.css"), {}}
                       : notAllowed("GET");
  if (r.path == "/session") {
    if (!only("GET"))
      return notAllowed("GET");
    QString token;
    const WebAuth::Role role = roleOf(r, &token);
    return Answer{200,
                  "application/json",
                  QJsonDocument(QJsonObject{{QLatin1String("role"), QLatin1String(roleName(role))},
                                            {QLatin1String("password"), m_auth.hasPassword()}})
                      .toJson(QJsonDocument::Compact),
                  {}};
  }
  if (r.path == "/favicon.ico")
    return Answer{204, "image/x-icon", QByteArray(), {}};
  if (r.path == "/signin")
    return only("POST") ? signIn(r, socket) : notAllowed("POST");
  if (r.path == "/signout")
    return only("POST") ? signOut(r) : notAllowed("POST");
  return Answer{404, "application/json", errorJson(tr("Gibt es hier nicht.")), {}};
}

WebPanel::Answer WebPanel::hostRefused() const {
  return {403,
          "application/json",
          errorJson(m_auth.hasPassword()
                        ? tr("Unter diesem Namen nicht erreichbar (ekd500 --web-host NAME "
                             "nimmt ihn auf).")
                        : tr("Ohne Passwort nur über localhost oder 127.0.0.1 erreichbar.")),
          {}};
}

// The password is checked on a thread of the pool: a slow hash on the program's own thread
// would stop the poll cycle (and the panel) for half a second a try. The request waits, and
// only one try from an address is checked at a time.
std::optional<WebPanel::Answer> WebPanel::signIn(const HttpRequest &r, QTcpSocket *socket) {
  const QString host = QString::fromLatin1(r.header("host"));
  if (!WebAuth::originAllowed(QString::fromLatin1(r.header("origin")), host, m_tls))
    return Answer{
        403, "application/json", errorJson(tr("Anmeldung nur von dieser Seite aus.")), {}};
  if (!m_auth.hasPassword())
    return Answer{200, "application/json", R"({"role":"operate"})", {}};
  const auto wait = [](qint64 ms) {
    const int seconds = int((ms + 999) / 1000);
    return Answer{
        429,
        "application/json",
        errorJson(tr("Zu viele Fehlversuche: bitte %n Sekunde(n) warten.", nullptr, seconds)),
        {{"Retry-After", QByteArray::number(seconds)}}};
  };
  // A browser that signed in before counts as itself; any other by its address's network. The
  // pool takes the checks in turn, one at a time from each: many addresses make the owner wait
  // a little, not refuse.
  const QString device = m_auth.deviceFrom(r.header("cookie"), port(), m_tls);
  const QString from = device.isEmpty() ? WebAuth::failureKey(plain(socket->peerAddress()))
                                        : QStringLiteral("device:") + device;
  const WebAuth::Attempt attempt = m_auth.begin(from, now());
  if (!attempt.admitted)
    return wait(attempt.retryAfterMs);
  const QString password =
      QJsonDocument::fromJson(r.body).object().value(QLatin1String("password")).toString();
  QObject::disconnect(socket, &QTcpSocket::readyRead, this, nullptr);
  const QPointer<QTcpSocket> waiting(socket);
  const quint64 passwords = m_passwordsSet;
  const bool known = !device.isEmpty();
  m_checks.start([this, waiting, from, password, attempt, passwords, known] {
    const WebAuth::Role role = WebAuth::check(password, attempt);
    QMetaObject::invokeMethod(
        this, [=, this] { signedIn(waiting, from, role, passwords, known); }, Qt::QueuedConnection);
  });
  return std::nullopt;
}

void WebPanel::signedIn(const QPointer<QTcpSocket> &socket, const QString &from,
                        WebAuth::Role checked, quint64 passwords, bool knownDevice) {
  // Passwords set while it was checked: the try counts for nothing, and opens nothing.
  const WebAuth::SignIn in =
      passwords == m_passwordsSet ? m_auth.finish(checked, from, now()) : WebAuth::SignIn{};
  if (!socket || socket->state() != QAbstractSocket::ConnectedState)
    return;
  if (in.role == WebAuth::Role::None) {
    send(socket, {401, "application/json", errorJson(tr("Falsches Passwort.")), {}});
    return;
  }
  // A browser new to the page also gets its device cookie (see WebAuth).
  QList<QPair<QByteArray, QByteArray>> headers{
      {"Set-Cookie", WebAuth::cookie(in.token, port(), m_tls)}};
  if (!knownDevice)
    headers.append({"Set-Cookie", m_auth.deviceCookie(port(), m_tls)});
  send(socket,
       {200, "application/json",
        QJsonDocument(QJsonObject{{QLatin1String("role"), QLatin1String(roleName(in.role))}})
            .toJson(QJsonDocument::Compact),
        headers});
}

WebPanel::Answer WebPanel::signOut(const HttpRequest &r) {
  const QString host = QString::fromLatin1(r.header("host"));
  if (!WebAuth::originAllowed(QString::fromLatin1(r.header("origin")), host, m_tls))
    return {403, "application/json", errorJson(tr("Abmelden nur von dieser Seite aus.")), {}};
  const QString token = WebAuth::tokenFrom(r.header("cookie"), port(), m_tls);
  if (!token.isEmpty()) {
    m_auth.signOut(token);
    for (Channel &c : m_channels) {
      if (c.token == token && c.socket)
        c.socket->close(QWebSocketProtocol::CloseCodeNormal, QStringLiteral("signed out"));
    }
  }
  return {200, "application/json", "{}", {{"Set-Cookie", WebAuth::clearingCookie(port(), m_tls)}}};
}

void WebPanel::openChannel(const HttpRequest &r, qsizetype headLength, QTcpSocket *socket) {
  if (!hostAllowed(r)) {
    send(socket, hostRefused());
    return;
  }
  if (r.method != "GET" || !r.headerHasToken("upgrade", "websocket") ||
      r.header("sec-websocket-version") != "13") {
    send(socket, {426,
                  "application/json",
                  errorJson(tr("Ungültige Anfrage.")),
                  {{"Upgrade", "websocket"}, {"Sec-WebSocket-Version", "13"}}});
    return;
  }
  // What the socket server would refuse is refused here, with this server's own answer.
  if (!r.headerHasToken("connection", "upgrade") ||
      QByteArray::fromBase64(r.header("sec-websocket-key")).size() != 16) {
    send(socket, {400, "application/json", errorJson(tr("Ungültige Anfrage.")), {}});
    return;
  }
  const QString host = QString::fromLatin1(r.header("host"));
  if (!WebAuth::originAllowed(QString::fromLatin1(r.header("origin")), host, m_tls)) {
    send(socket, {403, "application/json", errorJson(tr("Nur für diese Seite.")), {}});
    return;
  }
  QString token;
  const WebAuth::Role role = roleOf(r, &token);
  if (role == WebAuth::Role::None) {
    send(socket, {401, "application/json", errorJson(tr("Bitte anmelden.")), {}});
    return;
  }
  const int channels = channelCount() + int(m_handovers.size());
  if (channels >= MaxListenerChannels) {
    if (role != WebAuth::Role::Operate) {
      send(socket, {503, "application/json", errorJson(tr("Zu viele Zuhörer.")), {}});
      return;
    }
    closeQuietestListener();
  }
  forgetRequest(socket);
  QObject::disconnect(socket, nullptr, this, nullptr);
  QObject::disconnect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
  const QHostAddress address = plain(socket->peerAddress());
  auto *relay =
      new FrameRelay(socket, headLength, m_door->serverAddress(), m_door->serverPort(), this);
  Handover h{relay, address, relay->insidePort(), role, token, {}};
  h.since.start();
  m_handovers.push_back(h);
}

// Only the relays this server made come in, each once, and only for the socket server.
void WebPanel::enterDoor() {
  while (QTcpSocket *s = m_door->nextPendingConnection()) {
    const bool ours = std::any_of(m_handovers.begin(), m_handovers.end(), [s](const Handover &h) {
      return h.relay && h.port == s->peerPort();
    });
    if (!ours || !s->peerAddress().isLoopback()) {
      s->abort();
      s->deleteLater();
      continue;
    }
    s->setParent(nullptr); // the socket server's channel takes it over
    m_ws->handleConnection(s);
  }
}

void WebPanel::closeQuietestListener() {
  Channel *quietest = nullptr;
  for (Channel &c : m_channels) {
    if (c.socket && c.role == WebAuth::Role::Listen && (!quietest || c.heardAt < quietest->heardAt))
      quietest = &c;
  }
  if (quietest)
    quietest->socket->close(QWebSocketProtocol::CloseCodeGoingAway,
                            QStringLiteral("room for the operator"));
}

void WebPanel::adopt() {
  while (QWebSocket *ws = m_ws->nextPendingConnection()) {
    const auto h = std::find_if(m_handovers.begin(), m_handovers.end(), [ws](const Handover &o) {
      return o.relay && o.port == ws->peerPort();
    });
    if (h == m_handovers.end()) {
      ws->abort();
      ws->deleteLater();
      continue;
    }
    Channel c;
    c.socket = ws;
    c.relay = h->relay;
    c.address = h->address;
    c.role = h->role;
    c.token = h->token;
    c.heardAt = now();
    m_handovers.erase(h);
    ws->setParent(this);
    ws->setMaxAllowedIncomingMessageSize(MaxMessage);
    ws->setMaxAllowedIncomingFrameSize(MaxMessage);
    connect(ws, &QWebSocket::textMessageReceived, this,
            [this, ws](const QString &text) { message(ws, text); });
    connect(ws, &QWebSocket::binaryMessageReceived, ws, [ws] {
      ws->close(QWebSocketProtocol::CloseCodeDatatypeNotSupported, QStringLiteral("text only"));
    });
    // Queued: a channel closed while the state goes out is forgotten after the loop.
    connect(
        ws, &QWebSocket::disconnected, this, [this, ws] { forgetChannel(ws); },
        Qt::QueuedConnection);
    m_channels.push_back(c);
    Channel &added = m_channels.back();
    post(added, WebMessages::hello(QLatin1String(roleName(c.role)), !c.token.isEmpty()));
    m_mirror.setWatched(true);
    post(added, m_mirror.state());
    post(added, m_mirror.onAir());
    post(added, WebMessages::channel(added.memory));
    Q_EMIT channelsChanged(channelCount());
  }
}

void WebPanel::send(QTcpSocket *socket, const Answer &a) {
  forgetRequest(socket);
  QObject::disconnect(socket, &QTcpSocket::readyRead, this, nullptr);
  QByteArray out = "HTTP/1.1 " + QByteArray::number(a.status) + ' ' + reason(a.status) + "\r\n";
  out += "Content-Type: " + a.type + "\r\n";
  out += "Content-Length: " + QByteArray::number(a.body.size()) + "\r\n";
  out += "Connection: close\r\n"
         "Cache-Control: no-store\r\n"
         "X-Content-Type-Options: nosniff\r\n"
         "X-Frame-Options: DENY\r\n"
         "Referrer-Policy: no-referrer\r\n"
         "Content-Security-Policy: default-src 'self'; connect-src 'self'; img-src 'self' data:; "
         "frame-ancestors 'none'; base-uri 'none'; form-action 'self'\r\n";
  if (m_tls)
    out += "Strict-Transport-Security: max-age=31536000\r\n";
  for (const auto &[name, value] : a.headers)
    out += name + ": " + value + "\r\n";
  out += "\r\n" + a.body;
  socket->write(out);
  socket->disconnectFromHost();
}

void WebPanel::forgetRequest(QTcpSocket *socket) {
  std::erase_if(m_requests, [socket](const Request &r) { return r.socket == socket || !r.socket; });
}

void WebPanel::closeStale() {
  std::vector<QTcpSocket *> late;
  for (const Request &r : m_requests) {
    if (r.socket && r.since.elapsed() > RequestTimeoutMs)
      late.push_back(r.socket);
  }
  for (QTcpSocket *s : late)
    send(s, {408, "application/json", errorJson(tr("Ungültige Anfrage.")), {}});
  // A handshake the socket server refused leaves its socket closed with us.
  std::erase_if(m_handovers, [](const Handover &h) {
    if (h.relay && h.since.elapsed() <= HandoverMs)
      return false;
    if (h.relay)
      h.relay->abort();
    return true;
  });
  // A channel lives as long as its session: signed out elsewhere, or ended by a new password.
  // An open channel counts as use, so a page left open does not end its session.
  for (Channel &c : m_channels) {
    if (c.socket && !c.token.isEmpty() && m_auth.roleOf(c.token, now()) == WebAuth::Role::None)
      c.socket->close(QWebSocketProtocol::CloseCodePolicyViolated, QStringLiteral("signed out"));
  }
}

void WebPanel::message(QWebSocket *socket, const QString &text) {
  Channel *c = channelOf(socket);
  if (!c)
    return;
  c->heardAt = now();
  if (!c->token.isEmpty() && m_auth.roleOf(c->token, now()) == WebAuth::Role::None) {
    socket->close(QWebSocketProtocol::CloseCodePolicyViolated, QStringLiteral("signed out"));
    return;
  }
  const WebMessages::Read read = WebMessages::read(text.toUtf8());
  if (!read.command) {
    post(*c, WebMessages::refused(read.error));
    return;
  }
  if (read.command->sets() && c->role != WebAuth::Role::Operate) {
    post(*c, WebMessages::refused(tr("Nur zum Zuhören angemeldet: einstellen kann, wer sich "
                                     "zum Bedienen anmeldet.")));
    return;
  }
  if (!read.command->sets()) {
    search(socket, *read.command);
    return;
  }
  if (const QByteArray answer = m_mirror.carryOut(*read.command, c->memory); !answer.isEmpty())
    post(*c, answer);
}

WebPanel::Channel *WebPanel::channelOf(const QWebSocket *socket) {
  const auto c = std::find_if(m_channels.begin(), m_channels.end(),
                              [socket](const Channel &o) { return o.socket == socket; });
  return c == m_channels.end() ? nullptr : &*c;
}

// Searches are paced per page: a page asking as fast as it can must not take the program's
// thread (and the poll cycle) from the rest.
void WebPanel::search(QWebSocket *socket, const WebMessages::Command &command) {
  Channel *c = channelOf(socket);
  if (!c)
    return;
  const qint64 due = c->searchedAt + SearchIntervalMs;
  if (now() < due) {
    const bool waiting = c->waitingSearch.has_value();
    c->waitingSearch = command;
    if (!waiting) {
      QTimer::singleShot(int(due - now()), this, [this, s = QPointer<QWebSocket>(socket)] {
        if (Channel *w = s ? channelOf(s) : nullptr; w && w->waitingSearch)
          search(s, *std::exchange(w->waitingSearch, std::nullopt));
      });
    }
    return;
  }
  c->searchedAt = now();
  if (const QByteArray answer = m_mirror.carryOut(command, c->memory); !answer.isEmpty())
    post(*c, answer);
}

QByteArray WebPanel::page() const {
  QByteArray html = resource("index.html");
  for (const PageText &t : PageTexts)
    html.replace("{{" + QByteArray(t.key) + "}}",
                 QCoreApplication::translate("WebPanel", t.text).toHtmlEscaped().toUtf8());
  QJsonObject texts;
  for (const PageText &t : ScriptTexts)
    texts.insert(QLatin1String(t.key), QCoreApplication::translate("WebPanel", t.text));
  // Data in a script element: no "<" may end it early.
  const QByteArray json =
      QJsonDocument(texts).toJson(QJsonDocument::Compact).replace("<", "\\u003c");
  html.replace("{{texts}}", json);
  html.replace("{{lang}}", Language::current().toLatin1());
  return html;
}

void WebPanel::forgetChannel(QWebSocket *socket) {
  const auto before = m_channels.size();
  std::erase_if(m_channels, [socket](const Channel &c) { return c.socket == socket || !c.socket; });
  socket->deleteLater();
  m_mirror.setWatched(!m_channels.empty());
  if (m_channels.size() != before)
    Q_EMIT channelsChanged(channelCount());
}

// A page that does not take what it is sent is closed rather than kept in memory.
void WebPanel::post(Channel &c, const QByteArray &json) {
  if (!c.socket)
    return;
  if (c.socket->bytesToWrite() + (c.relay ? c.relay->bytesToPage() : 0) > MaxPendingWrite) {
    if (c.relay)
      c.relay->abort();
    c.socket->abort();
    return;
  }
  c.socket->sendTextMessage(QString::fromUtf8(json));
}

void WebPanel::broadcast(const QByteArray &json) {
  for (Channel &c : m_channels)
    post(c, json);
}
