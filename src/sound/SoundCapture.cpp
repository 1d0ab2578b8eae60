#include "SoundCapture.h"

#include "SoundLog.h"
#include "SoundStream.h"

#include <QAudioSource>

#include <QCoreApplication>
#include <QDateTime>
#include <QMediaDevices>
#include <algorithm>

Q_LOGGING_CATEGORY(lcSound, "ekd500.sound")

namespace {
std::optional<SampleConverter::Sample> sampleOf(QAudioFormat::SampleFormat f) {
  switch (f) {
  case QAudioFormat::UInt8:
    return SampleConverter::Sample::UInt8;
  case QAudioFormat::Int16:
    return SampleConverter::Sample::Int16;
  case QAudioFormat::Int32:
    return SampleConverter::Sample::Int32;
  case QAudioFormat::Float:
    return SampleConverter::Sample::Float;
  default:
    return std::nullopt;
  }
}
} // namespace

QList<SoundCapture::Input> SoundCapture::inputs() {
  QList<Input> list;
  const QByteArray defaultId = QMediaDevices::defaultAudioInput().id();
  for (const QAudioDevice &d : QMediaDevices::audioInputs())
    list.append({d.id(), d.description(), d.id() == defaultId});
  return list;
}

SoundCapture::SoundCapture(SoundStream *stream, QObject *parent)
    : QObject(parent), m_stream(stream) {
  m_retry.setInterval(RetryMs);
  m_watch.setInterval(1000);
  connect(&m_retry, &QTimer::timeout, this, &SoundCapture::start);
  connect(&m_watch, &QTimer::timeout, this, &SoundCapture::check);
  connect(m_stream, &SoundStream::demandChanged, this, &SoundCapture::follow);
}

// The sound server is reached only once somebody listens: a run without sound never talks to it.
void SoundCapture::watchDevices() {
  if (m_devices)
    return;
  m_devices = new QMediaDevices(this);
  // An input plugged in or pulled out: the one we want may be back, or gone.
  connect(m_devices, &QMediaDevices::audioInputsChanged, this, [this] {
    if (!m_stream->wanted() || off())
      return;
    const auto d = device();
    // A change that leaves our input in place must not interrupt a running recording; start would
    // tear it down and open it anew.
    if (!m_source || !d || d->id() != m_deviceId)
      start();
  });
}

// stop also writes to the stream's state, so the stream must outlive the capture.
SoundCapture::~SoundCapture() { stop(); }

// The capture is often stopped from inside the source's own signal (the data read ends a
// recording on a full disk, the last listener goes): Qt's PulseAudio source goes on using
// itself after its readyRead returns, so it is stopped now and deleted only once back in the
// event loop. Deleted at once, it read its freed stream and aborted the program.
void SoundCapture::dropSource() {
  if (!m_source)
    return;
  QAudioSource *source = std::exchange(m_source, nullptr);
  source->disconnect(this);
  source->stop();
  source->deleteLater();
}

void SoundCapture::setInput(const QString &choice) {
  m_choice = choice;
  m_lost = false; // another input: what it lacks is news
  if (m_stream->wanted())
    start();
  else
    m_stream->setState({false, off() ? QString() : choice, {}});
}

std::optional<QAudioDevice> SoundCapture::device() const {
  const QList<QAudioDevice> all = QMediaDevices::audioInputs();
  if (m_choice.isEmpty()) {
    // The default is asked for again on each call, so a retry follows a default that has changed
    // in the meantime.
    const QAudioDevice d = QMediaDevices::defaultAudioInput();
    return d.isNull() ? std::nullopt : std::optional(d);
  }
  // Ids are tried on the whole list before descriptions, because two equal cards can share a
  // description; by description the first match wins.
  for (const QAudioDevice &d : all) {
    if (QString::fromUtf8(d.id()) == m_choice)
      return d;
  }
  for (const QAudioDevice &d : all) {
    if (d.description() == m_choice)
      return d;
  }
  return std::nullopt;
}

void SoundCapture::follow(bool wanted) {
  if (wanted)
    start();
  else
    stop();
}

void SoundCapture::stop() {
  m_retry.stop();
  m_lost = false;
  m_watch.stop();
  dropSource();
  m_io.clear();
  m_stream->setState({false, m_deviceName, {}});
}

void SoundCapture::trouble(const QString &why) {
  if (m_stream->state().problem != why)
    qCWarning(lcSound).noquote() << why;
  m_lost = true;
  dropSource();
  m_io.clear();
  m_watch.stop();
  m_stream->setState({false, m_deviceName, why});
  m_retry.start();
}

