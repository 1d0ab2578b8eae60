/*
 * Takes each connection from the listener through its life here: it is given a place or refused,
 * read until its request is whole, then answered once and closed, or handed to PageChannels as a
 * live channel. Waiting requests and running downloads are kept in two lists which, together with
 * the open channels, make up the count the limits are held against. Most answers leave through
 * send(), which also gives the place back; a sign-in's answer comes later, by a signal from
 * WebSignIn. Aborting a socket can change these lists at once through its disconnected signal, so
 * loops that close sockets first copy what they need. A timer running while the service listens
 * ends what has waited too long.
 */
#include "WebService.h"

#include "WebLog.h"

#include <QFileInfo>
#include <QLoggingCategory>
#include <QTcpSocket>
#include <QUrl>

namespace {
constexpr quint16 ClosePolicy = 1008; // the close code of a channel whose session ended

} // namespace

WebService::WebService(const PageChannels::Program &program, QObject *parent)
    : QObject(parent), m_pages(program) {
  m_pages.stillSignedIn = [this](const QString &token) { return m_signIn.stillSignedIn(token); };
  connect(&m_pages, &PageChannels::countChanged, this, [this](int count) {
    m_liveChannels = count;
    Q_EMIT channelsChanged(count);
  });
  connect(&m_listener, &WebListener::arrived, this, &WebService::accept);
  connect(&m_signIn, &WebSignIn::answered, this, &WebService::send);
  // The address is stored in the same plain form that accept() and makeRoomForOwner() look up; in
  // another form the operator's address would not be found again.
  connect(&m_signIn, &WebSignIn::operatorAt, this,
          [this](const QHostAddress &a) { m_listener.owners().add(WebListener::plain(a)); });
  m_clock.start();
  // Limits are checked once a second, so a wait ends up to about a second after its limit: a
  // request on trial after 2 to 3 seconds, not at exactly 2000 ms.
  m_stale.setInterval(1000);
  connect(&m_stale, &QTimer::timeout, this, &WebService::closeStale);
}

// Whoever listens to the count may be gone already.
WebService::~WebService() {
  blockSignals(true);
  close();
}

// Nothing is compared: setting the same passwords again also ends the sessions and closes the
// channels. Requests being read and downloads under way go on.
void WebService::setPasswords(const QString &operateStored, const QString &listenStored) {
  m_signIn.setPasswords(operateStored, listenStored);
  m_pages.closeAll(ClosePolicy, QStringLiteral("signed out"));
}

void WebService::setHostNames(const QStringList &names) { m_guard.setHostNames(names); }

// Closes whatever was being served before it checks anything, so a call that fails leaves the
// service stopped, not running as before.
bool WebService::listen(const QHostAddress &address, quint16 port, const Tls &tls) {
  close();
  m_error.clear();
  // Without a password WebSignIn gives every request the operator's role, so only a loopback
  // address may be served that way.
  if (!address.isLoopback() && !m_signIn.hasPassword()) {
    m_error = tr("Die Web-Seite wurde nicht gestartet: %1 ist vom Netz aus erreichbar, und es "
                 "ist kein Passwort gesetzt (ekd500 web-password).")
                  .arg(QStringLiteral("%1:%2").arg(address.toString()).arg(port));
    return false;
  }
  if (!m_listener.listen(address, port, tls)) {
    m_error = m_listener.error();
    return false;
  }
  m_address = address;
  m_guard.setServedAddress(address);
  // Sign-in reads and writes its cookies with this port and TLS state, so it takes them from the
  // listener once that is running, before a request is handled.
  m_signIn.servedAt(m_listener.port(), m_listener.tls());
  m_stale.start();
  return true;
}

void WebService::close() {
  m_stale.stop();
  // Each list is emptied before its sockets are aborted: abort() emits disconnected, and
  // forgetRequest() would otherwise erase from the very list being walked.
  for (auto *list : {&m_requests, &m_downloads}) {
    for (const Request &r : std::exchange(*list, {})) {
      if (r.socket)
        r.socket->abort();
    }
  }
  m_pages.abortAll();
  m_listener.close();
}

