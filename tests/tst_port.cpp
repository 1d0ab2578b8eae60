// The port component: the receive notification over every way bytes can arrive, CTS edges,
// and a device that goes away.
#include "FakePort.h"
#include "SerialDevicePort.h"
#include "SimulatedPort.h"

#include <QProcess>
#include <QtTest>

#ifdef Q_OS_UNIX
#include <fcntl.h>
#include <stdlib.h>
#include <unistd.h>
#endif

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

  // A status reply comes in pieces on a USB adapter: the notification waits for the line to
  // fall quiet, so the dispatcher reads the reply whole; a level reply is never held back.
  void quietTimeHoldsTheStatusReply_data() {
    QTest::addColumn<int>("threshold");
    QTest::addColumn<QList<QByteArray>>("fragments");
    QTest::addColumn<QStringList>("beforeQuiet");
    QTest::addColumn<QStringList>("afterQuiet");
    QTest::newRow("usb packets of 4") << 10 << QList<QByteArray>{"#05.", "0890", "0152", "\r"}
                                      << QStringList{} << QStringList{"#05.08900152\r"};
    QTest::newRow("one character at a time")
        << 10 << QList<QByteArray>{"#", "0", "5", ".", "0", "8", "9", "0", "0", "1", "5", "2", "\r"}
        << QStringList{} << QStringList{"#05.08900152\r"};
    QTest::newRow("short of the threshold stays")
        << 10 << QList<QByteArray>{"#05.", "08"} << QStringList{} << QStringList{};
    QTest::newRow("level reply at once")
        << 3 << QList<QByteArray>{"L", "35"} << QStringList{"L35"} << QStringList{};
  }
  void quietTimeHoldsTheStatusReply() {
    QFETCH(int, threshold);
    QFETCH(QList<QByteArray>, fragments);
    FakePort port;
    port.setQuietMs(40);
    port.setPortOpen(true);
    port.setRThreshold(threshold);
    QStringList got;
    connect(&port, &EkdPort::onComm, this, [&] { got << port.input(); });
    for (const auto &f : fragments) {
      port.arriveNow(f);
      QCoreApplication::processEvents();
    }
    QTEST(got, "beforeQuiet");
    got.clear();
    port.quiet();
    QTEST(got, "afterQuiet");
  }

  // The quiet time runs on a real timer too, and a late piece restarts it.
  void quietTimeOnTheClock() {
    FakePort port;
    port.setQuietMs(30);
    port.setPortOpen(true);
    port.setRThreshold(10);
    QStringList got;
    connect(&port, &EkdPort::onComm, this, [&] { got << port.input(); });
    port.arrive("#05.08900");
    QTest::qWait(20);
    port.arrive("15"); // 10 characters now, but the reply goes on
    QTest::qWait(20);
    QVERIFY(got.isEmpty());
    port.arrive("2\r");
    QTRY_COMPARE(got, QStringList{"#05.08900152\r"});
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
    QCOMPARE(port.deviceDiscards, 1); // the device's own input is cleared too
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

  // The operator is told why, in words that point at the remedy; the dialout advice only where
  // it helps.
  void openFailureCauses_data() {
    QTest::addColumn<int>("cause");
    QTest::addColumn<QString>("holder");
    QTest::addColumn<QString>("says");
    QTest::addColumn<bool>("dialout");
    using C = SerialDevicePort::Cause;
    QTest::newRow("absent") << int(C::Absent) << QString() << "kein solches Gerät" << false;
    QTest::newRow("in use, named") << int(C::InUse) << "Prozess 812 (ekd500)"
                                   << "wird von Prozess 812 (ekd500) benutzt" << false;
    QTest::newRow("in use, unknown")
        << int(C::InUse) << QString() << "von einem anderen Programm benutzt" << false;
    QTest::newRow("keine Berechtigung")
        << int(C::NoPermission) << QString() << "keine Berechtigung" << true;
    QTest::newRow("other") << int(C::Other) << QString() << "Input/output error" << false;
  }
  void openFailureCauses() {
    QFETCH(int, cause);
    QFETCH(QString, holder);
    QFETCH(QString, says);
    QFETCH(bool, dialout);
    const QString text = SerialDevicePort::describeFailure(QStringLiteral("/dev/ttyUSB0"),
                                                           SerialDevicePort::Cause(cause), holder,
                                                           QStringLiteral("Input/output error"));
    QVERIFY2(text.startsWith(QLatin1String("/dev/ttyUSB0")), qPrintable(text));
    QVERIFY2(text.contains(says), qPrintable(text));
#ifdef Q_OS_LINUX
    QCOMPARE(text.contains(QLatin1String("dialout")), dialout);
#else
    Q_UNUSED(dialout)
#endif
  }

#ifdef Q_OS_UNIX
  // A second panel on a port the first one holds hears who holds it, not "permission".
  void portHeldByAnotherIsNamed() {
    const int master = posix_openpt(O_RDWR | O_NOCTTY);
    QVERIFY(master >= 0 && grantpt(master) == 0 && unlockpt(master) == 0);
    const QString path = QString::fromLocal8Bit(ptsname(master));
    SerialDevicePort first({path, true});
    first.setPortOpen(true);
    QVERIFY2(first.portOpen(), qPrintable(first.lastError()));
    SerialDevicePort second({path, true});
    second.setPortOpen(true);
    QVERIFY(!second.portOpen());
    const QString pid = QString::number(QCoreApplication::applicationPid());
    QVERIFY2(second.lastError().contains(QStringLiteral("wird von Prozess ") + pid),
             qPrintable(second.lastError()));
    QVERIFY2(!second.lastError().contains(QLatin1String("dialout")),
             qPrintable(second.lastError()));
    first.setPortOpen(false);
    second.setPortOpen(true);
    QVERIFY2(second.portOpen(), qPrintable(second.lastError()));
    second.setPortOpen(false);
    ::close(master);
  }
#endif

#ifdef Q_OS_UNIX
  // Bytes the system has received but not yet handed to the program are discarded too: a
  // stale character must not sit in front of the next reply.
  void discardReachesTheDevice() {
    const int master = posix_openpt(O_RDWR | O_NOCTTY);
    QVERIFY(master >= 0 && grantpt(master) == 0 && unlockpt(master) == 0);
    const QString path = QString::fromLocal8Bit(ptsname(master));
    SerialDevicePort port({path, true});
    port.setPortOpen(true);
    QVERIFY2(port.portOpen(), qPrintable(port.lastError()));
    QVERIFY(write(master, "stale", 5) == 5);
    QTest::qSleep(50); // in the system's buffer; no event loop has read it yet
    port.discardInput();
    QTest::qWait(100);
    QCOMPARE(port.inBufferCount(), 0);
    QVERIFY(write(master, "L35", 3) == 3);
    QTRY_COMPARE(port.inBufferCount(), 3);
    QCOMPARE(port.input(), QStringLiteral("L35"));
    port.setPortOpen(false);
    ::close(master);
  }
#endif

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
