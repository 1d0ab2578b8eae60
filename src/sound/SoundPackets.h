#pragma once

#include <QByteArray>
#include <QtGlobal>

#include <optional>

// The receiver's sound as it goes to a page: one binary WebSocket message a frame, a fixed
// header followed by the frame's data. Big-endian, so a page reads it with a DataView as is.
//   byte 0      codec (1 Opus, 2 16-bit PCM little-endian)
//   byte 1      frame length in ms
//   bytes 2-3   0 (kept)
//   bytes 4-7   sequence number, counted per codec from the capture's start; a gap is a loss
//   bytes 8-15  capture time of the frame's first sample, ms since 1970 (IEEE double)
namespace SoundPackets {
enum class Codec : quint8 { Opus = 1, Pcm = 2 };
constexpr int HeaderSize = 16;
constexpr int MaxPayload = 4000; // an Opus frame is at most 1275 bytes, 20 ms of PCM 480

struct Packet {
  Codec codec = Codec::Opus;
  int frameMs = 20;
  quint32 seq = 0;
  double capturedMs = 0;
  QByteArray data;
  bool operator==(const Packet &) const = default;
};

QByteArray write(const Packet &p);
// Empty for anything that is not a whole packet of a known codec.
std::optional<Packet> read(const QByteArray &bytes);
const char *codecName(Codec c); // "opus", "pcm"
std::optional<Codec> codecNamed(const QByteArray &name);
} // namespace SoundPackets
