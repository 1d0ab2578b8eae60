/*
 * Runs a receiver link against a simulated port for a limited time, injects faults in turn and
 * measures how long the link needs to get back to a good reading. The injector timer starts a
 * fault, cleared stamps the moment its effect is over, and the next good level reading closes it
 * and notes the recovery. Mode commands run in the calm between faults, and checkCommand decides
 * whether each was carried out. The handlers share the function's locals by reference, so these
 * must outlive the event loop.
 */
#include "FaultSoak.h"

#include "ProcessCpu.h"
#include "ReceiverLink.h"
#include "SimulatedPort.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QRandomGenerator>
#include <QTimer>

#include <map>

namespace {
// Count is the number of kinds and also stands for "no fault" in current. The injector takes the
// kinds in turn up to it, so a new kind goes before it.
enum class Fault { LostReplies, Garbage, Truncated, Extra, CtsDrop, Vanish, Count };

const char *name(Fault f) {
  switch (f) {
  case Fault::LostReplies:
    return "lost replies";
  case Fault::Garbage:
    return "garbage bytes";
  case Fault::Truncated:
    return "truncated reply";
  case Fault::Extra:
    return "extra bytes";
  case Fault::CtsDrop:
    return "CTS dropped";
  case Fault::Vanish:
    return "device vanished";
  case Fault::Count:
    break;
  }
  return "";
}
} // namespace

