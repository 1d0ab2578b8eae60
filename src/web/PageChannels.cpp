/*
 * Holds the list of open page channels and passes texts between the pages and the program. A
 * page's text enters at message(), which hands it to carryOut() or queues it while the page is
 * ungreeted or busy; drain() takes the queue up again. Work for the program goes through ask(),
 * and its answer finds the channel anew by address, since the page may have gone meanwhile. State
 * for the pages goes out through broadcast() and post(), and the last stream and recording states
 * are kept for pages that open later.
 */
#include "PageChannels.h"

#include "WebRoutes.h"

#include <QFileInfo>
#include <QTimer>

namespace {
// Close codes the program sends a page.
constexpr quint16 CloseNormal = 1000, CloseGoingAway = 1001, ClosePolicy = 1008;
} // namespace

PageChannels::PageChannels(Program program, QObject *parent)
    : QObject(parent), m_program(std::move(program)),
      m_searchTurns(SearchIntervalMs, SearchSharePercent, [this] { return now(); }) {
  m_elapsed.start();
  m_clock = [this] { return m_elapsed.elapsed(); };
  m_searchTimer.setSingleShot(true);
  connect(&m_searchTimer, &QTimer::timeout, this, &PageChannels::runSearches);
  connect(&m_sound, &PageSound::stateChanged, this, &PageChannels::broadcast);
  connect(&m_sound, &PageSound::formatChanged, this,
          [this](PageChannel *page, const QByteArray &json) {
            for (Channel &c : m_channels) {
              if (c.socket == page)
                post(c, json);
            }
          });
}

void PageChannels::watch() {
  const bool watched = !m_channels.empty();
  // The program is told only of a change between no channel and some: the first page coming and
  // the last one going are reported, a second page is not.
  if (std::exchange(m_watched, watched) != watched)
    tell([watched, on = m_program.watched] { on(watched); });
}

void PageChannels::open(PageChannel *page, const QHostAddress &address, WebAuth::Role role,
                        const QString &token) {
  Channel c;
  c.socket = page;
  // Keeps the address after c.socket reads null: forget() needs it to take the page out of
  // m_searchTurns.
  c.id = page;
  c.address = address;
  c.role = role;
  c.token = token;
  // Counted as heard on opening, or makeRoom() would take a newcomer for the quietest page.
  c.heardAt = now();
  page->setParent(this);
  // One allowance for the network's channels together, as long as it has any.
  const QString network = WebAuth::failureKey(address);
  // The map does not keep a budget alive, the channels do: a page that reconnects while another of
  // its network is open meets the same, partly spent allowance.
  std::shared_ptr<FrameBudget> budget = m_budgets[network].lock();
  if (!budget) {
    budget = std::make_shared<FrameBudget>(NetworkFramesPerSecond, NetworkFrameBurst);
    m_budgets[network] = budget;
  }
  // Swept while `budget` is held here, so the entry just used cannot be among the expired.
  std::erase_if(m_budgets, [](const auto &b) { return b.second.expired(); });
  page->setBudget(budget, [this] { return now(); });
  connect(page, &PageChannel::flooded, this,
          [this, network] { m_heldOff[network] = now() + HeldOffMs; });
  connect(page, &PageChannel::textMessage, this,
          [this, page](const QString &text) { message(page, text); });
  // Queued: a channel closed while the state goes out is forgotten after the loop.
  connect(
      page, &PageChannel::closed, this, [this, page] { forget(page); }, Qt::QueuedConnection);
  m_channels.push_back(c);
  post(m_channels.back(),
       WebMessages::hello(QLatin1String(WebRoutes::roleName(role)), !token.isEmpty()));
  watch();
  // The state as it is once the program has seen that a page watches: what changes after it
  // reaches the page as it does every page.
  ask(m_program.greeting, [this, page](const std::pair<QByteArray, QByteArray> &first) {
    Channel *greeted = channelOf(page);
    if (!greeted)
      return;
    // From here on broadcast() reaches the page. Any post() below may abort it, yet `greeted`
    // stays valid: closed is queued, so forget() erases the entry later.
    greeted->greeted = true;
    post(*greeted, first.first);
    post(*greeted, first.second);
    post(*greeted, WebMessages::channel(greeted->memory));
    if (m_sound.stream())
      post(*greeted, WebMessages::sound(m_sound.stream()->state));
    if (!m_recording.isEmpty())
      post(*greeted, m_recording);
    if (!m_stream.isEmpty())
      post(*greeted, m_stream);
    drain(page); // what it sent meanwhile
  });
  Q_EMIT countChanged(count());
}