bool WebService::isListening() const { return m_listener.isListening(); }
quint16 WebService::port() const { return m_listener.port(); }

QString WebService::url() const {
  // QUrl puts an IPv6 address in its brackets.
  QUrl url;
  url.setScheme(tls() ? QStringLiteral("https") : QStringLiteral("http"));
  url.setHost(m_address.toString());
  url.setPort(port());
  url.setPath(QStringLiteral("/"));
  return url.toString();
}

// Requests on trial count too, since they lie in m_requests; entries whose socket is already gone
// do not.
int WebService::clientsFrom(const QString &network) const {
  int n = 0;
  for (const auto *list : {&m_requests, &m_downloads}) {
    for (const Request &r : *list)
      n += r.socket && WebAuth::failureKey(WebListener::plain(r.socket->peerAddress())) == network;
  }
  return n + m_pages.countFrom(network);
}

void WebService::accept(QTcpSocket *s) {
  connect(s, &QTcpSocket::disconnected, s, &QObject::deleteLater);
  const QHostAddress from = WebListener::plain(s->peerAddress());
  const int mine = clientsFrom(WebAuth::failureKey(from));
  Request r{s, {}, false};
  // The order matters: makeRoomForOwner() closes somebody's connection, so it is tried last, only
  // when the guard has refused, the address is one the operator signed in from, and its network is
  // below its own limit.
  if (!WebGuard::admits(clientCount(), mine) &&
      !(mine < MaxPerAddress && m_listener.owners().contains(from) && makeRoomForOwner())) {
    // A trial can only be passed by a browser known here, and without a password none is; a
    // network already at its limit gets no trial either.
    if (mine >= MaxPerAddress || !m_signIn.hasPassword()) {
      send(s, WebRoutes::error(503, tr("Zu viele Verbindungen.")));
      return;
    }
    makeTrialPlace();
    r.onTrial = true;
  }
  r.since.start();
  m_requests.push_back(r);
  connect(s, &QTcpSocket::readyRead, this, [this, s] { readRequest(s); });
  connect(s, &QTcpSocket::disconnected, this, [this, s] { forgetRequest(s); });
  // Bytes that came before readyRead was connected raise no new signal, so they are read now.
  if (s->bytesAvailable() > 0)
    readRequest(s);
}

// The places are full and the operator comes from an address it signed in from before: a
// stranger's request still being read (idle, or a slow head) gives way, the oldest first, else
// a stranger's download.
bool WebService::makeRoomForOwner(const QTcpSocket *owner) {
  for (auto *list : {&m_requests, &m_downloads}) {
    for (Request &r : *list) {
      // Requests on trial are passed over: they stand beyond the places, so closing one would free
      // none. New requests are appended to m_requests, so the first match there is the oldest.
      if (r.socket && r.socket != owner && !r.onTrial &&
          !m_listener.owners().contains(WebListener::plain(r.socket->peerAddress()))) {
        // The pointer is copied because abort() may erase the entry `r` refers to. The erase after
        // it is needed for downloads, as forgetRequest() clears only m_requests.
        QTcpSocket *gone = r.socket;
        gone->abort(); // its disconnected forgets it
        std::erase_if(*list, [gone](const Request &o) { return o.socket == gone; });
        return true;
      }
    }
  }
  return false; // live pages are closed in turn for the operator's own page (makeRoom)
}

void WebService::makeTrialPlace() {
  const Request *oldest = nullptr;
  int trials = 0;
  for (const Request &r : m_requests) {
    if (r.socket && r.onTrial) {
      ++trials;
      if (!oldest || r.since.elapsed() > oldest->since.elapsed())
        oldest = &r;
    }
  }
  // With two places for trials, a third arrival closes the one that has waited longest, leaving
  // one beside the newcomer.
  if (trials >= KeptForKnownBrowsers && oldest) {
    QTcpSocket *gone = oldest->socket;
    gone->abort();
    std::erase_if(m_requests, [gone](const Request &o) { return o.socket == gone; });
  }
}

