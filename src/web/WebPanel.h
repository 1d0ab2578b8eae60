#pragma once

#include "FeatureStatus.h"
#include "PanelMirror.h"
#include "WebService.h"

#include <QObject>
#include <QPointer>
#include <QThread>

#include <functional>
#include <vector>

class SoundStream;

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
//
// The network side (WebService) lives on a thread of its own, as rigctld's does: no page's
// bytes, frames, searches or downloads are handled on the program's thread, which the poll
// cycle shares. What stays here is the mirror, and the program's side of the pages' requests.
class WebPanel : public QObject {
  Q_OBJECT
public:
  static constexpr quint16 DefaultPort = WebService::DefaultPort;
  static constexpr int MaxClients = WebService::MaxClients;
  static constexpr int MaxPerAddress = WebService::MaxPerAddress;
  static constexpr int KeptForNewAddresses = WebService::KeptForNewAddresses;
  static constexpr int MaxHandshakes = WebService::MaxHandshakes;
  static constexpr int MaxHandshakesPerAddress = WebService::MaxHandshakesPerAddress;
  static constexpr int HandshakeMs = WebService::HandshakeMs;
  static constexpr int MaxListenerChannels = WebService::MaxListenerChannels;
  static constexpr int RequestTimeoutMs = WebService::RequestTimeoutMs;
  static constexpr int DownloadIdleMs = WebService::DownloadIdleMs;
  static constexpr qint64 MaxPendingWrite = WebService::MaxPendingWrite;
  static constexpr qint64 MaxMessage = WebService::MaxMessage;
  static constexpr qint64 SearchIntervalMs = WebService::SearchIntervalMs;
  static constexpr int MaxSoundListeners = WebService::MaxSoundListeners;
  static constexpr int MaxRecordingsListed = WebService::MaxRecordingsListed;

  using Sources = PanelMirror::Sources;
  using Tls = WebService::Tls;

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
  bool isListening() const { return m_listening; }
  quint16 port() const { return m_port; }
  bool tls() const { return m_tls; }
  QString error() const { return m_error; }
  // "http://127.0.0.1:8500/"
  QString url() const { return m_url; }
  int channelCount() const { return m_service->liveChannels(); }
  // Asked of the server's thread (tests, benches).
  qint64 searchSpentUs() const;
  int handshakes() const;
  int downloads() const;
  int soundListeners() const;
  // Another limit for an unread download than DownloadIdleMs (tests).
  void setDownloadIdle(int ms);

  // The receiver's sound for the pages that ask for it; none: a page that asks is told so.
  void setSound(SoundStream *sound);
  // A recording, asked for by an operating page through the receiver; its state shown on every
  // page.
  void showRecording(const RecordingStatus &status);
  // The Icecast stream as the pages tell of it.
  void showStream(const FeatureStatus &status);
  // The recordings the log names, newest first; a signed-in page lists them, plays a file from
  // /recordings/<name> and reads its level history beside it. Only files named here are served.
  std::function<std::vector<WebMessages::RecordingRow>()> recordings;

Q_SIGNALS:
  void channelsChanged(int count);

private:
  // On the server's thread, and back when it is done.
  template <typename Work> void onServer(Work work) const {
    QMetaObject::invokeMethod(m_service, std::move(work), Qt::BlockingQueuedConnection);
  }
  template <typename Read> auto fromServer(Read read) const {
    decltype(read()) value{};
    onServer([&] { value = read(); });
    return value;
  }
  template <typename Work> void toServer(Work work) const {
    QMetaObject::invokeMethod(m_service, std::move(work), Qt::QueuedConnection);
  }
  PageChannels::Program program();
  std::pair<QByteArray, int> carryOut(const WebMessages::Command &command, int memory,
                                      RequestOrigin origin);
  void tellSound();
  void wishSound(SoundPackets::Codec codec, bool on);

  PanelMirror m_mirror;
  QThread m_thread;
  WebService *m_service = nullptr; // lives on m_thread
  QPointer<SoundStream> m_sound;
  bool m_listening = false, m_tls = false;
  quint16 m_port = 0;
  QString m_error, m_url;
};