// True means the newcomer may open. An operator gets it even at the limit, whether or not a
// listener was there to close, so the count can pass maxChannels.
bool PageChannels::makeRoom(WebAuth::Role role, int maxChannels) {
  if (count() < maxChannels)
    return true;
  if (role != WebAuth::Role::Operate)
    return false;
  Channel *quietest = nullptr;
  for (Channel &c : m_channels) {
    // Operators are not candidates. With listeners last heard at 500, 200 and 900, the one at 200
    // is closed.
    if (c.socket && c.role == WebAuth::Role::Listen && (!quietest || c.heardAt < quietest->heardAt))
      quietest = &c;
  }
  if (quietest)
    quietest->socket->close(CloseGoingAway, QStringLiteral("room for the operator"));
  return true;
}

bool PageChannels::heldOff(const QString &network) {
  // Lapsed entries go first, so being in the map is the answer: held off until 5000, a network is
  // refused at 4999 and free at 5000.
  std::erase_if(m_heldOff, [this](const auto &h) { return h.second <= now(); });
  return m_heldOff.count(network) != 0;
}

// `network` must be in the form WebAuth::failureKey() gives, not a plain address.
int PageChannels::countFrom(const QString &network) const {
  int n = 0;
  for (const Channel &c : m_channels)
    n += c.socket && WebAuth::failureKey(c.address) == network;
  return n;
}

void PageChannels::closeAll(quint16 code, const QString &reason) {
  for (Channel &c : m_channels) {
    if (c.socket)
      c.socket->close(code, reason);
  }
}

void PageChannels::closeSession(const QString &token) {
  for (Channel &c : m_channels) {
    // Channels opened without a token all carry the same empty one; an empty argument must not
    // close them together.
    if (!token.isEmpty() && c.token == token && c.socket)
      c.socket->close(CloseNormal, QStringLiteral("signed out"));
  }
}

// A channel lives as long as its session: signed out elsewhere, or ended by a new password.
// An open channel counts as use, so a page left open does not end its session.
void PageChannels::closeSignedOut(const std::function<bool(const QString &token)> &signedIn) {
  for (Channel &c : m_channels) {
    if (c.socket && !c.token.isEmpty() && !signedIn(c.token))
      c.socket->close(ClosePolicy, QStringLiteral("signed out"));
  }
}

void PageChannels::abortAll() {
  const bool had = !m_channels.empty();
  for (const Channel &c : m_channels)
    m_sound.forget(c.socket);
  // The list is emptied and the signals are cut before each abort, so no closed signal comes back
  // to forget(); that is why m_sound is told beforehand and the count is announced below.
  for (const Channel &c : std::exchange(m_channels, {})) {
    if (c.socket) {
      c.socket->disconnect(this);
      c.socket->abort();
    }
  }
  watch();
  if (had)
    Q_EMIT countChanged(0);
}

void PageChannels::message(PageChannel *socket, const QString &text) {
  Channel *c = channelOf(socket);
  if (!c)
    return;
  c->heardAt = now();
  if (!c->token.isEmpty() && stillSignedIn && !stillSignedIn(c->token)) {
    socket->close(ClosePolicy, QStringLiteral("signed out"));
    return;
  }
  // drain() runs whenever a page becomes idle, so an idle page has nothing queued and this text
  // overtakes no earlier one.
  if (c->greeted && !c->busy) {
    carryOut(*c, text);
    return;
  }
  // The new text is dropped and the queued ones stay.
  if (int(c->waiting.size()) >= MaxWaiting) {
    post(*c, WebMessages::refused(tr("Zu viele Befehle auf einmal: bitte kurz warten.")));
    return;
  }
  c->waiting.push_back(text);
}

