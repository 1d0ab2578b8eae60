// The fault soak for as long as you like: prints faults injected, recoveries, the longest time
// from a fault clearing to the next good reading, commands lost and CPU.
#include "FaultSoak.h"

#include <QCoreApplication>

#include <cstdio>

int main(int argc, char *argv[]) {
  QCoreApplication app(argc, argv);
  const int seconds = argc > 1 ? std::atoi(argv[1]) : 600;
  const SoakResult r = runFaultSoak(seconds, argc > 2 ? unsigned(std::atoi(argv[2])) : 1);
  std::printf("soak\t%d s\tfaults %d (%s)\n", seconds, r.faults, qPrintable(r.byKind));
  std::printf("soak recoveries\t%d of %d within 2 s\tworst %.0f ms (%s)\n", r.recoveries, r.faults,
              r.worstRecoveryMs, qPrintable(r.worstFault));
  std::printf("soak commands\t%d queued, %d lost\tgood readings %d\tcpu %.4f s/s\n",
              r.commandsQueued, r.commandsLost, r.goodReadings, r.cpuPerWallSecond);
  return r.recoveries == r.faults ? 0 : 1;
}
