// Level readings per second against the simulated receiver with 2400 baud 7E2 line timing,
// and the CPU the link uses meanwhile. Prints figures; asserts nothing.
#include "ReceiverLink.h"
#include "SimulatedPort.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTimer>

#include <cstdio>
#include <sys/resource.h>

namespace {
double cpuSeconds() {
  rusage u{};
  getrusage(RUSAGE_SELF, &u);
  return double(u.ru_utime.tv_sec + u.ru_stime.tv_sec) +
         double(u.ru_utime.tv_usec + u.ru_stime.tv_usec) / 1e6;
}
} // namespace

int main(int argc, char *argv[]) {
  QCoreApplication app(argc, argv);
  const int seconds = argc > 1 ? std::atoi(argv[1]) : 10;
  SimulatedPort port;
  ReceiverLink link(&port);
  int levels = 0;
  QObject::connect(&link, &ReceiverLink::levelReply, [&] { ++levels; });
  link.clickRs232();
  // Let the dead-man tick start the cycle, then measure.
  QTimer::singleShot(2000, [&] {
    const int start = levels;
    const double cpu0 = cpuSeconds();
    QElapsedTimer wall;
    wall.start();
    QTimer::singleShot(seconds * 1000, [&, start, cpu0, wall] {
      const double w = double(wall.elapsed()) / 1000.0;
      const double rate = (levels - start) / w;
      const double bound = 1000.0 / (10.0 + 4.0 * double(SimulatedPort::CharNs) / 1e6);
      std::printf("level readings per second: %.1f (bound %.1f, %.0f %%)\n", rate, bound,
                  100.0 * rate / bound);
      std::printf("cpu while polling: %.4f s per wall second\n", (cpuSeconds() - cpu0) / w);
      QCoreApplication::quit();
    });
  });
  return QCoreApplication::exec();
}
