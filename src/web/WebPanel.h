#pragma once

#include "FrameRelay.h"
#include "HttpRequest.h"
#include "PanelMirror.h"
#include "WebAuth.h"
#include "WebMessages.h"

#include <QElapsedTimer>
#include <QHostAddress>
#include <QObject>
#include <QPointer>
#include <QThreadPool>
#include <QTimer>

#include <optional>
#include <vector>

class QSslSocket;
class QTcpServer;
class QTcpSocket;
class QWebSocket;
class QWebSocketServer;

// The front panel in a browser: serves one page (embedded in the program) and a live channel
// (a WebSocket) to each open page, which carries the panel's mirror (PanelMirror) to the page
// and the page's requests back to it.
//
// Who may use it: on loopback without a password anyone on this computer operates it; with a
// password (and on any other address a password is required) a sign-in opens a session of its
// role, listen or operate, carried in an HttpOnly cookie. The live channel and every request
// that changes something must come from the page itself (Origin); the Host must name this
// computer (without a password by loopback alone), or a name given for it, so that no other
// site reaches it through a name that points here.
// Requests are bounded, bad ones answered and forgotten, a page that does not read is closed.
class WebPanel : public QObject {
  Q_OBJECT
public:
  static constexpr quint16 DefaultPort = 8500;
  static constexpr int MaxClients = 32; // requests being read and open channels
  // From one address (an IPv6 /64 counting as one): no one client takes the page from the rest.
  // Room for a dozen tabs on one computer; two such addresses still leave 8 places free.
  static constexpr int MaxPerAddress = 12;
  // Kept for addresses that hold nothing yet, however full the rest is.
  static constexpr int KeptForNewAddresses = 4;
  // TLS handshakes under way, counted apart from the served clients, and their time.
  static constexpr int MaxHandshakes = 64;
  static constexpr int MaxHandshakesPerAddress = 4;
  static constexpr int HandshakeMs = 3000;
  // Listeners' channels leave room for requests (a sign-in among them); the operator's channel
  // is always let in, the listener heard from least recently closed for it where needed.
  static constexpr int MaxListenerChannels = MaxClients - 8;
  static constexpr int RequestTimeoutMs = 10000; // to send a whole request
  static constexpr qint64 MaxPendingWrite = 512 * 1024;
  static constexpr qint64 MaxMessage = 4096; // from a page
  // A page's searches: one at most this often; one asked for sooner waits, and a newer one
  // takes its place (a page typing fast gets the answer to what it typed last).
  static constexpr qint64 SearchIntervalMs = 100;

  using Sources = PanelMirror::Sources;
  struct Tls {
    QString certificate, key; // PEM files; both empty: no TLS
    bool on() const { return !certificate.isEmpty() || !key.isEmpty(); }
  };

  explicit WebPanel(const Sources &sources, QObject *parent = nullptr);
  ~WebPanel() override;

  // The passwords as stored (WebAuth::hashPassword); empty: that role cannot sign in. A change
  // ends every session and closes every channel.
  void setPasswords(const QString &operateStored, const QString &listenStored);

  // Names the page is reached under beyond this computer's own (localhost, its host name, its
  // addresses): a request naming any other Host is refused, so that a page of another site
  // reached through a name that points here (DNS rebinding) gets nothing, password or not.
  void setHostNames(const QStringList &names);

  // False with error(): the port is taken, the certificate does not load, or the address is
  // beyond loopback and no password is set.
  bool listen(const QHostAddress &address, quint16 port, const Tls &tls = {});
  void close();
  bool isListening() const;
  quint16 port() const;
  bool tls() const { return m_tls; }
  QString error() const { return m_error; }
  // "http://127.0.0.1:8500/"
  QString url() const;
  int channelCount() const { return int(m_channels.size()); }

Q_SIGNALS:
  void channelsChanged(int count);

private:
  struct Request {
    QPointer<QTcpSocket> socket;
    QElapsedTimer since;
  };
  struct Channel {
    QPointer<QWebSocket> socket;
    QPointer<FrameRelay> relay;
    QHostAddress address; // the page's, not the relay's
    WebAuth::Role role = WebAuth::Role::None;
    QString token;  // empty without a password
    int memory = 1; // the memory channel its CH+/CH- step from
    qint64 searchedAt = -SearchIntervalMs;
    std::optional<WebMessages::Command> waitingSearch;
    qint64 heardAt = 0; // the page's last message, or its opening
  };
  struct Handover {
    QPointer<FrameRelay> relay;
    QHostAddress address; // the page's
    quint16 port = 0;     // the relay's on loopback
    WebAuth::Role role = WebAuth::Role::None;
    QString token;
    QElapsedTimer since;
  };
  struct Answer {
    int status = 200;
    QByteArray type, body;
    QList<QPair<QByteArray, QByteArray>> headers;
  };

  void accept();
  void readRequest(QTcpSocket *socket);
  // Empty: the answer comes later (a sign-in being checked).
  std::optional<Answer> answer(const HttpRequest &r, QTcpSocket *socket);
  Answer hostRefused() const;
  std::optional<Answer> signIn(const HttpRequest &r, QTcpSocket *socket);
  void signedIn(const QPointer<QTcpSocket> &socket, const QString &from, WebAuth::Role checked,
                quint64 passwords, bool knownDevice);
  Answer signOut(const HttpRequest &r);
  void openChannel(const HttpRequest &r, qsizetype headLength, QTcpSocket *socket);
  void enterDoor();
  void adopt();
  void send(QTcpSocket *socket, const Answer &a);
  void forgetRequest(QTcpSocket *socket);
  void closeStale();
  void message(QWebSocket *socket, const QString &text);
  void search(QWebSocket *socket, const WebMessages::Command &command);
  Channel *channelOf(const QWebSocket *socket);
  void forgetChannel(QWebSocket *socket);
  void closeQuietestListener();
  void post(Channel &c, const QByteArray &json);
  void broadcast(const QByteArray &json);
  // The role a request has: by its session, or as the operator where no password is set.
  WebAuth::Role roleOf(const HttpRequest &r, QString *token);
  bool hostAllowed(const HttpRequest &r) const;
  QByteArray page() const;
  qint64 now() const { return m_clock.elapsed(); }
  int clientCount() const { return int(m_requests.size() + m_channels.size()); }
  // Requests and channels from the address's network (WebAuth::failureKey).
  int clientsFrom(const QString &network) const;
  void handshakeStarted(QSslSocket *socket);

  PanelMirror m_mirror;
  WebAuth m_auth;
  QElapsedTimer m_clock;          // of sessions and failed sign-ins
  QThreadPool m_checks;           // where passwords are checked
  quint64 m_passwordsSet = 0;     // a check begun before the passwords changed counts for nothing
  QTcpServer *m_server = nullptr; // plain or TLS, made by listen()
  QWebSocketServer *m_ws;
  QTcpServer *m_door = nullptr; // the socket server's, on loopback: relays come in here
  bool m_tls = false;
  QHostAddress m_address;
  QStringList m_hostNames; // lower case
  QString m_error;
  std::vector<Request> m_requests;
  std::vector<Channel> m_channels;
  std::vector<Handover> m_handovers;
  std::vector<QPointer<QSslSocket>> m_handshakes; // TLS handshakes under way
  QTimer m_stale;
};
