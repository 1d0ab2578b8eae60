/*
 * Checks passwords, holds the sessions and failure counts in memory, and builds and reads the
 * cookies that carry them. A sign-in passes through begin(), which copies the stored forms into an
 * Attempt, then check(), which works on that copy alone, then finish(), which records a failure or
 * opens a session. The token that finish() returns goes out through cookie(), comes back through
 * tokenFrom() and is looked up by roleOf(). Device cookies need no table: their signature under
 * m_deviceKey is checked when they return.
 */
#include "WebAuth.h"

#include <QCryptographicHash>
#include <QMessageAuthenticationCode>
#include <QPasswordDigestor>
#include <QRandomGenerator>
#include <QUrl>

namespace {
constexpr char Scheme[] = "pbkdf2-sha256";
constexpr char CookieName[] = "ekd500_session";

// The source is filled in 32-bit words, so n must be a multiple of 4; with any other n the last
// bytes would stay uninitialized.
QByteArray randomBytes(int n) {
  QByteArray bytes(n, Qt::Uninitialized);
  QRandomGenerator::system()->fillRange(reinterpret_cast<quint32 *>(bytes.data()), n / 4);
  return bytes;
}

// Compares in time that depends only on the length, not on where the bytes differ.
bool sameBytes(const QByteArray &a, const QByteArray &b) {
  if (a.size() != b.size())
    return false;
  // Differences are gathered with OR and judged once at the end; leaving the loop at the first
  // mismatch would make the time tell how many bytes were right.
  unsigned char diff = 0;
  for (qsizetype i = 0; i < a.size(); ++i)
    diff |= static_cast<unsigned char>(a[i] ^ b[i]);
  return diff == 0;
}
} // namespace

QString WebAuth::hashPassword(const QString &password, int iterations, const QByteArray &salt) {
  const QByteArray s = salt.isEmpty() ? randomBytes(16) : salt;
  const QByteArray key = QPasswordDigestor::deriveKeyPbkdf2(QCryptographicHash::Sha256,
                                                            password.toUtf8(), s, iterations, 32);
  // Base64 never contains '$', so verify() can split the form back into exactly four parts.
  return QStringLiteral("%1$%2$%3$%4")
      .arg(QLatin1String(Scheme))
      .arg(iterations)
      .arg(QString::fromLatin1(s.toBase64()), QString::fromLatin1(key.toBase64()));
}

bool WebAuth::verify(const QString &password, const QString &stored) {
  const QStringList parts = stored.split(QLatin1Char('$'));
  if (parts.size() != 4 || parts[0] != QLatin1String(Scheme))
    return false;
  bool ok = false;
  // The range also binds hashPassword(): a form made there with fewer than 1000 iterations is
  // never accepted here.
  const int iterations = parts[1].toInt(&ok);
  // A stored form from elsewhere may not make the check run for minutes.
  if (!ok || iterations < 1000 || iterations > 10'000'000)
    return false;
  const auto salt =
      QByteArray::fromBase64Encoding(parts[2].toLatin1(), QByteArray::AbortOnBase64DecodingErrors);
  const auto hash =
      QByteArray::fromBase64Encoding(parts[3].toLatin1(), QByteArray::AbortOnBase64DecodingErrors);
  if (!salt || !hash || salt.decoded.isEmpty() || hash.decoded.size() != 32)
    return false;
  const QByteArray key = QPasswordDigestor::deriveKeyPbkdf2(
      QCryptographicHash::Sha256, password.toUtf8(), salt.decoded, iterations, 32);
  return sameBytes(key, hash.decoded);
}

// Sessions already open keep their role, and a try already admitted is still checked against the
// form it was given. Role::None changes nothing.
void WebAuth::setStored(Role role, const QString &stored) {
  if (role == Role::Listen)
    m_listen = stored;
  else if (role == Role::Operate)
    m_operate = stored;
}

WebAuth::SignIn WebAuth::signIn(const QString &password, const QHostAddress &from, qint64 nowMs) {
  const Attempt attempt = begin(from, nowMs);
  // A refused try must not reach finish(), which would clear the trying mark of the one still
  // being checked.
  if (!attempt.admitted)
    return {Role::None, QString(), attempt.retryAfterMs};
  return finish(check(password, attempt), from, nowMs);
}

WebAuth::WebAuth() : m_deviceKey(randomBytes(32)) {}

WebAuth::Attempt WebAuth::begin(const QString &who, qint64 nowMs) {
  Failures &f = m_failures[who];
  if (f.trying)
    return {false, TryingWaitMs, {}, {}};
  if (nowMs < f.until)
    return {false, f.until - nowMs, {}, {}};
  f.trying = true;
  return {true, 0, m_operate, m_listen};
}

// Operate is tried first, so a password shared by both roles signs in as Operate. A wrong password
// costs two slow derivations when both roles have one.
WebAuth::Role WebAuth::check(const QString &password, const Attempt &attempt) {
  if (!attempt.operate.isEmpty() && verify(password, attempt.operate))
    return Role::Operate;
  if (!attempt.listen.isEmpty() && verify(password, attempt.listen))
    return Role::Listen;
  return Role::None;
}

