// The link against the simulated receiver in real time: in-process, and through a real
// pseudo-terminal with QSerialPort and the simulator program.
#include "EkdPort.h"
#include "ReceiverLink.h"
#include "SerialDevicePort.h"
#include "SimulatedPort.h"
#include "StatusReply.h"

#include <QElapsedTimer>
#include <QProcess>
#include <QtTest>

namespace {
struct Watch {
  QStringList status;
  int levels = 0;
  QElapsedTimer lastLevel;
  explicit Watch(ReceiverLink &link) {
    QObject::connect(&link, &ReceiverLink::stateChanged,
                     [this, &link](const ReceiverState &, unsigned what) {
                       if (what & ReceiverState::Status)
                         status << link.buffer();
                       if (what & ReceiverState::Level) {
                         ++levels;
                         lastLevel.start();
                       }
                     });
  }
  QString lastMode() const {
    return status.isEmpty() ? QString() : StatusReply::decode(status.last()).rxMod;
  }
};

// Open the port and let the dead-man timer start the cycle, as an operator would.
void bringUp(ReceiverLink &link, Watch &w) {
  QVERIFY(link.clickRs232());
  QTRY_VERIFY_WITH_TIMEOUT(w.levels > 3, 5000);
  QCOMPARE(link.colour(), LinkColour::Gruen);
}
} // namespace

class TestLinkE2E : public QObject {
  Q_OBJECT
private Q_SLOTS:
  void pollsAndCarriesACommand() {
    SimulatedPort port;
    ReceiverLink link(&port);
    Watch w(link);
    bringUp(link, w);
    QCOMPARE(StatusReply::decode(w.status.first()).rxFrequenz, QStringLiteral("00980,50"));

    const int before = w.levels;
    QTest::qWait(1000);
    const int perSecond = w.levels - before;
    qInfo("level readings per second: %d", perSecond);
    QVERIFY2(perSecond >= 25, "the level poll must run back to back");

    link.queueCommand(QStringLiteral("D01m4C01"));
    QTRY_COMPARE(w.lastMode(), QStringLiteral("4"));
    QCOMPARE(port.receiver().mode(), 4);
    QTRY_VERIFY(port.linelog().contains("D01m4C01A01e"));
  }

  // Lost replies never stall the link: once the receiver answers again, polling resumes
  // within a second.
  void recoversFromThreeLostReplies() {
    SimulatedPort port;
    ReceiverLink link(&port);
    Watch w(link);
    bringUp(link, w);
    port.receiver().dropReplies(3);
    QTRY_VERIFY_WITH_TIMEOUT(w.lastLevel.elapsed() > 500, 2000); // silence
    QElapsedTimer resumed;
    resumed.start();
    const int before = w.levels;
    QTRY_VERIFY_WITH_TIMEOUT(w.levels > before + 5, 5000);
    // three dead-man ticks bring the receiver back; the next answer restarts the cycle
    QVERIFY2(resumed.elapsed() < 4000, "polling resumed too late");
    QVERIFY(link.totmannRunning() || w.levels > before);
  }

  void ctsDropAndReturn() {
    SimulatedPort port;
    ReceiverLink link(&port);
    Watch w(link);
    bringUp(link, w);
    port.setCts(false);
    // red at the CTS change, grey once the reply in flight asks for the next level
    QTRY_VERIFY(link.colour() == LinkColour::Rot || link.colour() == LinkColour::Grau);
    QTest::qWait(50);
    const int before = w.levels;
    QTest::qWait(300);
    QCOMPARE(w.levels, before);
    port.setCts(true);
    QTRY_COMPARE(link.colour(), LinkColour::Gruen);
    QTRY_VERIFY(w.levels > before + 5);
  }

#ifdef EKD_SIM_PROGRAM
  void throughAPseudoTerminal() {
    QProcess sim;
    sim.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    sim.start(QStringLiteral(EKD_SIM_PROGRAM), {});
    QVERIFY(sim.waitForReadyRead(5000));
    const QString path = QString::fromLocal8Bit(sim.readLine()).trimmed();
    QVERIFY(path.startsWith(QLatin1String("/dev/")));

    SerialDevicePort port({path, false});
    ReceiverLink link(&port);
    Watch w(link);
    bringUp(link, w);
    link.queueCommand(QStringLiteral("D01m1C01"));
    QTRY_COMPARE_WITH_TIMEOUT(w.lastMode(), QStringLiteral("1"), 3000);
    const int before = w.levels;
    QTRY_VERIFY(w.levels > before + 5);
    link.clickRs232();
    QVERIFY(!port.portOpen());
    sim.kill();
    sim.waitForFinished();
  }
#endif
};

QTEST_GUILESS_MAIN(TestLinkE2E)
#include "tst_link_e2e.moc"
