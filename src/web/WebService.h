#pragma once

#include "HttpRequest.h"
#include "PageChannels.h"
#include "WebGuard.h"
#include "WebListener.h"
#include "WebMessages.h"
#include "WebRoutes.h"
#include "WebSignIn.h"

#include <QElapsedTimer>
#include <QHostAddress>
#include <QObject>
#include <QPointer>
#include <QTimer>

#include <atomic>
#include <functional>
#include <optional>
#include <vector>

class QTcpSocket;

// The web page's server, on a thread of its own (WebPanel keeps it there): the listener (plain
// or TLS), the guard (Host, places per network), the routes (the page and the form of
// answers), the sign-in; here the requests and the downloads, and the live channels
// (PageChannels), which reach the program's thread only by queued calls.
class WebService : public QObject {
  Q_OBJECT
public:
  static constexpr quint16 DefaultPort = 8500;
  static constexpr int MaxClients = WebGuard::MaxClients;
  static constexpr int MaxPerAddress = WebGuard::MaxPerAddress;
  static constexpr int KeptForNewAddresses = WebGuard::KeptForNewAddresses;
  static constexpr int MaxHandshakes = WebListener::MaxHandshakes;
  static constexpr int MaxHandshakesPerAddress = WebListener::MaxHandshakesPerAddress;
  static constexpr int HandshakeMs = WebListener::HandshakeMs;
  // Listeners' channels leave room for requests (a sign-in among them); the operator's channel
  // is always let in, the listener heard from least recently closed for it where needed.
  static constexpr int MaxListenerChannels = MaxClients - 8;
  static constexpr int RequestTimeoutMs = 10000; // to send a whole request
  // When every place is taken, a connection from an address the operator never signed in from
  // may still be a browser that signed in before (the owner's phone on another network): so
  // many are heard out beyond the places, each for as long at most, and let in only with the
  // device cookie (or a session) the page gave it.
  static constexpr int KeptForKnownBrowsers = 2;
  static constexpr int TrialMs = 2000;
  // A download the page has not read from for this long is closed (a paused player included:
  // it asks again when it plays on).
  static constexpr int DownloadIdleMs = 60000;
  static constexpr qint64 MaxPendingWrite = PageChannels::MaxPendingWrite;
  static constexpr qint64 MaxMessage = 4096; // from a page
  static constexpr qint64 SearchIntervalMs = PageChannels::SearchIntervalMs;
  static constexpr int MaxSoundListeners = PageSound::MaxListeners;

  using Tls = WebListener::Tls;

  explicit WebService(const PageChannels::Program &program, QObject *parent = nullptr);
  ~WebService() override;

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
  bool tls() const { return m_listener.tls(); }
  QString error() const { return m_error; }
  // "http://127.0.0.1:8500/"
  QString url() const;
  int channelCount() const { return m_pages.count(); }
  // The same, for any thread to read: set as a channel opens or goes, before the page hears.
  int liveChannels() const { return m_liveChannels.load(); }
  // The time the pages' searches took, all told (µs).
  qint64 searchSpentUs() const { return m_pages.searchSpentUs(); }
  int handshakes() const { return m_listener.handshakes(); }
  int downloads() const { return int(m_downloads.size()); }
  // Another limit for an unread download than DownloadIdleMs (tests).
  void setDownloadIdle(int ms) { m_downloadIdleMs = ms; }
  PageChannels &pages() { return m_pages; }
  int soundListeners() const { return m_pages.soundListeners(); }
  static constexpr int MaxRecordingsListed = PageChannels::MaxRecordingsListed;

Q_SIGNALS:
  void channelsChanged(int count);

private:
  struct Request {
    QPointer<QTcpSocket> socket;
    QElapsedTimer since;  // the request's start; a download's last progress
    bool onTrial = false; // came when all was full: let in only as a browser known here
  };
  using Answer = WebAnswer;

  void accept(QTcpSocket *socket);
  // A stranger's request or download closed for `owner`'s; false: none to close.
  bool makeRoomForOwner(const QTcpSocket *owner = nullptr);
  // A place to hear out a connection that came when all was full; the longest waiting gives
  // way when they are taken.
  void makeTrialPlace();
  void readRequest(QTcpSocket *socket);
  // Empty: the answer comes later (a sign-in being checked).
  std::optional<Answer> answer(const HttpRequest &r, QTcpSocket *socket);
  Answer signOut(const HttpRequest &r);
  void openChannel(const HttpRequest &r, qsizetype headLength, QTcpSocket *socket);
  void send(QTcpSocket *socket, const Answer &a);
  // A recording or its level history, sent as the socket takes it (never whole in memory),
  // once the program has named the file.
  std::optional<Answer> recordingFile(const HttpRequest &r, QTcpSocket *socket);
  void sendRecording(const HttpRequest &r, QTcpSocket *socket, const QString &name,
                     const std::vector<WebMessages::RecordingRow> &rows);
  // One range of it where the request asks for one (206, or 416 beyond its end).
  void sendFile(const HttpRequest &r, QTcpSocket *socket, const QString &path,
                const QByteArray &type);
  void forgetRequest(QTcpSocket *socket);
  void closeStale();
  bool hostAllowed(const HttpRequest &r) const;
  int clientCount() const { return int(m_requests.size() + m_downloads.size()) + m_pages.count(); }
  // Requests and channels from the address's network (WebAuth::failureKey).
  int clientsFrom(const QString &network) const;

  WebSignIn m_signIn;
  WebGuard m_guard;
  WebListener m_listener;
  QHostAddress m_address;
  QString m_error;
  std::vector<Request> m_requests;
  std::vector<Request> m_downloads; // files being sent: they hold places as requests do
  int m_downloadIdleMs = DownloadIdleMs;
  QTimer m_stale;
  QElapsedTimer m_clock; // of the requests' pace
  PageChannels m_pages;
  std::atomic<int> m_liveChannels{0};
};