WebAuth::SignIn WebAuth::finish(Role checked, const QString &who, qint64 nowMs) {
  Failures &f = m_failures[who];
  f.trying = false;
  if (checked == Role::None) {
    ++f.count;
    // The third failure shifts by 0 and waits 1000 ms, the fourth 2000 ms, the eighth 32000 ms;
    // the ninth would give 64000 and is cut to 60000. The shift stops at 16, so a long run of
    // failures cannot overflow. The count outlasts the wait, so the next failure doubles it again.
    if (f.count >= FreeFailures)
      f.until = nowMs + std::min(MaxWaitMs, 1000LL << std::min(f.count - FreeFailures, 16));
    return {};
  }
  // This ends the life of f, which must not be used below.
  m_failures.remove(who);
  const QString token = QString::fromLatin1(
      randomBytes(32).toBase64(QByteArray::Base64UrlEncoding | QByteArray::OmitTrailingEquals));
  m_sessions.insert(token, {checked, nowMs});
  return {checked, token, 0};
}

WebAuth::Role WebAuth::roleOf(const QString &token, qint64 nowMs) {
  const auto it = m_sessions.find(token);
  if (token.isEmpty() || it == m_sessions.end())
    return Role::None;
  // The limit counts from the last use, not from the sign-in; a session idle for exactly
  // SessionIdleMs still lives.
  if (nowMs - it->lastUse > SessionIdleMs) {
    m_sessions.erase(it);
    return Role::None;
  }
  it->lastUse = nowMs;
  return it->role;
}

bool WebAuth::originAllowed(const QString &origin, const QString &host, bool tls) {
  // An Origin of "null" or an empty one has no matching scheme and is refused.
  const QUrl o(origin);
  if (!o.isValid() || o.scheme() != (tls ? QLatin1String("https") : QLatin1String("http")) ||
      !o.path().isEmpty() || host.isEmpty())
    return false;
  const int defaultPort = tls ? 443 : 80;
  // The Host header: "name", "name:port" or "[v6]:port".
  const QUrl h(QStringLiteral("x://") + host);
  if (!h.isValid() || h.host().isEmpty())
    return false;
  return o.host().compare(h.host(), Qt::CaseInsensitive) == 0 &&
         o.port(defaultPort) == h.port(defaultPort);
}

QString WebAuth::failureKey(const QHostAddress &from) {
  if (from.protocol() != QAbstractSocket::IPv6Protocol)
    return from.toString();
  // One /64 is one household's (or one attacker's) network: its addresses share a counter.
  const Q_IPV6ADDR a = from.toIPv6Address();
  return QString::fromLatin1(QByteArray(reinterpret_cast<const char *>(a.c), 8).toHex()) +
         QStringLiteral("::/64");
}

// Browsers keep cookies apart by host, not by port: the name carries the port, so that a
// second program on this host name neither overwrites nor is handed a session it could
// mistake for its own, and a token is taken only from the cookie of this port. Over TLS the
// __Host- prefix also keeps a sibling domain from setting it.
QByteArray WebAuth::cookieName(quint16 port, bool tls) {
  // Browsers accept the __Host- prefix only with Secure, Path=/ and no Domain, so the attributes
  // in cookie() and clearingCookie() must stay in step with it.
  return (tls ? QByteArray("__Host-") : QByteArray()) + CookieName + '_' + QByteArray::number(port);
}

QByteArray WebAuth::cookie(const QString &token, quint16 port, bool tls) {
  return cookieName(port, tls) + '=' + token.toLatin1() + "; Path=/; HttpOnly; SameSite=Strict" +
         (tls ? "; Secure" : "");
}

QByteArray WebAuth::clearingCookie(quint16 port, bool tls) {
  return cookieName(port, tls) + "=; Path=/; Max-Age=0; HttpOnly; SameSite=Strict" +
         (tls ? "; Secure" : "");
}

QString WebAuth::tokenFrom(const QByteArray &cookieHeader, quint16 port, bool tls) {
  // The '=' belongs to the match: without it, the name for port 80 would also fit the cookie of
  // port 8080.
  const QByteArray name = cookieName(port, tls) + '=';
  for (const QByteArray &part : cookieHeader.split(';')) {
    const QByteArray p = part.trimmed();
    if (p.startsWith(name))
      return QString::fromLatin1(p.mid(name.size()));
  }
  return QString();
}

// The unpadded URL alphabet has no '.', ';' or '=', so the signature can stand in a cookie value
// and deviceFrom() can split at the dot.
QByteArray WebAuth::sign(const QByteArray &id) const {
  return QMessageAuthenticationCode::hash(id, m_deviceKey, QCryptographicHash::Sha256)
      .toBase64(QByteArray::Base64UrlEncoding | QByteArray::OmitTrailingEquals);
}

QByteArray WebAuth::deviceCookie(quint16 port, bool tls) const {
  const QByteArray id =
      randomBytes(16).toBase64(QByteArray::Base64UrlEncoding | QByteArray::OmitTrailingEquals);
  return (tls ? QByteArray("__Host-") : QByteArray()) + "ekd500_device_" +
         QByteArray::number(port) + '=' + id + '.' + sign(id) +
         "; Path=/; Max-Age=" + QByteArray::number(DeviceDays * 86400) +
         "; HttpOnly; SameSite=Strict" + (tls ? "; Secure" : "");
}

QString WebAuth::deviceFrom(const QByteArray &cookieHeader, quint16 port, bool tls) const {
  const QByteArray name = (tls ? QByteArray("__Host-") : QByteArray()) + "ekd500_device_" +
                          QByteArray::number(port) + '=';
  for (const QByteArray &part : cookieHeader.split(';')) {
    const QByteArray p = part.trimmed();
    if (!p.startsWith(name))
      continue;
    const QList<QByteArray> v = p.mid(name.size()).split('.');
    // A cookie whose signature fails is passed over and the search goes on. After a new key no
    // older cookie matches, and the result is empty.
    if (v.size() == 2 && !v[0].isEmpty() && sameBytes(sign(v[0]), v[1]))
      return QString::fromLatin1(v[0]);
  }
  return QString();
}