// The request is looked at where it lies: a live channel's handshake stays in the socket for
// the socket server to read.
void WebService::readRequest(QTcpSocket *socket) {
  // Peeking leaves the bytes in the socket, so each readyRead parses the request again from its
  // start until it is whole; one that never is ends in closeStale().
  const HttpRequest::Parsed p =
      HttpRequest::parse(socket->peek(HttpRequest::MaxHead + HttpRequest::MaxBody));
  switch (p.state) {
  case HttpRequest::State::Incomplete:
    return;
  case HttpRequest::State::Bad:
    send(socket, WebRoutes::badRequest(p.status));
    return;
  case HttpRequest::State::Complete:
    break;
  }
  // Pace is counted once a request is whole, so a head arriving in many pieces counts as one
  // request.
  if (!m_guard.paced(WebAuth::failureKey(WebListener::plain(socket->peerAddress())),
                     m_clock.elapsed())) {
    send(socket, WebRoutes::error(429, tr("Zu viele Anfragen: bitte kurz warten."),
                                  {{"Retry-After", "1"}}));
    return;
  }
  const auto requestOf = [this, socket] {
    return std::find_if(m_requests.begin(), m_requests.end(),
                        [socket](const Request &o) { return o.socket == socket; });
  };
  if (const auto trial = requestOf(); trial != m_requests.end() && trial->onTrial) {
    // Heard out beyond the places: a browser known here takes a stranger's place (which
    // changes the list: its own entry is looked up again).
    if (!m_signIn.knownBrowser(p.request) || !makeRoomForOwner(socket)) {
      send(socket, WebRoutes::error(503, tr("Zu viele Verbindungen.")));
      return;
    }
    // Only the mark is cleared; `since` runs on. A request let in after 1.5 s has 8.5 s left of
    // its 10.
    requestOf()->onTrial = false;
  }
  if (p.request.path == "/live") {
    openChannel(p.request, p.consumed, socket);
    return;
  }
  if (const auto a = answer(p.request, socket))
    send(socket, *a);
}

bool WebService::hostAllowed(const HttpRequest &r) const {
  return m_guard.hostAllowed(r, m_signIn.hasPassword());
}

std::optional<WebService::Answer> WebService::answer(const HttpRequest &r, QTcpSocket *socket) {
  if (!hostAllowed(r))
    return WebRoutes::hostRefused(m_signIn.hasPassword());
  if (auto fixed = WebRoutes::fixed(r))
    return fixed;
  const auto only = [&r](const char *method) { return r.method == method; };
  if (r.path == "/session")
    return only("GET") ? m_signIn.session(r) : WebRoutes::notAllowed("GET");
  if (r.path == "/signin") {
    if (!only("POST"))
      return WebRoutes::notAllowed("POST");
    // While the password is checked the request keeps its place and its time limit. Its bytes are
    // still in the socket, so another readyRead would parse the same request again and start a
    // second check.
    const auto now =
        m_signIn.signIn(r, socket, WebAuth::failureKey(WebListener::plain(socket->peerAddress())));
    if (!now) // being checked: nothing more is read from it
      QObject::disconnect(socket, &QTcpSocket::readyRead, this, nullptr);
    return now;
  }
  if (r.path == "/signout")
    return only("POST") ? signOut(r) : WebRoutes::notAllowed("POST");
  if (r.path.startsWith("/recordings/"))
    return only("GET") ? recordingFile(r, socket) : WebRoutes::notAllowed("GET");
  return WebRoutes::notFound();
}

WebService::Answer WebService::signOut(const HttpRequest &r) {
  QString ended;
  const Answer a = m_signIn.signOut(r, &ended);
  m_pages.closeSession(ended);
  return a;
}

