/*
 * Cuts incoming samples into frames of 10 or 20 ms and turns each into at most one packet per
 * codec. feed() does the cutting and hands full frames to frame(), which encodes for the codecs
 * that have listeners. Listener and recorder counts together decide wanted(), and demandChanged
 * goes out when that answer flips. Call restart() between two captures, or leftover samples of the
 * first would open a frame of the second.
 */
#include "SoundStream.h"

#include <opus.h>

#include <QtEndian>

#include <algorithm>

namespace {
int index(SoundPackets::Codec c) { return c == SoundPackets::Codec::Opus ? 0 : 1; }
} // namespace

SoundStream::SoundStream(QObject *parent) : QObject(parent) { m_encoded.resize(1500); }

SoundStream::~SoundStream() {
  if (m_opus)
    opus_encoder_destroy(m_opus);
}

void SoundStream::setBitrate(int bitsPerSecond) {
  const int b = std::clamp(bitsPerSecond, MinBitrate, MaxBitrate);
  if (b == m_bitrate)
    return;
  m_bitrate = b;
  Q_EMIT formatChanged();
}

void SoundStream::setFrameMs(int ms) {
  // Two lengths only: 10 and below give 10, anything above gives 20, so 15 becomes 20.
  const int f = ms <= 10 ? 10 : 20;
  if (f == m_frameMs)
    return;
  m_frameMs = f;
  Q_EMIT formatChanged();
}

SoundStream::Format SoundStream::format(SoundPackets::Codec codec) const {
  if (codec == SoundPackets::Codec::Opus)
    return {codec, Rate, m_frameMs, m_bitrate};
  return {codec, PcmRate, m_frameMs, 0};
}

void SoundStream::listen(SoundPackets::Codec codec) {
  const bool was = wanted();
  ++m_listeners[index(codec)];
  if (!was)
    Q_EMIT demandChanged(true);
}

void SoundStream::record(bool on) {
  const bool was = wanted();
  // An unmatched record(false) leaves the count at zero instead of cancelling a later recording.
  m_recorders = std::max(0, m_recorders + (on ? 1 : -1));
  if (was != wanted())
    Q_EMIT demandChanged(wanted());
}

void SoundStream::unlisten(SoundPackets::Codec codec) {
  int &n = m_listeners[index(codec)];
  if (n == 0)
    return;
  --n;
  // The count was above zero before, so sound was wanted until now and this is a real change.
  if (!wanted())
    Q_EMIT demandChanged(false);
}

// The sequence numbers run on across a restart.
void SoundStream::restart() {
  m_pending.clear();
  m_decimator.reset();
  if (m_opus)
    opus_encoder_ctl(m_opus, OPUS_RESET_STATE);
}

void SoundStream::setState(const State &state) {
  if (state == m_state)
    return;
  m_state = state;
  Q_EMIT stateChanged();
}

void SoundStream::feed(const qint16 *samples, qsizetype n, double capturedMs) {
  if (m_recorders > 0)
    Q_EMIT this->samples(samples, n, capturedMs);
  const qsizetype frame = qsizetype(Rate) * m_frameMs / 1000;
  if (m_pending.empty())
    m_pendingAt = capturedMs;
  // A frame of its own where the input comes whole, without a copy.
  while (m_pending.empty() && n >= frame) {
    this->frame(samples, capturedMs);
    samples += frame;
    n -= frame;
    capturedMs += m_frameMs;
    m_pendingAt = capturedMs;
  }
  while (n > 0) {
    // Takes no more than completes the frame. With 20 ms frames (960 samples) and blocks of 700,
    // the first block waits whole; the second gives 260, which sends the frame, and its other 440
    // wait with a capture time 260 / 48 = 5.4 ms after the block's start.
    const qsizetype take = std::min<qsizetype>(n, frame - qsizetype(m_pending.size()));
    m_pending.insert(m_pending.end(), samples, samples + take);
    samples += take;
    n -= take;
    capturedMs += double(take) * 1000.0 / Rate;
    if (qsizetype(m_pending.size()) == frame) {
      this->frame(m_pending.data(), m_pendingAt);
      m_pending.clear();
      m_pendingAt = capturedMs;
    }
  }
}

bool SoundStream::encoderReady() {
  if (!m_opus) {
    int error = 0;
    m_opus = opus_encoder_create(Rate, 1, OPUS_APPLICATION_AUDIO, &error);
    if (error != OPUS_OK) {
      m_opus = nullptr;
      return false;
    }
    // A small computer beside the receiver encodes too: the middle of the range costs a
    // fraction of the highest and is not heard on a short-wave channel.
    opus_encoder_ctl(m_opus, OPUS_SET_COMPLEXITY(5));
    opus_encoder_ctl(m_opus, OPUS_SET_SIGNAL(OPUS_AUTO));
    // Lies below MinBitrate, so the comparison that follows finds a difference and a new encoder
    // gets its bit rate.
    m_encoderBitrate = 0;
  }
  if (m_encoderBitrate != m_bitrate) {
    opus_encoder_ctl(m_opus, OPUS_SET_BITRATE(m_bitrate));
    m_encoderBitrate = m_bitrate;
  }
  return true;
}

void SoundStream::frame(const qint16 *samples, double capturedMs) {
  const int n = Rate * m_frameMs / 1000;
  if (m_listeners[0] > 0 && encoderReady()) {
    // An error comes back as a negative count: no packet goes out and no sequence number is used
    // up.
    const opus_int32 bytes =
        opus_encode(m_opus, samples, n, m_encoded.data(), opus_int32(m_encoded.size()));
    if (bytes > 0) {
      const SoundPackets::Packet p{
          SoundPackets::Codec::Opus, m_frameMs, m_seq[0]++, capturedMs,
          QByteArray(reinterpret_cast<const char *>(m_encoded.data()), bytes)};
      Q_EMIT packet(SoundPackets::Codec::Opus, SoundPackets::write(p));
    }
  }
  if (m_listeners[1] > 0) {
    m_pcm.clear();
    m_decimator.push(samples, n, m_pcm);
    QByteArray data(qsizetype(m_pcm.size()) * 2, Qt::Uninitialized);
    auto *d = reinterpret_cast<uchar *>(data.data());
    for (size_t i = 0; i < m_pcm.size(); ++i)
      qToLittleEndian<qint16>(m_pcm[i], d + 2 * i);
    const SoundPackets::Packet p{SoundPackets::Codec::Pcm, m_frameMs, m_seq[1]++, capturedMs, data};
    Q_EMIT packet(SoundPackets::Codec::Pcm, SoundPackets::write(p));
  }
}