namespace {
// What is asked of an input: the stream's own rate and one channel, else what it prefers, in a
// sample format that can be read.
std::pair<QAudioFormat, SampleConverter::Sample> formatOf(const QAudioDevice &d) {
  QAudioFormat wanted;
  wanted.setSampleRate(SampleConverter::Rate);
  wanted.setChannelCount(1);
  wanted.setSampleFormat(QAudioFormat::Int16);
  QAudioFormat format = d.isFormatSupported(wanted) ? wanted : d.preferredFormat();
  if (const auto sample = sampleOf(format.sampleFormat()))
    return {format, *sample};
  format.setSampleFormat(QAudioFormat::Int16); // one we cannot read: the one everybody has
  return {format, SampleConverter::Sample::Int16};
}
} // namespace

void SoundCapture::start() {
  m_retry.stop();
  watchDevices();
  dropSource();
  if (off()) {
    m_stream->setState({false, {}, tr("Der Ton ist ausgeschaltet (--audio-input off).")});
    return;
  }
  const auto d = device();
  if (!d && m_lost) {
    // Still gone: said once when it went, under the name it had, not again under its id.
    m_retry.start();
    return;
  }
  if (!d) {
    m_deviceName = m_choice;
    trouble(m_choice.isEmpty()
                ? tr("Kein Toneingang: Der Rechner meldet keinen Eingang für den Empfängerton.")
                : tr("Der Toneingang „%1“ fehlt. Sobald er wieder da ist, kommt der Ton.")
                      .arg(m_choice));
    return;
  }
  m_deviceId = d->id();
  m_deviceName = d->description();
  const auto [format, sample] = formatOf(*d);
  m_converter =
      std::make_unique<SampleConverter>(format.sampleRate(), format.channelCount(), sample);
  m_source = new QAudioSource(*d, format, this);
  m_source->setBufferSize(m_converter->bytesFor(BufferMs));
  connect(m_source, &QAudioSource::stateChanged, this, [this](QAudio::State s) {
    if (s == QAudio::StoppedState && m_source && m_source->error() != QAudio::NoError)
      trouble(tr("Der Toneingang „%1“ ist gestört oder verschwunden. Sobald er wieder da ist, "
                 "kommt der Ton.")
                  .arg(m_deviceName));
  });
  m_io = m_source->start();
  if (!m_io || m_source->error() != QAudio::NoError) {
    trouble(tr("Der Toneingang „%1“ lässt sich nicht öffnen. Es wird weiter versucht.")
                .arg(m_deviceName));
    return;
  }
  connect(m_io, &QIODevice::readyRead, this, &SoundCapture::read);
  m_lost = false;
  m_stream->restart();
  m_heard.start();
  m_watch.start();
  const int channels = format.channelCount();
  qCInfo(lcSound).noquote()
      << (channels == 1
              ? tr("Ton von „%1“ (%2 Hz, ein Kanal)").arg(m_deviceName).arg(format.sampleRate())
              : tr("Ton von „%1“ (%2 Hz, %3 Kanäle)")
                    .arg(m_deviceName)
                    .arg(format.sampleRate())
                    .arg(channels));
  m_stream->setState({true, m_deviceName, {}});
}

void SoundCapture::read() {
  if (!m_io)
    return;
  const QByteArray bytes = m_io->readAll();
  if (bytes.isEmpty())
    return;
  // Any bytes count as a sign of life, even too few for a whole frame.
  m_heard.start();
  if (!m_stream->state().running)
    m_stream->setState({true, m_deviceName, {}});
  m_samples.clear();
  m_converter->push(bytes, m_samples);
  if (m_samples.empty())
    return;
  // The newest sample was taken about now; the first one its span earlier.
  const double now = double(QDateTime::currentMSecsSinceEpoch());
  // Counted in converted samples, hence the stream's rate and not the card's: 960 samples span 20
  // ms.
  const double span = double(m_samples.size()) * 1000.0 / SampleConverter::Rate;
  m_stream->feed(m_samples.data(), qsizetype(m_samples.size()), now - span);
}

// Qt 6.4 does not tell when an input goes (a USB sound card pulled out: the sound server moves
// the recording to another input, or a server that went away leaves the source "active" with
// nothing coming in), so the running capture looks for its input and its data.
void SoundCapture::check() {
  if (!m_source)
    return;
  const QList<QAudioDevice> all = QMediaDevices::audioInputs();
  const bool present = std::any_of(all.begin(), all.end(),
                                   [this](const QAudioDevice &d) { return d.id() == m_deviceId; });
  // trouble drops the source and stops this timer, so from here on the retry timer does the
  // looking.
  if (!present)
    trouble(tr("Der Toneingang „%1“ ist verschwunden. Sobald er wieder da ist, kommt der Ton.")
                .arg(m_deviceName));
  else if (m_heard.elapsed() > SilentMs)
    trouble(
        tr("Vom Toneingang „%1“ kommt nichts mehr. Es wird weiter versucht.").arg(m_deviceName));
}