SoakResult runFaultSoak(int seconds, unsigned seed, int stopAfterFaults) {
  SoakResult r;
  QEventLoop loop;
  // The same seed repeats the sizes and delays drawn, though the run itself still follows the real
  // clock.
  QRandomGenerator rng(seed);
  SimulatedPort port;
  ReceiverLink link(&port);
  QElapsedTimer clock;
  clock.start();

  // A fault "clears" when the last of its effect has happened; from then on we wait for the
  // next good reading (a level reply exactly as the receiver sends it).
  qint64 clearedAt = -1;
  qint64 recoveredAt = 0;
  Fault current = Fault::Count;
  bool faultActive = false;
  std::map<Fault, int> kinds;

  auto cleared = [&] {
    // Only the first call for a fault sets the time; later deliveries must not move it, or the
    // recovery would look shorter.
    if (faultActive && clearedAt < 0)
      clearedAt = clock.elapsed();
  };

  QObject::connect(&port, &SimulatedPort::delivered, [&](const QByteArray &) {
    // A truncated or padded reply has been delivered: that fault is over.
    if (current == Fault::Truncated || current == Fault::Extra)
      cleared();
    // While drops are still pending, a delivery does not count as the end of the fault.
    if (current == Fault::LostReplies && port.receiver().pendingDrops() == 0)
      cleared();
  });

  // Commands: one every 3 s, queued right after a reading so the cycle sends it at once.
  qint64 lastCommandAt = 0;
  int expectMode = 0;
  qint64 expectBy = 0;
  int executedBefore = 0;
  // An expectMode of 0 means that no command is on its way. The injector calls this too, so a
  // deadline is noticed even when no readings arrive.
  auto checkCommand = [&] {
    if (expectMode == 0)
      return;
    // Both tests are needed: the mode alone could already have the expected value without this
    // command having run.
    if (port.receiver().commandsExecuted() > executedBefore &&
        port.receiver().mode() == expectMode) {
      expectMode = 0;
    } else if (clock.elapsed() > expectBy) {
      ++r.commandsLost;
      expectMode = 0;
    }
  };

  QObject::connect(&link, &ReceiverLink::stateChanged, [&](const ReceiverState &, unsigned what) {
    if (!(what & ReceiverState::Level))
      return;
    const QString &b = link.variables().Buffer;
    const bool good =
        b.size() == 3 && b.at(0) == QLatin1Char('L') && b.at(1).isDigit() && b.at(2).isDigit();
    if (!good)
      return;
    ++r.goodReadings;
    if (faultActive && clearedAt >= 0) {
      const double ms = double(clock.elapsed() - clearedAt);
      // The worst time takes in slow recoveries as well, while recoveries counts only those within
      // 2000 ms.
      if (ms > r.worstRecoveryMs) {
        r.worstRecoveryMs = ms;
        r.worstFault = QString::fromLatin1(name(current));
      }
      if (ms <= 2000)
        ++r.recoveries;
      faultActive = false;
      clearedAt = -1;
      current = Fault::Count;
      recoveredAt = clock.elapsed();
      if (stopAfterFaults > 0 && r.faults >= stopAfterFaults)
        loop.quit();
    }
    checkCommand();
    if (expectMode == 0 && !faultActive && clock.elapsed() - lastCommandAt > 3000) {
      // The modes go round from 1 to 8, the range the simulator accepts, so two commands in a row
      // never ask for the same one. The count of executed commands is taken before queueing, as
      // the baseline for checkCommand.
      expectMode = 1 + (r.commandsQueued % 8);
      executedBefore = port.receiver().commandsExecuted();
      expectBy = clock.elapsed() + 2500;
      lastCommandAt = clock.elapsed();
      ++r.commandsQueued;
      link.queueCommand(QStringLiteral("D01m%1C01").arg(expectMode));
    }
  });

  QTimer injector;
  injector.setInterval(100);
  QObject::connect(&injector, &QTimer::timeout, [&] {
    checkCommand();
    if (stopAfterFaults > 0 && r.faults >= stopAfterFaults)
      return;
    if (faultActive || expectMode != 0 || clock.elapsed() - recoveredAt < 600)
      return; // one fault at a time, not over a command on its way, and some calm between
    // r.faults is read before it is raised, so the first fault is LostReplies and the seventh is
    // LostReplies again.
    current = static_cast<Fault>(r.faults % static_cast<int>(Fault::Count));
    ++r.faults;
    ++kinds[current];
    faultActive = true;
    clearedAt = -1;
    switch (current) {
    case Fault::LostReplies:
      port.receiver().dropReplies(1 + rng.bounded(3));
      break;
    case Fault::Garbage: {
      QByteArray junk;
      for (int i = 0, n = 1 + rng.bounded(40); i < n; ++i)
        junk += static_cast<char>(rng.bounded(256));
      port.inject(junk);
      // The junk has no lasting effect on the port, so recovery is timed from the injection
      // itself.
      cleared();
      break;
    }
    case Fault::Truncated:
      port.truncateNextReply(rng.bounded(3));
      break;
    case Fault::Extra:
      port.padNextReply(QByteArray(1 + rng.bounded(5), 'X'));
      break;
    case Fault::CtsDrop:
      port.setCts(false);
      // Recovery is timed from the return of CTS 100 to 499 ms later, so the outage itself is not
      // charged to the link. Vanish does the same with the reopening after 300 ms.
      QTimer::singleShot(100 + rng.bounded(400), &port, [&] {
        port.setCts(true);
        cleared();
      });
      break;
    case Fault::Vanish:
      port.vanish();
      QTimer::singleShot(300, &port, [&] {
        link.clickRs232(); // the operator opens the port again
        cleared();
      });
      break;
    case Fault::Count:
      break;
    }
  });

  link.clickRs232();
  const double cpu0 = processCpuSeconds();
  QElapsedTimer wall;
  wall.start();
  // The injector waits 1.5 s so that the link can get going before the first fault.
  QTimer::singleShot(1500, &injector, qOverload<>(&QTimer::start));
  QTimer::singleShot(seconds * 1000, &loop, &QEventLoop::quit);
  loop.exec();
  injector.stop();
  // CPU seconds per second of real time: 0.05 is a twentieth of one core.
  r.cpuPerWallSecond = (processCpuSeconds() - cpu0) / (double(wall.elapsed()) / 1000.0);
  // A fault still open at the end is taken out of the count, so it does not pass for one the link
  // failed to recover from.
  if (faultActive)
    --r.faults; // the last one had no time to clear
  QStringList parts;
  // The map is ordered by the enum, so the kinds are listed in the order of their declaration.
  for (const auto &[k, n] : kinds)
    parts << QStringLiteral("%1 %2").arg(QString::fromLatin1(name(k))).arg(n);
  r.byKind = parts.join(QStringLiteral(", "));
  return r;
}