void PageChannels::drain(const PageChannel *page) {
  // Looked up again after each command, and stopped by one that makes the page busy: of listen,
  // set, listen, the third waits for the answer to the second.
  for (Channel *c = channelOf(page); c && c->greeted && !c->busy && !c->waiting.empty();
       c = channelOf(page)) {
    const QString text = std::move(c->waiting.front());
    c->waiting.pop_front();
    carryOut(*c, text);
  }
}

void PageChannels::carryOut(Channel &c, const QString &text) {
  const WebMessages::Read read = WebMessages::read(text.toUtf8());
  if (!read.command) {
    post(c, WebMessages::refused(read.error));
    return;
  }
  if (read.command->kind == WebMessages::Command::Listen) {
    const PageSound::Listener who{c.role == WebAuth::Role::Operate, WebAuth::failureKey(c.address)};
    for (const QByteArray &answer : m_sound.listen(c.socket, read.command->text, who))
      post(c, answer);
    return;
  }
  if (!read.command->sets()) {
    search(c.socket, *read.command); // the recordings' list too: paced the same
    return;
  }
  const RequestOrigin origin =
      c.role == WebAuth::Role::Operate ? RequestOrigin::PageOperator : RequestOrigin::PageListener;
  // One setting command at a time for each page: the memory its answer brings is what the next one
  // is sent with.
  c.busy = true;
  const PageChannel *page = c.id;
  ask([carry = m_program.carryOut, command = *read.command, memory = c.memory,
       origin] { return carry(command, memory, origin); },
      [this, page](const std::pair<QByteArray, int> &done) {
        Channel *asked = channelOf(page);
        if (!asked)
          return;
        asked->busy = false;
        asked->memory = done.second;
        if (!done.first.isEmpty())
          post(*asked, done.first);
        drain(page);
      });
}

PageChannels::Channel *PageChannels::channelOf(const PageChannel *socket) {
  const auto c = std::find_if(m_channels.begin(), m_channels.end(),
                              [socket](const Channel &o) { return o.socket == socket; });
  return c == m_channels.end() ? nullptr : &*c;
}

void PageChannels::setClock(SearchTurns::Clock clock) { m_clock = std::move(clock); }

// The channel may be deleted already (it goes by itself): only its address is compared.
void PageChannels::forget(const PageChannel *socket) {
  const auto before = m_channels.size();
  for (const Channel &c : m_channels) {
    if (c.socket == socket || !c.socket) {
      // Done before the erase, while the entries still hold what is to be forgotten.
      m_sound.forget(c.socket);
      m_searchTurns.forget(c.id);
    }
  }
  std::erase_if(m_channels, [socket](const Channel &c) { return c.socket == socket || !c.socket; });
  watch();
  // Entries with a null socket go along with another's, so a later call may find nothing left to
  // remove and then announces nothing.
  if (m_channels.size() != before)
    Q_EMIT countChanged(count());
}

// A page that does not take what it is sent is closed rather than kept in memory.
void PageChannels::post(Channel &c, const QByteArray &json) {
  if (!c.socket)
    return;
  // Measured before writing, so a single message may still carry the backlog past the bound; the
  // next one then cuts the page off.
  if (c.socket->bytesToPage() > MaxPendingWrite) {
    c.socket->abort();
    return;
  }
  c.socket->sendText(json);
}

void PageChannels::broadcast(const QByteArray &json) {
  for (Channel &c : m_channels) {
    // A page not yet greeted misses nothing: its greeting brings the state as it then is.
    if (c.greeted)
      post(c, json);
  }
}

void PageChannels::showStream(bool on, const QString &where, const QString &problem) {
  const QByteArray now = WebMessages::stream(on, where, problem);
  // Compared as finished JSON, so a repeated call with the same values sends nothing;
  // showRecording() sends on each call.
  if (now == m_stream)
    return;
  m_stream = now;
  broadcast(m_stream);
}

void PageChannels::showRecording(bool on, const QString &file, int seconds,
                                 const QString &problem) {
  // The file's name only: where the program keeps its files is not the page's business.
  m_recording = WebMessages::recording(on, QFileInfo(file).fileName(), seconds, problem);
  broadcast(m_recording);
}