// Each refusal is an ordinary HTTP answer, possible because nothing has been taken from the socket
// yet. makeRoom() comes last because it may close another page's channel, which a request refused
// for other reasons must not cause.
void WebService::openChannel(const HttpRequest &r, qsizetype headLength, QTcpSocket *socket) {
  if (!hostAllowed(r)) {
    send(socket, WebRoutes::hostRefused(m_signIn.hasPassword()));
    return;
  }
  if (r.method != "GET" || !r.headerHasToken("upgrade", "websocket") ||
      r.header("sec-websocket-version") != "13") {
    send(socket, WebRoutes::error(426, WebRoutes::tr("Ungültige Anfrage."),
                                  {{"Upgrade", "websocket"}, {"Sec-WebSocket-Version", "13"}}));
    return;
  }
  // What the socket server would refuse is refused here, with this server's own answer.
  if (!r.headerHasToken("connection", "upgrade") ||
      QByteArray::fromBase64(r.header("sec-websocket-key")).size() != 16) {
    send(socket, WebRoutes::badRequest());
    return;
  }
  const QString host = QString::fromLatin1(r.header("host"));
  // Browsers let any site's page open a WebSocket and send this site's cookies along, so the
  // cookie alone does not show that the request comes from this page.
  if (!WebAuth::originAllowed(QString::fromLatin1(r.header("origin")), host, tls())) {
    send(socket, WebRoutes::error(403, tr("Nur für diese Seite.")));
    return;
  }
  QString token;
  const WebAuth::Role role = m_signIn.roleOf(r, &token);
  if (role == WebAuth::Role::None) {
    send(socket, WebRoutes::error(401, tr("Bitte anmelden.")));
    return;
  }
  if (m_pages.heldOff(WebAuth::failureKey(WebListener::plain(socket->peerAddress())))) {
    send(socket, WebRoutes::error(429, tr("Zu viele Nachrichten: bitte später wieder."),
                                  {{"Retry-After", "30"}}));
    return;
  }
  if (!m_pages.makeRoom(role, MaxListenerChannels)) {
    send(socket, WebRoutes::error(503, tr("Zu viele Zuhörer.")));
    return;
  }
  // The place as a request is given up before the channel is counted, so the connection does not
  // count twice.
  forgetRequest(socket);
  // Ends readRequest() and forgetRequest() for this socket, or later channel data would be parsed
  // as HTTP. The deleteLater connection has the socket itself as receiver, so it must be cut
  // separately.
  QObject::disconnect(socket, nullptr, this, nullptr);
  QObject::disconnect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
  const QHostAddress address = WebListener::plain(socket->peerAddress());
  m_pages.open(
      new PageChannel(socket, headLength, r.header("sec-websocket-key"), MaxMessage, nullptr),
      address, role, token);
}

void WebService::send(QTcpSocket *socket, const Answer &a) {
  forgetRequest(socket);
  QObject::disconnect(socket, &QTcpSocket::readyRead, this, nullptr);
  socket->write(WebRoutes::bytes(a, tls()));
  // Closes only after the written answer has gone out; abort() would throw away what is still
  // buffered.
  socket->disconnectFromHost();
}

void WebService::forgetRequest(QTcpSocket *socket) {
  // Entries whose socket was deleted meanwhile are swept out as well.
  std::erase_if(m_requests, [socket](const Request &r) { return r.socket == socket || !r.socket; });
}

void WebService::closeStale() {
  // Sockets are gathered first because send() erases from m_requests, which would break the loop
  // over it.
  std::vector<QTcpSocket *> late;
  for (const Request &r : m_requests) {
    if (r.socket && r.since.elapsed() > (r.onTrial ? TrialMs : RequestTimeoutMs))
      late.push_back(r.socket);
  }
  for (QTcpSocket *s : late)
    send(s, WebRoutes::badRequest(408));
  // Closing gives back the socket's buffers and the file.
  std::vector<QPointer<QTcpSocket>> unread;
  // The predicate only collects sockets; aborting inside it could run disconnected handlers while
  // the list is being rearranged. An entry whose socket is gone is dropped too.
  std::erase_if(m_downloads, [this, &unread](const Request &r) {
    if (r.socket && r.since.elapsed() <= m_downloadIdleMs)
      return false;
    unread.push_back(r.socket);
    return true;
  });
  for (const QPointer<QTcpSocket> &s : unread) {
    if (s)
      s->abort();
  }
  // A session can also end without a sign-out, so the open channels' tokens are asked about again
  // at each tick.
  m_pages.closeSignedOut([this](const QString &token) { return m_signIn.stillSignedIn(token); });
}
