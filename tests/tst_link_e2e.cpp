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
#include <memory>
#include <tuple>

#ifdef EKD_SIM_PROGRAM
#define EKD_SIM_PROGRAM_OR_EMPTY EKD_SIM_PROGRAM
#else
#define EKD_SIM_PROGRAM_OR_EMPTY ""
#endif

namespace {
struct Watch {
  QStringList status;
  int levels = 0;
  QElapsedTimer lastLevel;
  explicit Watch(ReceiverLink &link) {
    QObject::connect(&link, &ReceiverLink::stateChanged,
                     [this, &link](const ReceiverState &, unsigned what) {
                       if (what & ReceiverState::Status)
                         status << link.variables().Buffer;
                       if (what & ReceiverState::Level) {
                         ++levels;
                         lastLevel.start();
                       }
                     });
  }
  QString lastMode() const {
    return status.isEmpty() ? QString() : StatusReply::decode(status.last()).RX_MOD;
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
    QCOMPARE(StatusReply::decode(w.status.first()).RX_Frequenz, QStringLiteral("00980,50"));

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
    QVERIFY(link.totmann.isActive() || w.levels > before);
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

  // Replies reach the host whole, a character at a time, or in USB packets: every status
  // reply is decoded whole, in-process and through QSerialPort on a pseudo-terminal.
  void decodesWholeInEveryDelivery_data() {
    QTest::addColumn<QString>("delivery");
    QTest::addColumn<bool>("pty");
    for (const char *d : {"whole", "char", "usb:3:16", "usb:4:16"}) {
      QTest::addRow("%s in-process", d) << QString::fromLatin1(d) << false;
#ifdef EKD_SIM_PROGRAM
      QTest::addRow("%s pty", d) << QString::fromLatin1(d) << true;
#endif
    }
  }
  void decodesWholeInEveryDelivery() {
    QFETCH(QString, delivery);
    QFETCH(bool, pty);
    QProcess sim;
    const auto stopSim = qScopeGuard([&sim] {
      if (sim.state() != QProcess::NotRunning) {
        sim.kill();
        sim.waitForFinished();
      }
    });
    std::unique_ptr<EkdPort> port;
    SimulatedPort *inProcess = nullptr;
    if (pty) {
      sim.setProcessChannelMode(QProcess::ForwardedErrorChannel);
      sim.start(QStringLiteral(EKD_SIM_PROGRAM_OR_EMPTY), {QStringLiteral("--delivery"), delivery});
      QVERIFY(sim.waitForReadyRead(5000));
      const QString path = QString::fromLocal8Bit(sim.readLine()).trimmed();
      port = std::make_unique<SerialDevicePort>(SerialDevicePort::Options{path, false});
    } else {
      auto p = std::make_unique<SimulatedPort>();
      p->setDelivery(*Delivery::parse(delivery));
      inProcess = p.get();
      port = std::move(p);
    }
    ReceiverLink link(port.get());
    Watch w(link);
    bringUp(link, w);
    for (const auto &[command, freq, mode, bw] :
         {std::tuple{"D01f15410.00eC01", "15410,00", 2, 5},
          std::tuple{"D01m4C01", "15410,00", 4, 5},
          std::tuple{"D01f6000.50em1b8C01", "06000,50", 1, 8}}) {
      link.queueCommand(QLatin1String(command));
      QTRY_VERIFY_WITH_TIMEOUT(link.state().mode() == mode && link.state().bandwidth() == bw &&
                                   link.state().status.RX_Frequenz.endsWith(QLatin1String(freq)),
                               3000);
    }
    // Every status reply was read whole: 13 characters, never a tail.
    for (const QString &s : std::as_const(w.status))
      QVERIFY2(s.size() == 13, qPrintable(s));
    if (inProcess)
      QCOMPARE(inProcess->receiver().mode(), 1);
    link.clickRs232();
  }

  // A stray byte after a status reply, or a reply cut short, on a USB-like line: the link goes
  // on polling and the next command is decoded right.
  void faultsOnAPacketLine_data() {
    QTest::addColumn<int>("truncate");
    QTest::newRow("stray byte after the reply") << -1;
    QTest::newRow("reply cut short") << 7;
  }
  void faultsOnAPacketLine() {
    QFETCH(int, truncate);
    SimulatedPort port;
    port.setDelivery(*Delivery::parse(QStringLiteral("usb:4:16")));
    ReceiverLink link(&port);
    Watch w(link);
    bringUp(link, w);
    if (truncate >= 0)
      port.truncateNextReply(truncate);
    link.queueCommand(QStringLiteral("D01m3C01"));
    QTRY_VERIFY(port.linelog().contains("D01m3C01"));
    if (truncate < 0)
      port.inject("Z"); // arrives after the reply's last packet
    const int before = w.levels;
    QTRY_VERIFY_WITH_TIMEOUT(w.levels > before + 5, 4000);
    link.queueCommand(QStringLiteral("D01m6C01"));
    QTRY_COMPARE_WITH_TIMEOUT(link.state().mode(), 6, 4000);
    QCOMPARE(link.state().status.RX_Frequenz, QStringLiteral("00980,50"));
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
