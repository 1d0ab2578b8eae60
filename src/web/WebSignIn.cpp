#include "WebSignIn.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QTcpSocket>

WebSignIn::WebSignIn(QObject *parent) : QObject(parent) {
  m_clock.start();
  m_checks.setMaxThreadCount(2);
}

WebSignIn::~WebSignIn() { m_checks.waitForDone(); }

void WebSignIn::setPasswords(const QString &operateStored, const QString &listenStored) {
  ++m_passwordsSet;
  m_auth = WebAuth();
  m_auth.setStored(WebAuth::Role::Operate, operateStored);
  m_auth.setStored(WebAuth::Role::Listen, listenStored);
}

void WebSignIn::servedAt(quint16 port, bool tls) {
  m_port = port;
  m_tls = tls;
}

WebAuth::Role WebSignIn::roleOf(const HttpRequest &r, QString *token) {
  if (!m_auth.hasPassword())
    return WebAuth::Role::Operate;
  *token = WebAuth::tokenFrom(r.header("cookie"), m_port, m_tls);
  return m_auth.roleOf(*token, now());
}

bool WebSignIn::stillSignedIn(const QString &token) {
  return m_auth.roleOf(token, now()) != WebAuth::Role::None;
}

WebAnswer WebSignIn::session(const HttpRequest &r) {
  QString token;
  const WebAuth::Role role = roleOf(r, &token);
  return WebRoutes::json(
      QJsonDocument(QJsonObject{{QLatin1String("role"), QLatin1String(WebRoutes::roleName(role))},
                                {QLatin1String("password"), m_auth.hasPassword()}})
          .toJson(QJsonDocument::Compact));
}

// The request waits while its password is checked, and only one try from an address is
// checked at a time.
std::optional<WebAnswer> WebSignIn::signIn(const HttpRequest &r, QTcpSocket *socket,
                                           const QString &network) {
  const QString host = QString::fromLatin1(r.header("host"));
  if (!WebAuth::originAllowed(QString::fromLatin1(r.header("origin")), host, m_tls))
    return WebRoutes::error(403, tr("Anmeldung nur von dieser Seite aus."));
  if (!m_auth.hasPassword())
    return WebRoutes::json(R"({"role":"operate"})");
  // A browser that signed in before counts as itself; any other by its address's network. The
  // pool takes the checks in turn, one at a time from each.
  const QString device = m_auth.deviceFrom(r.header("cookie"), m_port, m_tls);
  const QString from = device.isEmpty() ? network : QStringLiteral("device:") + device;
  const WebAuth::Attempt attempt = m_auth.begin(from, now());
  if (!attempt.admitted) {
    const int seconds = int((attempt.retryAfterMs + 999) / 1000);
    return WebRoutes::error(
        429, tr("Zu viele Fehlversuche: bitte %n Sekunde(n) warten.", nullptr, seconds),
        {{"Retry-After", QByteArray::number(seconds)}});
  }
  const QString password =
      QJsonDocument::fromJson(r.body).object().value(QLatin1String("password")).toString();
  const QPointer<QTcpSocket> waiting(socket);
  const quint64 passwords = m_passwordsSet;
  const bool known = !device.isEmpty();
  // A browser that signed in before goes ahead of every stranger waiting: the owner gets in
  // within a check or two however many addresses guess.
  m_checks.start(
      [this, waiting, from, password, attempt, passwords, known] {
        const WebAuth::Role role = WebAuth::check(password, attempt);
        QMetaObject::invokeMethod(
            this, [=, this] { checked(waiting, from, role, passwords, known); },
            Qt::QueuedConnection);
      },
      known ? 1 : 0);
  return std::nullopt;
}

void WebSignIn::checked(const QPointer<QTcpSocket> &socket, const QString &from, WebAuth::Role role,
                        quint64 passwords, bool knownDevice) {
  // Passwords set while it was checked: the try counts for nothing, and opens nothing.
  const WebAuth::SignIn in =
      passwords == m_passwordsSet ? m_auth.finish(role, from, now()) : WebAuth::SignIn{};
  if (!socket || socket->state() != QAbstractSocket::ConnectedState)
    return;
  if (in.role == WebAuth::Role::None) {
    Q_EMIT answered(socket, WebRoutes::error(401, tr("Falsches Passwort.")));
    return;
  }
  if (in.role == WebAuth::Role::Operate)
    Q_EMIT operatorAt(socket->peerAddress());
  // A browser new to the page also gets its device cookie (see WebAuth).
  QList<QPair<QByteArray, QByteArray>> headers{
      {"Set-Cookie", WebAuth::cookie(in.token, m_port, m_tls)}};
  if (!knownDevice)
    headers.append({"Set-Cookie", m_auth.deviceCookie(m_port, m_tls)});
  Q_EMIT answered(
      socket,
      WebRoutes::json(QJsonDocument(QJsonObject{{QLatin1String("role"),
                                                 QLatin1String(WebRoutes::roleName(in.role))}})
                          .toJson(QJsonDocument::Compact),
                      headers));
}

bool WebSignIn::knownBrowser(const HttpRequest &r) {
  if (!m_auth.hasPassword())
    return false; // without one, nobody is known
  QString token;
  return !m_auth.deviceFrom(r.header("cookie"), m_port, m_tls).isEmpty() ||
         roleOf(r, &token) != WebAuth::Role::None;
}

WebAnswer WebSignIn::signOut(const HttpRequest &r, QString *ended) {
  const QString host = QString::fromLatin1(r.header("host"));
  if (!WebAuth::originAllowed(QString::fromLatin1(r.header("origin")), host, m_tls))
    return WebRoutes::error(403, tr("Abmelden nur von dieser Seite aus."));
  *ended = WebAuth::tokenFrom(r.header("cookie"), m_port, m_tls);
  if (!ended->isEmpty())
    m_auth.signOut(*ended);
  return WebRoutes::json("{}", {{"Set-Cookie", WebAuth::clearingCookie(m_port, m_tls)}});
}
