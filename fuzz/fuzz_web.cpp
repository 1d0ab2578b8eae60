// What a browser (or anything else) sends the web page: a request head and body, and a live
// channel's message. Read without a crash; a request is complete, bad with one of its statuses,
// or waits within the bounds; a message is a checked command (its values in range) or refused;
// a channel's frames give the same messages and verdict whole and in two pieces; a sound packet
// read back is written again to the same bytes.
#include "FuzzInput.h"
#include "HttpRequest.h"
#include "Khz.h"
#include "PageChannel.h"
#include "SoundPackets.h"
#include "WebMessages.h"

#include <cmath>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
  const QByteArray bytes(reinterpret_cast<const char *>(data), static_cast<qsizetype>(size));
  const HttpRequest::Parsed p = HttpRequest::parse(bytes);
  switch (p.state) {
  case HttpRequest::State::Incomplete:
    FUZZ_CHECK(bytes.size() < HttpRequest::MaxHead + HttpRequest::MaxBody + 4);
    break;
  case HttpRequest::State::Bad:
    FUZZ_CHECK(p.status == 400 || p.status == 413 || p.status == 431 || p.status == 501 ||
               p.status == 505);
    break;
  case HttpRequest::State::Complete:
    FUZZ_CHECK(p.consumed <= bytes.size());
    FUZZ_CHECK(p.request.path.startsWith('/'));
    FUZZ_CHECK(p.request.body.size() <= HttpRequest::MaxBody);
    break;
  }

  // The same events whole and in two pieces; a message never longer than the bound.
  constexpr qsizetype MaxMessage = 4096;
  PageFrames whole(MaxMessage), split(MaxMessage);
  const auto wholeEvents = whole.feed(bytes);
  const qsizetype cut = bytes.isEmpty() ? 0 : quint8(bytes[0]) % (bytes.size() + 1);
  auto splitEvents = split.feed(QByteArrayView(bytes).first(cut));
  for (auto &e : split.feed(QByteArrayView(bytes).sliced(cut)))
    splitEvents.push_back(std::move(e));
  FUZZ_CHECK(wholeEvents.size() == splitEvents.size());
  for (size_t i = 0; i < wholeEvents.size(); ++i) {
    FUZZ_CHECK(wholeEvents[i].kind == splitEvents[i].kind);
    FUZZ_CHECK(wholeEvents[i].payload == splitEvents[i].payload);
    FUZZ_CHECK(wholeEvents[i].code == splitEvents[i].code);
    FUZZ_CHECK(wholeEvents[i].payload.size() <= MaxMessage);
  }
  FUZZ_CHECK(whole.ended() == split.ended());

  using C = WebMessages::Command;
  const WebMessages::Read read = WebMessages::read(bytes);
  FUZZ_CHECK(read.command.has_value() != !read.error.isEmpty());
  if (const auto &c = read.command) {
    switch (c->kind) {
    case C::Frequency:
      FUZZ_CHECK(Khz::inRange(c->khz));
      break;
    case C::Mode:
    case C::Bandwidth:
      FUZZ_CHECK(c->number >= 1 && c->number <= 8);
      break;
    case C::Step:
    case C::Channel:
      FUZZ_CHECK(c->number == 1 || c->number == -1);
      break;
    case C::CallChannel:
      FUZZ_CHECK(c->number >= 1 && c->number <= 99);
      break;
    case C::Station:
      FUZZ_CHECK(c->number >= 1);
      break;
    case C::Stations:
    case C::OnAirNow:
      FUZZ_CHECK(c->text.size() <= WebMessages::MaxSearch);
      break;
    case C::Record:
      FUZZ_CHECK((c->number == 0 || c->number == 1) && c->sets());
      break;
    case C::Listen:
      FUZZ_CHECK(c->text == QLatin1String("opus") || c->text == QLatin1String("pcm") ||
                 c->text == QLatin1String("off"));
      FUZZ_CHECK(!c->sets());
      break;
    default:
      break;
    }
  }
  if (const auto packet = SoundPackets::read(bytes)) {
    FUZZ_CHECK(packet->data.size() <= SoundPackets::MaxPayload);
    FUZZ_CHECK(SoundPackets::write(*packet) == bytes);
  }
  return 0;
}
