// Level readings per second against the simulated receiver with 2400 baud 7E2 line timing,
// beside the bound the pacing and the line allow, and the CPU the link uses meanwhile.
// Prints figures; asserts nothing.
#include "BenchUtil.h"
#include "ReceiverLink.h"
#include "SimulatedPort.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTimer>

#include <cstdio>

int main(int argc, char *argv[]) {
  QCoreApplication app(argc, argv);
  const int seconds = argc > 1 ? std::atoi(argv[1]) : 10;
  const auto delivery = Delivery::parse(argc > 2 ? QString::fromLatin1(argv[2]) : QString("whole"));
  if (!delivery) {
    std::fprintf(stderr, "usage: bench_pollrate SECONDS [whole|char|usb:N:MS]\n");
    return 2;
  }
  SimulatedPort port;
  port.setDelivery(*delivery);
  ReceiverLink link(&port);

  // Where a cycle's time goes: level reply decoded -> "e" written -> reply delivered.
  QElapsedTimer clock;
  clock.start();
  qint64 tLevel = 0, tWrite = 0, tDelivered = 0;
  double toWrite = 0, onLine = 0, toDecode = 0;
  int levels = 0;
  bool measuring = false;
  QObject::connect(&port, &SimulatedPort::written, [&] { tWrite = clock.nsecsElapsed(); });
  QObject::connect(&port, &SimulatedPort::delivered, [&] { tDelivered = clock.nsecsElapsed(); });

  CpuMeter cpu;
  QElapsedTimer wall;
  QObject::connect(&link, &ReceiverLink::stateChanged, [&](const ReceiverState &, unsigned what) {
    if (!(what & ReceiverState::Level))
      return;
    const qint64 now = clock.nsecsElapsed();
    if (measuring) {
      ++levels;
      toWrite += double(tWrite - tLevel);
      onLine += double(tDelivered - tWrite);
      toDecode += double(now - tDelivered);
    } else if (tLevel == 0) {
      // The cycle runs (the dead-man timer started it): measure from here.
      measuring = true;
      cpu.start();
      wall.start();
      QTimer::singleShot(seconds * 1000, [&] {
        const double w = double(wall.nsecsElapsed()) / 1e9;
        const double rate = levels / w;
        const double bound = 1000.0 / (10.0 + 4.0 * double(SimulatedPort::CharNs) / 1e6);
        std::printf("poll rate (%s)\t%.1f readings/s\tbound %.1f\t%.1f %%\n",
                    qPrintable(delivery->name()), rate, bound, 100.0 * rate / bound);
        std::printf("poll cpu\t%.4f s/s\t(user+sys per wall second)\n", cpu.perWallSecond());
        std::printf("poll cycle\trequest to first character %.2f ms, on the line and back "
                    "%.2f ms, reply to decoded %.3f ms\n",
                    toWrite / levels / 1e6, onLine / levels / 1e6, toDecode / levels / 1e6);
        QCoreApplication::quit();
      });
    }
    tLevel = now;
  });
  link.clickRs232();
  return QCoreApplication::exec();
}
