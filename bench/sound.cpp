// The receiver's sound, without a sound card: first what encoding costs and sends, for each
// bit rate (CPU of a core for real-time sound, bytes a second per page with the WebSocket's
// framing) and for the PCM fallback; then the poll rate against its bound while 10 pages
// listen (in a process of their own, as browsers are elsewhere) to sound fed as the capture
// feeds it, every 20 ms. Prints figures; asserts nothing.
#include "PollCycleSplit.h"
#include "Programme.h"
#include "Receiver.h"
#include "SimulatedPort.h"
#include "SoundStream.h"
#include "WebPanel.h"

#include <QCoreApplication>
#include <QProcess>
#include <QTimer>
#include <QWebSocket>

#include <cmath>
#include <cstdio>
#include <ctime>
#include <numbers>
#include <random>
#include <vector>

namespace {
double cpuSeconds() {
  timespec ts{};
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &ts);
  return double(ts.tv_sec) + double(ts.tv_nsec) / 1e9;
}

void encodeCost(const std::vector<qint16> &sound, int seconds, SoundPackets::Codec codec,
                int bitrate, int frameMs) {
  SoundStream stream;
  stream.setBitrate(bitrate);
  stream.setFrameMs(frameMs);
  qint64 bytes = 0;
  QObject::connect(&stream, &SoundStream::packet, [&bytes](auto, const QByteArray &wire) {
    bytes += wire.size() + (wire.size() <= 125 ? 2 : 4); // the server's frame header
  });
  stream.listen(codec);
  const double start = cpuSeconds();
  const qsizetype chunk = SoundStream::Rate / 50; // as the capture reads
  for (size_t at = 0; at + size_t(chunk) <= sound.size(); at += size_t(chunk))
    stream.feed(sound.data() + at, chunk, double(at));
  const double cpu = cpuSeconds() - start;
  std::printf("sound %s %s, %d ms frames\tencoding %.2f %% of a core\t%.0f bytes/s per page "
              "(%.1f kbit/s)\n",
              codec == SoundPackets::Codec::Opus ? "Opus" : "PCM 12 kHz",
              codec == SoundPackets::Codec::Opus
                  ? qPrintable(QStringLiteral("%1 kbit/s").arg(bitrate / 1000))
                  : "fallback",
              frameMs, 100.0 * cpu / seconds, double(bytes) / seconds,
              double(bytes) * 8 / seconds / 1000);
  std::fflush(stdout);
}

class Listeners : public QObject {
public:
  void start(quint16 port, int count) {
    for (int i = 0; i < count; ++i) {
      auto *page = new QWebSocket(QStringLiteral("http://127.0.0.1:%1").arg(port),
                                  QWebSocketProtocol::VersionLatest, this);
      connect(page, &QWebSocket::connected, page, [page] {
        page->sendTextMessage(QStringLiteral(R"({"op":"listen","codec":"opus"})"));
      });
      page->open(QUrl(QStringLiteral("ws://127.0.0.1:%1/live").arg(port)));
    }
  }
};
} // namespace

int main(int argc, char *argv[]) {
  QCoreApplication app(argc, argv);
  // The pages in a process of their own, as browsers are: "pages PORT COUNT".
  if (argc == 4 && qstrcmp(argv[1], "pages") == 0) {
    Listeners pages;
    pages.start(quint16(std::atoi(argv[2])), std::atoi(argv[3]));
    return QCoreApplication::exec();
  }
  const int seconds = argc > 1 ? std::atoi(argv[1]) : 30;
  constexpr int Pages = 10;
  const int encodeSeconds = 60;
  const std::vector<qint16> sound = programme(encodeSeconds);
  for (const int bitrate : {6000, 12000, 24000, 32000, 64000})
    encodeCost(sound, encodeSeconds, SoundPackets::Codec::Opus, bitrate, 20);
  encodeCost(sound, encodeSeconds, SoundPackets::Codec::Opus, 32000, 10);
  encodeCost(sound, encodeSeconds, SoundPackets::Codec::Pcm, 0, 20);

  Receiver receiver(std::make_unique<SimulatedPort>());
  auto &port = *static_cast<SimulatedPort *>(receiver.port());
  ReceiverLink &link = receiver.link();
  WebPanel web({&receiver, nullptr, nullptr, nullptr});
  SoundStream stream;
  web.setSound(&stream);
  if (!web.listen(QHostAddress::LocalHost, 0))
    return 1;
  link.clickRs232();
  PollCycleSplit split(port, link);
  QProcess browsers;
  browsers.start(QCoreApplication::applicationFilePath(),
                 {QStringLiteral("pages"), QString::number(web.port()), QString::number(Pages)});
  qint64 packets = 0;
  QObject::connect(&stream, &SoundStream::packet,
                   [&packets, &web] { packets += web.soundListeners(); });

  // The capture's reads: 20 ms of sound every 20 ms, from a clock, not counted ahead.
  size_t at = 0;
  QTimer feed;
  feed.setTimerType(Qt::PreciseTimer);
  // With a second argument, sound fed in batches of that many ms (its effect on the poll cycle).
  const int feedMs = argc > 2 ? std::atoi(argv[2]) : 20;
  QObject::connect(&feed, &QTimer::timeout, [&] {
    const qsizetype chunk = SoundStream::Rate * feedMs / 1000;
    if (at + size_t(chunk) > sound.size())
      at = 0;
    stream.feed(sound.data() + at, chunk, double(at));
    at += size_t(chunk);
  });
  feed.start(feedMs);

  quint64 levels = 0;
  qint64 packetsAtStart = 0;
  double cpuAtStart = 0;
  QElapsedTimer wall;
  QTimer::singleShot(3000, [&] {
    levels = link.state().levelReadings;
    packetsAtStart = packets;
    cpuAtStart = cpuSeconds();
    wall.start();
    split.measuring = true;
  });
  QTimer::singleShot(3000 + seconds * 1000, [&] {
    const double s = double(wall.elapsed()) / 1e3;
    const double rate = double(link.state().levelReadings - levels) / s;
    std::printf("sound, %d pages listening, %d s\tpoll rate %.1f /s of bound %.1f (%.1f %%)\t"
                "%.0f packets/s to the pages, the program %.1f %% of a core\n",
                web.soundListeners(), seconds, rate, PollCycleSplit::bound(),
                100.0 * rate / PollCycleSplit::bound(), double(packets - packetsAtStart) / s,
                100.0 * (cpuSeconds() - cpuAtStart) / s);
    split.print("sound poll cycle with the pages listening");
    browsers.kill();
    browsers.waitForFinished();
    QCoreApplication::quit();
  });
  return QCoreApplication::exec();
}
