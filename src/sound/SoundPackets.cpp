/*
 * Converts a sound frame to its message bytes and back. write stores the fields unchecked, while
 * read refuses a wrong size, codec, frame length or reserved byte, so whoever fills a Packet must
 * keep to those limits.
 */
#include "SoundPackets.h"

#include <QtEndian>

#include <cstring>

namespace SoundPackets {

QByteArray write(const Packet &p) {
  // The zero fill also sets bytes 2 and 3, which read requires to be 0.
  QByteArray out(HeaderSize + p.data.size(), '\0');
  auto *b = reinterpret_cast<uchar *>(out.data());
  b[0] = uchar(p.codec);
  b[1] = uchar(p.frameMs);
  qToBigEndian<quint32>(p.seq, b + 4);
  quint64 bits = 0;
  // Taken as an integer's bits, the double can be put in big-endian order without changing its
  // value.
  std::memcpy(&bits, &p.capturedMs, sizeof bits);
  qToBigEndian<quint64>(bits, b + 8);
  std::memcpy(b + HeaderSize, p.data.constData(), size_t(p.data.size()));
  return out;
}

std::optional<Packet> read(const QByteArray &bytes) {
  if (bytes.size() < HeaderSize || bytes.size() > HeaderSize + MaxPayload)
    return std::nullopt;
  const auto *b = reinterpret_cast<const uchar *>(bytes.constData());
  if (b[0] != uchar(Codec::Opus) && b[0] != uchar(Codec::Pcm))
    return std::nullopt;
  if (b[1] != 10 && b[1] != 20)
    return std::nullopt;
  if (b[2] != 0 || b[3] != 0)
    return std::nullopt;
  Packet p;
  p.codec = Codec(b[0]);
  p.frameMs = b[1];
  p.seq = qFromBigEndian<quint32>(b + 4);
  const quint64 bits = qFromBigEndian<quint64>(b + 8);
  std::memcpy(&p.capturedMs, &bits, sizeof bits);
  p.data = bytes.mid(HeaderSize);
  // PCM samples take two bytes, so an odd length means a cut sample.
  if (p.codec == Codec::Pcm && p.data.size() % 2 != 0)
    return std::nullopt;
  return p;
}

const char *codecName(Codec c) { return c == Codec::Opus ? "opus" : "pcm"; }

std::optional<Codec> codecNamed(const QByteArray &name) {
  if (name == "opus")
    return Codec::Opus;
  if (name == "pcm")
    return Codec::Pcm;
  return std::nullopt;
}
} // namespace SoundPackets
