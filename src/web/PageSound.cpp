#include "PageSound.h"

#include "PageChannel.h"
#include "WebMessages.h"

#include <map>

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
    forget(m_pages.back().channel);
}

void PageSound::setStream(const std::optional<Stream> &stream) {
  const std::optional<Stream> before = std::exchange(m_stream, stream);
  if (!stream)
    return;
  if (!before || before->state != stream->state)
    Q_EMIT stateChanged(WebMessages::sound(stream->state));
  for (const Page &p : m_pages) {
    if (!before || before->format(p.codec) != stream->format(p.codec))
      Q_EMIT formatChanged(p.channel, WebMessages::audio(stream->format(p.codec)));
  }
}

PageSound::Page *PageSound::pageOf(const PageChannel *page) {
  const auto p = std::find_if(m_pages.begin(), m_pages.end(),
                              [page](const Page &o) { return o.channel == page; });
  return p == m_pages.end() ? nullptr : &*p;
}

std::optional<SoundPackets::Codec> PageSound::codecOf(const PageChannel *page) const {
  for (const Page &p : m_pages) {
    if (p.channel == page)
      return p.codec;
  }
  return std::nullopt;
}

// Both roles may listen; the stream is asked for each page's codec, so it encodes what is
// listened to and nothing else.
QList<QByteArray> PageSound::listen(PageChannel *page, const QString &codecName,
                                    const Listener &who) {
  const auto codec = SoundPackets::codecNamed(codecName.toLatin1());
  if (!codec) {
    forget(page);
    return {WebMessages::audioOff({})};
  }
  if (!m_stream || !page)
    return {WebMessages::audioOff(tr("Dieses Programm gibt keinen Ton."))};
  Page *p = pageOf(page);
  if (!p && listeners() >= MaxListeners && !(who.operate && makeRoomForOperator()))
    return {WebMessages::audioOff(
        tr("Es hören schon %1 Seiten zu, mehr gehen nicht. Bitte später noch einmal.")
            .arg(MaxListeners))};
  if (p && p->codec != *codec) {
    ask(p->codec, false);
    p->waiting.clear();
    p->codec = *codec;
    ask(*codec, true);
  } else if (!p) {
    m_pages.push_back({page, *codec, who, {}, 0});
    ask(*codec, true);
  }
  return {WebMessages::audio(m_stream->format(*codec)), WebMessages::sound(m_stream->state)};
}

bool PageSound::makeRoomForOperator() {
  std::map<QString, int> perNetwork;
  for (const Page &p : m_pages)
    perNetwork[p.who.network] += p.who.operate ? 0 : 1;
  // The newest listener of the network holding the most places.
  const Page *yielding = nullptr;
  for (const Page &p : m_pages) {
    if (!p.who.operate && p.channel &&
        (!yielding || perNetwork[p.who.network] >= perNetwork[yielding->who.network]))
      yielding = &p;
  }
  if (!yielding)
    return false;
  QPointer<PageChannel> page = yielding->channel;
  forget(page);
  Q_EMIT formatChanged(page, WebMessages::audioOff(tr("Der Bediener hört jetzt zu; sein Platz "
                                                      "ging vor. Bitte später noch einmal.")));
  return true;
}

void PageSound::forget(PageChannel *page) {
  const auto p = std::find_if(m_pages.begin(), m_pages.end(),
                              [page](const Page &o) { return o.channel == page || !o.channel; });
  if (p == m_pages.end())
    return;
  if (m_stream)
    ask(p->codec, false);
  m_pages.erase(p);
}

void PageSound::packet(SoundPackets::Codec codec, const QByteArray &wire) {
  for (Page &p : m_pages) {
    if (p.codec != codec || !p.channel)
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
  while (!p.waiting.empty() && p.channel && p.channel->bytesToPage() < room) {
    p.channel->sendBinary(p.waiting.front());
    p.waiting.pop_front();
  }
  // What waits goes as the page reads again, even when no newer sound comes.
  if (!p.waiting.empty() && !m_pump.isActive())
    m_pump.start();
}
