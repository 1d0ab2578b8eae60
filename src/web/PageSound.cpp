#include "PageSound.h"

#include "FrameRelay.h"
#include "SoundStream.h"
#include "WebMessages.h"

namespace {
// A server's binary frame, unmasked, as the standard has it (the sound is far below 64 KiB).
QByteArray binaryFrame(const QByteArray &payload) {
  QByteArray f;
  f.reserve(payload.size() + 4);
  f.append(char(0x82));
  if (payload.size() < 126) {
    f.append(char(payload.size()));
  } else {
    f.append(char(126));
    f.append(char((payload.size() >> 8) & 0xff));
    f.append(char(payload.size() & 0xff));
  }
  return f + payload;
}
} // namespace

PageSound::PageSound(QObject *parent) : QObject(parent) {
  m_pump.setSingleShot(true);
  m_pump.setInterval(10);
  connect(&m_pump, &QTimer::timeout, this, [this] {
    for (Page &p : m_pages)
      pump(p);
  });
}

PageSound::~PageSound() {
  while (!m_pages.empty())
    forget(m_pages.back().relay);
}

void PageSound::setStream(SoundStream *stream) {
  if (m_stream)
    m_stream->disconnect(this);
  m_stream = stream;
  if (!stream)
    return;
  connect(stream, &SoundStream::packet, this, &PageSound::packet);
  connect(stream, &SoundStream::stateChanged, this,
          [this] { Q_EMIT stateChanged(WebMessages::sound(m_stream->state())); });
  connect(stream, &SoundStream::formatChanged, this, [this] {
    for (const Page &p : m_pages)
      Q_EMIT formatChanged(p.relay, WebMessages::audio(m_stream->format(p.codec)));
  });
}

PageSound::Page *PageSound::pageOf(const FrameRelay *relay) {
  const auto p = std::find_if(m_pages.begin(), m_pages.end(),
                              [relay](const Page &o) { return o.relay == relay; });
  return p == m_pages.end() ? nullptr : &*p;
}

std::optional<SoundPackets::Codec> PageSound::codecOf(const FrameRelay *page) const {
  for (const Page &p : m_pages) {
    if (p.relay == page)
      return p.codec;
  }
  return std::nullopt;
}

// Both roles may listen; the stream is asked for each page's codec, so it encodes what is
// listened to and nothing else.
QList<QByteArray> PageSound::listen(FrameRelay *page, const QString &codecName) {
  const auto codec = SoundPackets::codecNamed(codecName.toLatin1());
  if (!codec) {
    forget(page);
    return {WebMessages::audioOff({})};
  }
  if (!m_stream || !page)
    return {WebMessages::audioOff(tr("Dieses Programm gibt keinen Ton."))};
  Page *p = pageOf(page);
  if (!p && listeners() >= MaxListeners)
    return {WebMessages::audioOff(
        tr("Es hören schon %1 Seiten zu, mehr gehen nicht. Bitte später noch einmal.")
            .arg(MaxListeners))};
  if (p && p->codec != *codec) {
    m_stream->unlisten(p->codec);
    p->waiting.clear();
    p->codec = *codec;
    m_stream->listen(*codec);
  } else if (!p) {
    m_pages.push_back({page, *codec, {}, 0});
    m_stream->listen(*codec);
  }
  return {WebMessages::audio(m_stream->format(*codec)), WebMessages::sound(m_stream->state())};
}

void PageSound::forget(FrameRelay *page) {
  const auto p = std::find_if(m_pages.begin(), m_pages.end(),
                              [page](const Page &o) { return o.relay == page || !o.relay; });
  if (p == m_pages.end())
    return;
  if (m_stream)
    m_stream->unlisten(p->codec);
  m_pages.erase(p);
}

void PageSound::packet(SoundPackets::Codec codec, const QByteArray &wire) {
  for (Page &p : m_pages) {
    if (p.codec != codec || !p.relay)
      continue;
    p.waiting.push_back(wire);
    if (p.waiting.size() > size_t(Waiting))
      p.waiting.pop_front(); // the page falls behind: the oldest sound goes
    p.frameBytes = wire.size();
    pump(p);
  }
}

// Into the socket only what keeps the page's backlog short: a slow page's sound waits here,
// where the oldest can still be dropped, and never pushes its state messages out.
void PageSound::pump(Page &p) {
  const qint64 room = InSocket * (p.frameBytes + 16);
  while (!p.waiting.empty() && p.relay && p.relay->bytesToPage() < room) {
    p.relay->sendFrame(binaryFrame(p.waiting.front()));
    p.waiting.pop_front();
  }
  // What waits goes as the page reads again, even when no newer sound comes.
  if (!p.waiting.empty() && !m_pump.isActive())
    m_pump.start();
}
