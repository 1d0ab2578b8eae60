#include "WebPanel.h"

#include "WebLog.h"

#include "SoundStream.h"

#include <QLoggingCategory>

Q_LOGGING_CATEGORY(lcWeb, "ekd500.web")

WebPanel::WebPanel(const Sources &sources, QObject *parent) : QObject(parent), m_mirror(sources) {
  m_thread.setObjectName(QStringLiteral("web"));
  m_thread.start();
  // Made on its thread, so that everything it holds (timers, sockets, the TLS door) lives there.
  auto *there = new QObject;
  there->moveToThread(&m_thread);
  QMetaObject::invokeMethod(
      there,
      [this, there] {
        m_service = new WebService(program());
        // A page's wish for sound, for the stream on this thread.
        m_service->pages().sound().wish = [self = this](SoundPackets::Codec codec, bool on) {
          QMetaObject::invokeMethod(
              self, [self, codec, on] { self->wishSound(codec, on); }, Qt::QueuedConnection);
        };
        delete there;
      },
      Qt::BlockingQueuedConnection);
  PageChannels *pages = &m_service->pages();
  connect(&m_mirror, &PanelMirror::stateChanged, pages, &PageChannels::broadcast);
  connect(&m_mirror, &PanelMirror::onAirChanged, pages, &PageChannels::broadcast);
  connect(&m_mirror, &PanelMirror::listChanged, pages, &PageChannels::broadcast);
  connect(m_service, &WebService::channelsChanged, this, &WebPanel::channelsChanged);
}

// Whoever listens to the count may be gone already.
WebPanel::~WebPanel() {
  blockSignals(true);
  onServer([service = m_service] {
    service->close();
    delete service; // on its own thread, with its sockets
  });
  m_thread.quit();
  m_thread.wait();
}

// Each is called on this thread, by a queued call from the server's.
PageChannels::Program WebPanel::program() {
  PageChannels::Program p;
  p.home = this;
  // After `watched`: the mirror names the station at the frequency by then.
  p.greeting = [this] { return std::pair{m_mirror.state(), m_mirror.onAir()}; };
  p.watched = [this](bool watched) { m_mirror.setWatched(watched); };
  p.carryOut = [this](const WebMessages::Command &command, int memory, RequestOrigin origin) {
    return carryOut(command, memory, origin);
  };
  p.searchSources = [this] { return m_mirror.searchSources(); };
  p.recordings = [this] {
    return recordings ? recordings() : std::vector<WebMessages::RecordingRow>{};
  };
  return p;
}

std::pair<QByteArray, int> WebPanel::carryOut(const WebMessages::Command &command, int memory,
                                              RequestOrigin origin) {
  if (command.kind != WebMessages::Command::Record) {
    QByteArray answer = m_mirror.carryOut(command, memory, origin);
    return {answer, memory};
  }
  const bool on = command.number == 1;
  return {
      m_mirror.submit(origin, on ? ReceiverRequest::record() : ReceiverRequest::stopRecording()),
      memory};
}

void WebPanel::setPasswords(const QString &operateStored, const QString &listenStored) {
  onServer([=, this] { m_service->setPasswords(operateStored, listenStored); });
}

void WebPanel::setHostNames(const QStringList &names) {
  onServer([=, this] { m_service->setHostNames(names); });
}

bool WebPanel::listen(const QHostAddress &address, quint16 port, const Tls &tls) {
  onServer([&, this] {
    m_listening = m_service->listen(address, port, tls);
    m_error = m_service->error();
    m_port = m_service->port();
    m_tls = m_service->tls();
    m_url = m_listening ? m_service->url() : QString();
  });
  return m_listening;
}

void WebPanel::close() {
  onServer([this] { m_service->close(); });
  m_listening = m_tls = false;
  m_port = 0;
  m_url.clear();
}

qint64 WebPanel::searchSpentUs() const {
  return fromServer([this] { return m_service->searchSpentUs(); });
}
int WebPanel::handshakes() const {
  return fromServer([this] { return m_service->handshakes(); });
}
int WebPanel::downloads() const {
  return fromServer([this] { return m_service->downloads(); });
}
int WebPanel::soundListeners() const {
  return fromServer([this] { return m_service->soundListeners(); });
}

void WebPanel::setDownloadIdle(int ms) {
  onServer([=, this] { m_service->setDownloadIdle(ms); });
}

// The stream stays on this thread: its packets go to the pages queued, what it is is told
// there whenever it changes, and the pages' wishes come back here.
void WebPanel::setSound(SoundStream *sound) {
  PageSound *pages = &m_service->pages().sound();
  if (m_sound) {
    m_sound->disconnect(this);
    m_sound->disconnect(pages); // its packets too
  }
  m_sound = sound;
  if (sound) {
    connect(sound, &SoundStream::packet, pages, &PageSound::packet);
    connect(sound, &SoundStream::stateChanged, this, &WebPanel::tellSound);
    connect(sound, &SoundStream::formatChanged, this, &WebPanel::tellSound);
    connect(sound, &QObject::destroyed, this, &WebPanel::tellSound);
  }
  tellSound();
}

void WebPanel::wishSound(SoundPackets::Codec codec, bool on) {
  if (!m_sound)
    return;
  if (on)
    m_sound->listen(codec);
  else
    m_sound->unlisten(codec);
}

void WebPanel::tellSound() {
  std::optional<PageSound::Stream> now;
  if (m_sound)
    now = PageSound::Stream{m_sound->state(), m_sound->format(SoundPackets::Codec::Opus),
                            m_sound->format(SoundPackets::Codec::Pcm)};
  PageSound *pages = &m_service->pages().sound();
  onServer([pages, now] { pages->setStream(now); });
}

void WebPanel::showStream(const FeatureStatus &s) {
  toServer([=, this] { m_service->pages().showStream(s.listening, s.where, s.problem); });
}

void WebPanel::showRecording(const RecordingStatus &s) {
  toServer(
      [=, this] { m_service->pages().showRecording(s.recording, s.file, s.seconds, s.problem); });
}
