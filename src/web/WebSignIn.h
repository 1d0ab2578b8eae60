#pragma once

#include "HttpRequest.h"
#include "WebAuth.h"
#include "WebRoutes.h"

#include <QElapsedTimer>
#include <QHostAddress>
#include <QObject>
#include <QPointer>
#include <QThreadPool>

#include <optional>

class QTcpSocket;

// The page's sessions: who a request is (by its cookie, or the operator where no password is
// set), the sign-in and the sign-out. A password is checked on a small pool of threads, in turn
// by address or known device, never on the program's own thread: a slow hash there would stop
// the poll cycle (and the panel) for half a second a try.
class WebSignIn : public QObject {
  Q_OBJECT
public:
  explicit WebSignIn(QObject *parent = nullptr);
  // What the checks under way post back is dropped with this object.
  ~WebSignIn() override;

  // The passwords as stored (WebAuth::hashPassword); every session ends.
  void setPasswords(const QString &operateStored, const QString &listenStored);
  bool hasPassword() const { return m_auth.hasPassword(); }
  // The port and the kind of server the cookies are issued for.
  void servedAt(quint16 port, bool tls);

  // The role a request has, and its session's token (empty without a password).
  WebAuth::Role roleOf(const HttpRequest &r, QString *token);
  // A browser that signed in here before: its device cookie, or a session, holds.
  bool knownBrowser(const HttpRequest &r);
  // A session still open (used now, it lasts on).
  bool stillSignedIn(const QString &token);

  // GET /session: the role and whether a password is set.
  WebAnswer session(const HttpRequest &r);
  // POST /signin: an answer now, or none while the password is checked (`answered` follows).
  std::optional<WebAnswer> signIn(const HttpRequest &r, QTcpSocket *socket, const QString &network);
  // POST /signout: the answer; *ended the session's token, if it had one.
  WebAnswer signOut(const HttpRequest &r, QString *ended);

Q_SIGNALS:
  // A checked sign-in, for a socket still connected.
  void answered(QTcpSocket *socket, const WebAnswer &answer);
  // The operator signed in from this address.
  void operatorAt(const QHostAddress &address);

private:
  void checked(const QPointer<QTcpSocket> &socket, const QString &from, WebAuth::Role role,
               quint64 passwords, bool knownDevice);
  qint64 now() const { return m_clock.elapsed(); }

  WebAuth m_auth;
  QElapsedTimer m_clock;      // of sessions and failed sign-ins
  QThreadPool m_checks;       // where passwords are checked
  quint64 m_passwordsSet = 0; // a check begun before the passwords changed counts for nothing
  quint16 m_port = 0;
  bool m_tls = false;
};
