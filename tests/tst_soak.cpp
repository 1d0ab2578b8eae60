// A short fault soak: every kind of fault, one after another, and the link must recover from
// each within 2 s of its clearing, without a stall or a crash.
#include "FaultSoak.h"

#include <QtTest>

class TestSoak : public QObject {
  Q_OBJECT
private Q_SLOTS:
  void recoversFromEveryFault() {
    const SoakResult r = runFaultSoak(EKD_SOAK_SECONDS, 1, 12); // every kind twice
    qInfo("faults %d (%s), recoveries %d, worst %.0f ms (%s), good readings %d, commands %d "
          "lost %d, cpu %.4f",
          r.faults, qPrintable(r.byKind), r.recoveries, r.worstRecoveryMs, qPrintable(r.worstFault),
          r.goodReadings, r.commandsQueued, r.commandsLost, r.cpuPerWallSecond);
    QCOMPARE(r.faults, 12);
    QCOMPARE(r.recoveries, r.faults);
    QVERIFY(r.worstRecoveryMs <= 2000);
    QVERIFY(r.goodReadings > 5 * r.faults); // polling resumes after every fault
    QVERIFY(r.commandsQueued >= 3);
  }
};

QTEST_GUILESS_MAIN(TestSoak)
#include "tst_soak.moc"
