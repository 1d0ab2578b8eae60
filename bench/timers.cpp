// Timers and recordings against the simulated receiver in real time: 20 timers with the clock
// driven to a moment shortly before each one's start minus its margin, each run's tune command
// timed from that moment to its last character on the line; what recording costs (CPU of a
// core, sound fed at real time, beside the same feed with nobody recording); and a 10-minute
// recording's size at each bit rate. Prints figures; asserts nothing.
#include "BenchUtil.h"
#include "CommandSet.h"
#include "Programme.h"
#include "Receiver.h"
#include "RecordingFeature.h"
#include "RecordingFile.h"
#include "SimulatedPort.h"
#include "SoundStream.h"
#include "StationFile.h"
#include "TimerFeature.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTimer>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <numbers>
#include <random>
#include <vector>

namespace {
// Runs the event loop, sleeping between events, as the program does.
void spin(int ms) {
  QEventLoop loop;
  QTimer::singleShot(ms, &loop, &QEventLoop::quit);
  loop.exec();
}

double percentile(std::vector<double> v, double p) {
  std::sort(v.begin(), v.end());
  return v.empty() ? 0 : v[std::min(v.size() - 1, size_t(p * double(v.size())))];
}
} // namespace

int main(int argc, char **argv) {
  QCoreApplication app(argc, argv);
  QTemporaryDir dir;
  auto owned = std::make_unique<SimulatedPort>();
  SimulatedPort *port = owned.get();
  Receiver receiver(std::move(owned));
  receiver.submit(RequestOrigin::Panel, ReceiverRequest::port());
  spin(1500);
  StationFile file;
  file.open(dir.filePath(QStringLiteral("ekd500.mdb")));
  SoundStream stream;
  RecordingFeature recordings(&stream, &receiver,
                              {dir.filePath(QStringLiteral("rec")), RecordingFile::DefaultBitrate});
  TimerFeature timers(&receiver, &recordings, &file);
  qint64 offsetMs = 0;
  const auto now = [&offsetMs] { return QDateTime::currentDateTimeUtc().addMSecs(offsetMs); };
  timers.now = now;
  recordings.now = now;
  const QDate day = QDateTime::currentDateTimeUtc().date().addDays(1);
  const auto driveTo = [&offsetMs](const QDateTime &at) {
    offsetMs = at.toMSecsSinceEpoch() - QDateTime::currentDateTimeUtc().toMSecsSinceEpoch();
  };
  driveTo(QDateTime(day, QTime(9, 0), Qt::UTC));
  timers.start();
  constexpr int Count = 20;
  std::vector<RecordingTimer> set;
  for (int i = 0; i < Count; ++i) {
    RecordingTimer t;
    t.name = QStringLiteral("Timer %1").arg(i + 1);
    t.khz = 5905 + 10 * i;
    t.startMin = 600 + 3 * i;
    t.stopMin = t.startMin + 1;
    t.days = RecordingTimer::Daily;
    t.first = day;
    timers.add(t);
    set.push_back(t);
  }

  QString line;
  QObject::connect(port, &SimulatedPort::written,
                   [&line](const QByteArray &bytes) { line += QString::fromLatin1(bytes); });
  std::vector<double> late;
  for (const RecordingTimer &t : set) {
    const RecordingTimer::Run run = *t.nextRun(QDateTime(day, QTime(9, 0), Qt::UTC));
    driveTo(run.tuneAt.addMSecs(-1500));
    timers.check(); // the program's own wake-up takes it from here
    line.clear();
    const QString tune = CommandSet::tune(t.khz, t.mode, t.bandwidth);
    QElapsedTimer waited;
    waited.start();
    while (!line.contains(tune) && waited.elapsed() < 10000)
      QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    late.push_back(double(now().toMSecsSinceEpoch() - run.tuneAt.toMSecsSinceEpoch()) / 1000.0);
    driveTo(run.endAt.addSecs(1));
    timers.check();
  }
  std::printf("tune command on the line after start minus margin, %d timers: median %.3f s, "
              "p95 %.3f s, max %.3f s (goal within 1 s)\n",
              Count, percentile(late, 0.5), percentile(late, 0.95),
              *std::max_element(late.begin(), late.end()));

  // CPU: the same sound fed at real time, first with nobody recording, then recording.
  const std::vector<qint16> sound = programme(30);
  const qsizetype chunk = SoundStream::Rate / 50;
  const auto feedFor = [&](int seconds) {
    CpuMeter cpu;
    cpu.start();
    QElapsedTimer wall;
    wall.start();
    size_t at = 0;
    QTimer feeder;
    feeder.setTimerType(Qt::PreciseTimer);
    QObject::connect(&feeder, &QTimer::timeout, [&] {
      if (at + size_t(chunk) > sound.size())
        at = 0;
      stream.feed(sound.data() + at, chunk, double(wall.elapsed()));
      at += size_t(chunk);
    });
    feeder.start(20);
    spin(seconds * 1000);
    return cpu.perWallSecond() * 100;
  };
  stream.listen(SoundPackets::Codec::Opus); // the sound's own work in both phases
  const double without = feedFor(30);
  recordings.record();
  const double with = feedFor(30);
  const double seconds = recordings.seconds();
  recordings.stop();
  std::printf("CPU at real time: %.2f %% of a core without a recording, %.2f %% recording "
              "(%.1f s taken): the recording's own %.2f %% (goal < 2 %%)\n",
              without, with, seconds, with - without);

  // A 10-minute recording's size at each bit rate.
  const std::vector<qint16> tenMinutes = programme(600);
  for (const int kbit : {16, 24, 32, 48, 64}) {
    RecordingFile f;
    RecordingTags tags;
    tags.startUtc = QDateTime(day, QTime(kbit / 60, kbit % 60), Qt::UTC);
    tags.khz = kbit;
    const QString path = dir.filePath(recordingFileName(tags));
    if (!f.open(path, tags, kbit * 1000)) {
      std::printf("%d kbit/s: %s\n", kbit, qPrintable(f.error()));
      continue;
    }
    const double start = processCpuSeconds();
    for (size_t at = 0; at + size_t(chunk) <= tenMinutes.size(); at += size_t(chunk))
      f.write(tenMinutes.data() + at, chunk);
    f.close();
    std::printf("10 minutes at %2d kbit/s: %.2f MB (encoded in %.1f s of CPU)\n", kbit,
                double(QFileInfo(path).size()) / 1e6, processCpuSeconds() - start);
  }
  return 0;
}
