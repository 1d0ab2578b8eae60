#pragma once

#include "PageChannel.h"
#include "PageSearch.h"
#include "PageSound.h"
#include "ReceiverRequest.h"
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

// The pages' live channels, once a page's handshake has been let in: each page's role and
// session, its messages carried out through the panel's mirror (and through it the receiver's
// gate), its searches paced, the state, the schedule and the sound sent to it, and a page that
// does not read closed.
//
// It lives on the web server's thread. What a message needs of the program (the receiver, the
// station list, the schedule, the recordings) is asked of the program's thread by a queued call
// and answered the same way: no page's bytes are read there, and a page waits, not the poll.
// A page's messages are carried out in order, one at a time.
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

  // A page's messages waiting behind the one being carried out; one more is refused.
  static constexpr int MaxWaiting = 32;

  // The program's side: each is called on the thread of `home`, never on this one.
  struct Program {
    QObject *home = nullptr;
    // What a page that opens is shown first: the state and what is on the air.
    std::function<std::pair<QByteArray, QByteArray>()> greeting;
    // Whether any page is open.
    std::function<void(bool)> watched;
    // A page's command that sets something: its answer for that page alone (empty: none) and
    // the page's memory channel after it.
    std::function<std::pair<QByteArray, int>(const WebMessages::Command &, int memory,
                                             RequestOrigin origin)>
        carryOut;
    std::function<SearchSources()> searchSources;
    std::function<std::vector<WebMessages::RecordingRow>()> recordings;
  };
  explicit PageChannels(Program program, QObject *parent = nullptr);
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

  PageSound &sound() { return m_sound; }
  const Program &program() const { return m_program; }
  int soundListeners() const { return m_sound.listeners(); }
  void showRecording(bool on, const QString &file, int seconds, const QString &problem);
  void showStream(bool on, const QString &where, const QString &problem);
  // Whose session a message must still belong to.
  std::function<bool(const QString &token)> stillSignedIn;

  // For every page.
  void broadcast(const QByteArray &json);

  // Work for the program's thread, its result handed to `then` back on this one (dropped if
  // this is gone by then: it goes only by the program's word, from its thread).
  template <typename Work, typename Then> void ask(Work work, Then then) {
    QMetaObject::invokeMethod(
        m_program.home,
        [self = this, work = std::move(work), then = std::move(then)]() mutable {
          QMetaObject::invokeMethod(
              self,
              [then = std::move(then), result = work()]() mutable { then(std::move(result)); },
              Qt::QueuedConnection);
        },
        Qt::QueuedConnection);
  }
  // Work for the program's thread, with nothing to hand back.
  template <typename Work> void tell(Work work) {
    QMetaObject::invokeMethod(m_program.home, std::move(work), Qt::QueuedConnection);
  }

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
    qint64 heardAt = 0;          // the page's last message, or its opening
    bool greeted = false;        // sent its first state: the pages' messages go to it from then on
    bool busy = false;           // one of its messages is being carried out
    std::deque<QString> waiting; // its later messages, in order
  };

  void message(PageChannel *socket, const QString &text);
  void carryOut(Channel &c, const QString &text);
  // The page's messages that waited, as long as none of them waits for the program.
  void drain(const PageChannel *page);
  void search(PageChannel *socket, const WebMessages::Command &command);
  // The searches waiting, each page's in its turn, as the share allows.
  void runSearches();
  static QByteArray recordingsFound(const std::vector<WebMessages::RecordingRow> &rows,
                                    const QString &text);
  Channel *channelOf(const PageChannel *socket);
  void forget(const PageChannel *socket);
  void post(Channel &c, const QByteArray &json);
  void watch();
  qint64 now() const { return m_clock(); }

  Program m_program;
  bool m_watched = false; // as last told to the program
  PageSound m_sound;
  PageSearch m_search;
  QElapsedTimer m_elapsed;
  SearchTurns::Clock m_clock; // of the searches' pacing
  std::vector<Channel> m_channels;
  SearchTurns m_searchTurns;
  qint64 m_searchSpentUs = 0; // all searches' time, told
  QTimer m_searchTimer;
  bool m_searching = false; // a search's sources are being taken on the program's thread
  std::map<QString, std::weak_ptr<FrameBudget>> m_budgets; // by network, while it has channels
  std::map<QString, qint64> m_heldOff;                     // network, until
  QByteArray m_recording; // the last recording state, for pages opened later
  QByteArray m_stream;    // the last Icecast state, the same way
};
