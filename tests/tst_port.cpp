// The port component: the receive notification over every way bytes can arrive, CTS edges,
// and a device that goes away.
#include "FakePort.h"
#include "SerialDevicePort.h"
#include "SimulatedPort.h"

#include <QProcess>
#include <QtTest>

class TestPort : public QObject {
  Q_OBJECT
private Q_SLOTS:
  void thresholdOverFragments_data() {
    QTest::addColumn<int>("threshold");
    QTest::addColumn<QList<QByteArray>>("fragments");
    QTest::addColumn<QStringList>("reads");
    QTest::newRow("whole") << 3 << QList<QByteArray>{"L35"} << QStringList{"L35"};
    QTest::newRow("one at a time") << 3 << QList<QByteArray>{"L", "3", "5"} << QStringList{"L35"};
    QTest::newRow("two and one") << 3 << QList<QByteArray>{"L3", "5"} << QStringList{"L35"};
    QTest::newRow("reply plus extra") << 3 << QList<QByteArray>{"L35X"} << QStringList{"L35X"};
    QTest::newRow("status in bursts")
        << 10 << QList<QByteArray>{"#05.0", "8900", "152\r"} << QStringList{"#05.08900152\r"};
    QTest::newRow("below threshold") << 10 << QList<QByteArray>{"#05", ".08"} << QStringList{};
    QTest::newRow("threshold zero") << 0 << QList<QByteArray>{"A01xyz"} << QStringList{};
  }
  void thresholdOverFragments() {
    QFETCH(int, threshold);
    QFETCH(QList<QByteArray>, fragments);
    QFETCH(QStringList, reads);
    FakePort port;
    port.setPortOpen(true);
    port.setRThreshold(threshold);
    QStringList got;
    connect(&port, &EkdPort::onComm, this, [&] {
      QCOMPARE(port.commEvent(), int(EkdPort::EvReceive));
      got << port.input();
    });
    for (const auto &f : fragments) {
      port.arrive(f);
      QCoreApplication::processEvents(); // fragments may or may not meet an event-loop pass
    }
    QCoreApplication::processEvents();
    QCOMPARE(got, reads);
    QCOMPARE(port.commEvent(), int(EkdPort::NoEvent));
  }

  // Bytes that arrive while the handler waits on events are noticed, nested or after it.
  void dataDuringANestedPause() {
    FakePort port;
    port.setPortOpen(true);
    port.setRThreshold(3);
    QStringList got;
    int depth = 0;
    connect(&port, &EkdPort::onComm, this, [&] {
      got << port.input();
      if (++depth == 1) {
        port.arrive("L12");
        QCoreApplication::processEvents(); // the handler waits, events flow
        port.arrive("L34");                // arrives while this handler still runs
      }
    });
    port.arrive("L00");
    QTRY_COMPARE(got, (QStringList{"L00", "L12", "L34"}));
  }

  void parityErrorsAndTopBit() {
    FakePort port;
    port.setPortOpen(true);
    port.arrive(QByteArray("L\0", 2) + char(0xb5));
    QCOMPARE(port.input(), QStringLiteral("L?5"));
  }

  void discardAndClosedPort() {
    FakePort port;
    port.discardInput(); // closed: does nothing, does not fail
    port.arrive("abc");  // nothing arrives on a closed port
    QCOMPARE(port.inBufferCount(), 0);
    port.output(QStringLiteral("C")); // not written while closed
    QCOMPARE(port.line, QString());
    QVERIFY(!port.ctsHolding());
    port.setPortOpen(true);
    port.arrive("abc");
    port.discardInput();
    QCOMPARE(port.input(), QString());
  }

  void ctsEdgesNotifyOnlyWhileOpen() {
    SimulatedPort port;
    QList<int> kinds;
    connect(&port, &EkdPort::onComm, this, [&] { kinds << port.commEvent(); });
    port.setCts(false);
    QCoreApplication::processEvents();
    QVERIFY(kinds.isEmpty());
    port.setPortOpen(true);
    QVERIFY(!port.ctsHolding());
    port.setCts(true);
    QTRY_COMPARE(kinds, QList<int>{EkdPort::EvCts});
    QVERIFY(port.ctsHolding());
  }

  void vanishingDeviceClosesOnce() {
    SimulatedPort port;
    port.setPortOpen(true);
    QSignalSpy lost(&port, &EkdPort::portLost);
    port.vanish();
    port.vanish();
    QCOMPARE(lost.size(), 1);
    QVERIFY(!port.portOpen());
  }

  void missingDeviceFailsWithAReason() {
    SerialDevicePort port({QStringLiteral("/dev/does-not-exist-ekd"), false});
    port.setPortOpen(true);
    QVERIFY(!port.portOpen());
    QVERIFY(port.lastError().contains(QLatin1String("does-not-exist")));
  }

#ifdef EKD_SIM_PROGRAM
  // A real pseudo-terminal through QSerialPort: a hang-up closes the port once, no storm.
  void ptyHangUpClosesOnce() {
    QProcess sim;
    sim.start(QStringLiteral(EKD_SIM_PROGRAM), {});
    QVERIFY(sim.waitForReadyRead(5000));
    const QString path = QString::fromLocal8Bit(sim.readLine()).trimmed();
    SerialDevicePort port({path, false});
    port.setPortOpen(true);
    QVERIFY2(port.portOpen(), qPrintable(port.lastError()));
    QVERIFY(port.ctsHolding()); // a pty has no modem lines: CTS counts as held
    QSignalSpy lost(&port, &EkdPort::portLost);
    sim.kill();
    sim.waitForFinished();
    QTRY_COMPARE(lost.size(), 1);
    QTest::qWait(200);
    QCOMPARE(lost.size(), 1);
    QVERIFY(!port.portOpen());
  }
#endif
};

QTEST_GUILESS_MAIN(TestPort)
#include "tst_port.moc"
