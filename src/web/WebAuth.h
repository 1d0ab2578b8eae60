#pragma once

#include <QByteArray>
#include <QHash>
#include <QHostAddress>
#include <QString>

// Who may use the web page, and as what: a password per role kept only as a salted, slow hash
// (PBKDF2 with SHA-256), sessions named by random tokens carried in a cookie, two roles
// ("listen" sees everything and sets nothing, "operate" also sets), and failed sign-ins slowed
// down per address. The clock is given by the caller, so the tests drive it.
class WebAuth {
public:
  enum class Role { None, Listen, Operate };
  static constexpr int Iterations = 200000;    // about 0.1 s on a small machine
  static constexpr int FreeFailures = 3;       // then each try waits twice as long
  static constexpr qint64 MaxWaitMs = 60000;   // the longest wait after failures
  static constexpr qint64 TryingWaitMs = 1000; // asked again while a try is being checked
  static constexpr qint64 SessionIdleMs = 12 * 3600 * 1000LL; // a session unused this long ends

  // The stored form: "pbkdf2-sha256$ITERATIONS$SALT$HASH", salt and hash in base64. A salt is
  // drawn from the system's random source unless given (tests).
  static QString hashPassword(const QString &password, int iterations = Iterations,
                              const QByteArray &salt = QByteArray());
  // The password against a stored form, in time that does not depend on where they differ;
  // false for a malformed stored form.
  static bool verify(const QString &password, const QString &stored);

  // A role's stored password; empty: the role cannot sign in.
  void setStored(Role role, const QString &stored);
  bool hasPassword() const { return !m_listen.isEmpty() || !m_operate.isEmpty(); }

  struct SignIn {
    Role role = Role::None;
    QString token;           // for the cookie, when signed in
    qint64 retryAfterMs = 0; // refused unchecked: this address must wait
  };
  // The password of operate, else of listen, opens a session of that role. After FreeFailures
  // failures from one address (an IPv6 /64 counts as one) its next try must wait 1 s, then 2 s, 4
  // s, … up to MaxWaitMs; a try before then is refused without being checked. Success clears the
  // address's count.
  SignIn signIn(const QString &password, const QHostAddress &from, qint64 nowMs);

  // The same in three steps, so that the slow check can run on another thread. begin() admits
  // one try at a time from an address, and none before its wait is over (retryAfterMs then);
  // check() is the slow part and reads nothing of this object; finish() counts the outcome and
  // opens the session, and must follow every admitted begin().
  struct Attempt {
    bool admitted = false;
    qint64 retryAfterMs = 0;
    QString operate, listen; // the stored forms to check against
  };
  Attempt begin(const QHostAddress &from, qint64 nowMs) { return begin(failureKey(from), nowMs); }
  static Role check(const QString &password, const Attempt &attempt);
  SignIn finish(Role checked, const QHostAddress &from, qint64 nowMs) {
    return finish(checked, failureKey(from), nowMs);
  }
  // The same for whoever's failures count together: an address's network, or a device.
  Attempt begin(const QString &who, qint64 nowMs);
  SignIn finish(Role checked, const QString &who, qint64 nowMs);

  // A browser that has signed in before carries a device cookie, signed with this object's
  // own random key: its failures count apart from its address's, so that a stranger guessing
  // behind the same address (a shared network, a proxy) cannot lock the owner out. A new key
  // (a new start, new passwords) makes every device a stranger again.
  QByteArray deviceCookie(quint16 port, bool tls) const;
  // The device's id from a request's Cookie header when its signature holds; empty otherwise.
  QString deviceFrom(const QByteArray &cookieHeader, quint16 port, bool tls) const;
  static constexpr qint64 DeviceDays = 365;
  // The session's role (None when unknown or ended); a use keeps it alive.
  Role roleOf(const QString &token, qint64 nowMs);
  void signOut(const QString &token) { m_sessions.remove(token); }
  int sessions() const { return int(m_sessions.size()); }

  // A live channel or a request that changes something must come from the page itself: its
  // Origin names the host (and port) the request was sent to, with the scheme in use.
  static bool originAllowed(const QString &origin, const QString &host, bool tls);
  // The session cookie: named for the port it was issued on (with the __Host- prefix over
  // TLS), HttpOnly, SameSite=Strict, Path=/, and Secure over TLS.
  static QByteArray cookieName(quint16 port, bool tls);
  static QByteArray cookie(const QString &token, quint16 port, bool tls);
  static QByteArray clearingCookie(quint16 port, bool tls);
  // The token in a request's Cookie header, from this port's cookie; empty when none.
  static QString tokenFrom(const QByteArray &cookieHeader, quint16 port, bool tls);
  // Whose failed sign-ins count together: an IPv4 address, or an IPv6 address's /64.
  static QString failureKey(const QHostAddress &from);

  WebAuth();

private:
  struct Failures {
    int count = 0;
    qint64 until = 0;    // no try before this
    bool trying = false; // a try is being checked
  };
  struct Session {
    Role role;
    qint64 lastUse;
  };
  QByteArray sign(const QByteArray &id) const;

  QString m_listen, m_operate;
  QByteArray m_deviceKey;              // random, for this object's life
  QHash<QString, Failures> m_failures; // by failureKey()
  QHash<QString, Session> m_sessions;  // by token
};
