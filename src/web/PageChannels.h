#pragma once

#include "PageChannel.h"
#include "PageSound.h"
#include "PanelMirror.h"
#include "SearchTurns.h"
#include "WebAuth.h"
#include "WebMessages.h"

#include <QElapsedTimer>
#include <QHostAddress>
#include <QObject>
#include <QPointer>
#include <QTimer>

#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <vector>

class SoundStream;

// The pages' live channels, once a page's handshake has been let in: each page's role and
// session, its messages carried out through the panel's mirror (and through it the receiver's
// gate), its searches paced, the state, the schedule and the sound sent to it, and a page that
// does not read closed.
class PageChannels : public QObject {
  Q_OBJECT
public:
  static constexpr qint64 MaxPendingWrite = PageChannel::MaxBacklog;
  // A page's searches: one at most this often; one asked for sooner waits, and a newer one
  // takes its place (a page typing fast gets the answer to what it typed last).
  static constexpr qint64 SearchIntervalMs = 100;
  // All pages' searches together take at most this share of the program's thread, whatever
  // their number: after each, the next waits in proportion to what it cost. The pages take
  // turns.
  static constexpr int SearchSharePercent = 5;
  static constexpr int MaxRecordingsListed = 50;

  // What the owner keeps: the recording request and the recordings' list, read when used.
  struct Hooks {
    const std::function<void(bool on)> *recordRequest = nullptr;
    const std::function<std::vector<WebMessages::RecordingRow>()> *recordings = nullptr;
  };
  PageChannels(const PanelMirror::Sources &sources, Hooks hooks, QObject *parent = nullptr);
  // The searches' clock (milliseconds), for a test to drive.
  void setClock(SearchTurns::Clock clock);

  // A page let in with its role and session (token; empty without a password).
  void open(PageChannel *page, const QHostAddress &address, WebAuth::Role role,
            const QString &token);
  // A network whose page was closed for flooding is held off for HeldOffMs.
  static constexpr qint64 HeldOffMs = 30000;
  // All of a network's channels together may send this many frames (see FrameBudget).
  static constexpr double NetworkFramesPerSecond = 240, NetworkFrameBurst = 960;
  bool heldOff(const QString &network);
  // Room for one more of the role: a listener's channel is closed for the operator.
  bool makeRoom(WebAuth::Role role, int maxChannels);
  int count() const { return int(m_channels.size()); }
  qint64 searchSpentUs() const { return m_searchSpentUs; }
  // Channels from the address's network (WebAuth::failureKey).
  int countFrom(const QString &network) const;
  // Every channel, or those of a session (`token`), or those whose session `stillSignedIn`
  // says is over, closed with the reason.
  void closeAll(quint16 code, const QString &reason);
  void closeSession(const QString &token);
  void closeSignedOut(const std::function<bool(const QString &token)> &stillSignedIn);
  // Cut at once (the server stops).
  void abortAll();

  void setSound(SoundStream *sound) { m_sound.setStream(sound); }
  int soundListeners() const { return m_sound.listeners(); }
  void showRecording(bool on, const QString &file, int seconds, const QString &problem);
  void showStream(bool on, const QString &where, const QString &problem);
  // Whose session a message must still belong to.
  std::function<bool(const QString &token)> stillSignedIn;

Q_SIGNALS:
  void countChanged(int count);

private:
  struct Channel {
    QPointer<PageChannel> socket;
    const PageChannel *id = nullptr; // the socket's address, kept once it is gone
    QHostAddress address;            // the page's
    WebAuth::Role role = WebAuth::Role::None;
    QString token;  // empty without a password
    int memory = 1; // the memory channel its CH+/CH- step from
    std::optional<WebMessages::Command> waitingSearch;
    qint64 heardAt = 0; // the page's last message, or its opening
  };

  void message(PageChannel *socket, const QString &text);
  void search(PageChannel *socket, const WebMessages::Command &command);
  // The searches waiting, each page's in its turn, as the share allows.
  void runSearches();
  QByteArray recordingsFound(const QString &text) const;
  Channel *channelOf(const PageChannel *socket);
  void forget(const PageChannel *socket);
  void post(Channel &c, const QByteArray &json);
  void broadcast(const QByteArray &json);
  qint64 now() const { return m_clock(); }

  PanelMirror m_mirror;
  Hooks m_hooks;
  PageSound m_sound;
  QElapsedTimer m_elapsed;
  SearchTurns::Clock m_clock; // of the searches' pacing
  std::vector<Channel> m_channels;
  SearchTurns m_searchTurns;
  qint64 m_searchSpentUs = 0; // all searches' time, told
  QTimer m_searchTimer;
  std::map<QString, std::weak_ptr<FrameBudget>> m_budgets; // by network, while it has channels
  std::map<QString, qint64> m_heldOff;                     // network, until
  QByteArray m_recording; // the last recording state, for pages opened later
  QByteArray m_stream;    // the last Icecast state, the same way
};
