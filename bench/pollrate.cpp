// Level readings per second against the simulated receiver with 2400 baud 7E2 line timing,
// beside the bound the pacing and the line allow, and the CPU the link uses meanwhile.
// Prints figures; asserts nothing.
#include "BenchUtil.h"
#include "PollCycleSplit.h"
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

  PollCycleSplit split(port, link);
  CpuMeter cpu;
  QElapsedTimer wall;
  QObject::connect(&link, &ReceiverLink::stateChanged, [&](const ReceiverState &, unsigned what) {
    if (!(what & ReceiverState::Level) || split.measuring)
      return;
    // The cycle runs (the dead-man timer started it): measure from here.
    split.measuring = true;
    cpu.start();
    wall.start();
    QTimer::singleShot(seconds * 1000, [&] {
      const double rate = split.cycles() / (double(wall.nsecsElapsed()) / 1e9);
      const double bound = PollCycleSplit::bound();
      std::printf("poll rate (%s)\t%.1f readings/s\tbound %.1f\t%.1f %%\n",
                  qPrintable(delivery->name()), rate, bound, 100.0 * rate / bound);
      std::printf("poll cpu\t%.4f s/s\t(user+sys per wall second)\n", cpu.perWallSecond());
      split.print("poll cycle");
      QCoreApplication::quit();
    });
  });
  link.clickRs232();
  return QCoreApplication::exec();
}
