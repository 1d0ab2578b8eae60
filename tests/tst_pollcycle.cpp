// The poll cycle and the dead-man timer, driven by hand: replies fed, ticks fired, no sleeping.
#include "EkdPort.h"
#include "FakePort.h"
#include "ReceiverLink.h"
#include "UnderWine.h"

#include <QtTest>

#include <algorithm>
#include <functional>

namespace {
const QByteArray Status980 = "#05.08900"
                             "152\r"; // 00980.50 backwards, status 1, bw 5, mode 2
const QByteArray Level70 = "L35";

struct Cycle {
  FakePort port;
  ReceiverLink link{&port};
  QStringList status, level;
  int ctsRaised = 0;
  int pauses = 0;
  std::function<void()> duringPause;

  Cycle() {
    QObject::connect(&link, &ReceiverLink::stateChanged,
                     [this](const ReceiverState &, unsigned what) {
                       if (what & ReceiverState::Status)
                         status << link.variables().Buffer;
                       if (what & ReceiverState::Level)
                         level << link.variables().Buffer;
                       if (what & ReceiverState::CtsRaised)
                         ++ctsRaised;
                     });
    link.setPause([this](double seconds) {
      QCOMPARE(seconds, 0.2);
      ++pauses;
      QCOMPARE(port.rThreshold(), 0);
      QVERIFY(!link.totmann.isActive());
      send(); // the pacer's ticks run inside the pause: "A01" leaves here
      if (duringPause)
        duringPause();
    });
  }
  // Ticks the pacer until it stops; returns what went out.
  QString send() {
    const auto before = port.line.size();
    for (int i = 0; i < 100 && link.Senden.isActive(); ++i)
      link.Senden_Timer();
    return port.line.mid(before);
  }
  // From start-up to "awaiting level": port open, first status reply decoded, "e" sent.
  void bringUp() {
    link.totmann_Timer();
    link.totmann_Timer();
    link.clickRs232();
    link.totmann_Timer();
    QCOMPARE(send(), QStringLiteral("C01"));
    port.arriveNow(Status980);
    QCOMPARE(send(), QStringLiteral("e"));
    port.line.clear();
  }
};
} // namespace

class TestPollCycle : public QObject {
  Q_OBJECT
private Q_SLOTS:
  // The pause after a status reply serves the event queue until its time is up by the
  // program's clock, also when its wake-up comes early by that clock (on Windows a precise
  // timer's milliseconds are counted by another clock): it never waits with nothing to wake
  // it. Nothing else happens here, so a wait without a wake-up would last until the guard.
  void pauseEndsWhenItsWakeUpComesEarly_data() {
    QTest::addColumn<qint64>("lagMs"); // how far the program's clock is behind the timers'
    QTest::newRow("on time") << qint64(0);
    QTest::newRow("a millisecond early") << qint64(1);
    QTest::newRow("several milliseconds early") << qint64(4);
  }
  void pauseEndsWhenItsWakeUpComesEarly() {
    if (underWine())
      QSKIP("wine: a precise timer's event does not wake the waiting thread (the pause lasts "
            "until the guard whatever the clock)");
    QFETCH(qint64, lagMs);
    QElapsedTimer real;
    real.start();
    bool rescued = false;
    QTimer guard;
    guard.setSingleShot(true);
    connect(&guard, &QTimer::timeout, this, [&rescued] { rescued = true; });
    guard.start(3000);
    ReceiverLink::waitForEvents(
        10, [&] { return std::max<qint64>(0, real.elapsed() - lagMs); }, [] { return false; });
    QVERIFY2(!rescued,
             qPrintable(QStringLiteral("ended by the guard after %1 ms").arg(real.elapsed())));
    QVERIFY2(real.elapsed() >= 10 + lagMs, qPrintable(QString::number(real.elapsed())));
  }

  void startUpStopsTheTimerAtTheSecondTick() {
    Cycle c;
    QVERIFY(c.link.totmann.isActive());
    c.link.totmann_Timer();
    QCOMPARE(c.link.variables().Totmann_Zaehler, 1);
    QVERIFY(c.link.totmann.isActive());
    c.link.totmann_Timer();
    QVERIFY(!c.link.totmann.isActive());
    QVERIFY(!c.link.Senden.isActive());
    QCOMPARE(c.link.colour(), LinkColour::Hellgruen);
    QCOMPARE(c.port.line, QString());
  }

  void fullTurnOfTheCycle() {
    Cycle c;
    c.link.totmann_Timer();
    c.link.totmann_Timer();
    QVERIFY(c.link.clickRs232());
    QCOMPARE(c.link.colour(), LinkColour::Rot);
    QCOMPARE(c.link.variables().Befehl, QStringLiteral("C01"));
    QVERIFY(c.link.totmann.isActive());

    c.link.totmann_Timer(); // counter > 1: the status request starts at once
    QCOMPARE(c.link.colour(), LinkColour::Gruen);
    QCOMPARE(c.port.rThreshold(), 10);
    QVERIFY(c.link.totmann.isActive()); // the request sent something: it stays guarded
    QCOMPARE(c.send(), QStringLiteral("C01"));

    c.port.arrive("xx"); // noise before the reply is discarded by nothing: threshold not met
    c.port.arriveNow(Status980.mid(2));
    QCOMPARE(c.status, QStringList{QString::fromLatin1("xx" + Status980.mid(2))});
    QCOMPARE(c.pauses, 1);
    QCOMPARE(c.port.line, QStringLiteral("C01A01"));
    QCOMPARE(c.port.rThreshold(), 3);
    QVERIFY(c.link.totmann.isActive());
    QCOMPARE(c.send(), QStringLiteral("e"));

    for (int i = 0; i < 3; ++i) {
      c.port.arriveNow(Level70);
      QCOMPARE(c.send(), QStringLiteral("e")); // back to back
    }
    QCOMPARE(c.level.size(), 3);
    QCOMPARE(c.status.size(), 1);
  }

  void queuedCommands_data() {
    QTest::addColumn<QString>("when");
    QTest::addColumn<QString>("afterNextLevel");
    QTest::newRow("while a level reply is awaited") << "level"
                                                    << "D01m2C01";
    QTest::newRow("two between two turns: only the second") << "twice"
                                                            << "D01b6C01";
    // The reply answers the command before it: the new one stays queued, never lost.
    QTest::newRow("while a status reply is awaited: kept") << "status"
                                                           << "D01m2C01";
    QTest::newRow("the same text again while awaited: kept") << "same"
                                                             << "C01";
    QTest::newRow("during the pause: after the next level") << "pause"
                                                            << "D01m2C01";
  }
  void queuedCommands() {
    QFETCH(QString, when);
    QFETCH(QString, afterNextLevel);
    Cycle c;
    c.bringUp();
    if (when == QLatin1String("level")) {
      c.link.queueCommand(QStringLiteral("D01m2C01"));
    } else if (when == QLatin1String("twice")) {
      c.link.queueCommand(QStringLiteral("D01m2C01"));
      c.link.queueCommand(QStringLiteral("D01b6C01"));
    } else {
      // Bring a status request on its way with "C01" and queue during it or its pause.
      c.link.queueCommand(QStringLiteral("C01"));
      c.port.arriveNow(Level70);
      QCOMPARE(c.send(), QStringLiteral("C01"));
      if (when == QLatin1String("status"))
        c.link.queueCommand(QStringLiteral("D01m2C01"));
      else if (when == QLatin1String("same"))
        c.link.queueCommand(QStringLiteral("C01")); // a second click on the same control
      else
        c.duringPause = [&c] { c.link.queueCommand(QStringLiteral("D01m2C01")); };
      c.port.arriveNow(Status980);
      QCOMPARE(c.send(), QStringLiteral("e"));
    }
    c.port.line.clear();
    c.port.arriveNow(Level70);
    QCOMPARE(c.send(), afterNextLevel);
  }

  // Each command has a number; a status reply answers the one that went out before it, not one
  // queued while it was awaited, and says so before its state is announced.
  void eachReplyAnswersItsCommand() {
    Cycle c;
    c.bringUp();
    QList<quint64> answeredAtAnnounce;
    QObject::connect(&c.link, &ReceiverLink::stateChanged,
                     [&](const ReceiverState &, unsigned what) {
                       if (what & ReceiverState::Status)
                         answeredAtAnnounce << c.link.answered();
                     });
    const quint64 first = c.link.queueCommand(QStringLiteral("D01f6070eC01"));
    QVERIFY(c.link.answered() < first);
    c.port.arriveNow(Level70);
    QCOMPARE(c.send(), QStringLiteral("D01f6070eC01"));
    QVERIFY(c.link.answered() < first); // on its way, not answered yet
    const quint64 second = c.link.queueCommand(QStringLiteral("D01m4C01"));
    QCOMPARE(second, first + 1);
    c.port.arriveNow(Status980);
    QCOMPARE(c.link.answered(), first);
    c.send();
    c.port.arriveNow(Level70);
    QCOMPARE(c.send(), QStringLiteral("D01m4C01"));
    c.port.arriveNow(Status980);
    QCOMPARE(c.link.answered(), second);
    QCOMPARE(answeredAtAnnounce, (QList<quint64>{first, second}));
  }

  void commandQueuedWhileClosedIsLost() {
    Cycle c;
    c.link.totmann_Timer();
    c.link.totmann_Timer();
    c.link.queueCommand(QStringLiteral("D01m2C01"));
    c.link.clickRs232();
    QCOMPARE(c.link.variables().Befehl, QStringLiteral("C01"));
    QVERIFY(c.link.variables().Befehl_neu);
    c.link.totmann_Timer();
    QCOMPARE(c.send(), QStringLiteral("C01"));
    c.port.arriveNow(Status980);
    QVERIFY(!c.link.variables().Befehl_neu);
  }

  void repliesAreRoutedByThresholdNotContent() {
    Cycle c;
    c.bringUp();
    c.port.arriveNow(Status980); // a status reply while a level reply is awaited
    QCOMPARE(c.level, QStringList{QString::fromLatin1(Status980)});
    QCOMPARE(c.status.size(), 1);
    c.port.arriveNow("L3"); // below the threshold: nothing yet
    QCOMPARE(c.level.size(), 1);
  }

  void receiverOffAtStartThenCtsRises() {
    Cycle c;
    c.port.setPortOpen(false);
    c.link.totmann_Timer();
    c.link.totmann_Timer();
    c.port.setCts(false);
    c.link.clickRs232();
    QCOMPARE(c.link.colour(), LinkColour::Rot);
    c.link.totmann_Timer();
    QCOMPARE(c.send(), QString());
    QVERIFY(!c.link.totmann.isActive());
    QCOMPARE(c.link.colour(), LinkColour::Rot);

    c.port.setCts(true);
    QCOMPARE(c.link.colour(), LinkColour::Gruen);
    QCOMPARE(c.ctsRaised, 1);
    QCOMPARE(c.send(), QStringLiteral("C01"));
  }

  void ctsLostAndRegainedMidRequest() {
    Cycle c;
    c.bringUp();
    c.link.queueCommand(QStringLiteral("D01m2C01"));
    c.port.arriveNow(Level70);
    c.link.Senden_Timer();
    c.link.Senden_Timer();
    c.port.setCts(false);
    QCOMPARE(c.link.colour(), LinkColour::Rot);
    c.port.setCts(true); // abandons the command: "C01" goes out from its first character
    QCOMPARE(c.link.colour(), LinkColour::Gruen);
    QCOMPARE(c.link.variables().Befehl, QStringLiteral("C01"));
    QCOMPARE(c.send(), QStringLiteral("C01"));
    QCOMPARE(c.port.line, QStringLiteral("D0C01"));
  }

  void levelRequestWithoutCtsShowsGrey() {
    Cycle c;
    c.bringUp();
    c.link.queueCommand(QStringLiteral("C01"));
    c.port.arriveNow(Level70);
    c.send();
    c.duringPause = [&c] { c.port.setCts(false); };
    c.port.arriveNow(Status980);
    QCOMPARE(c.link.colour(), LinkColour::Grau);
    QVERIFY(c.link.totmann.isActive());
    c.link.totmann_Timer(); // finds no CTS: sends nothing and lets the timer rest
    QVERIFY(!c.link.totmann.isActive());
    QCOMPARE(c.send(), QString());
  }

  void closingDuringThePauseEndsIt() {
    Cycle c;
    c.bringUp();
    c.link.queueCommand(QStringLiteral("C01"));
    c.port.arriveNow(Level70);
    c.send();
    c.port.arrive("junk");
    c.duringPause = [&c] { QVERIFY(!c.link.clickRs232()); };
    c.port.arriveNow(Status980);
    // The level request after the pause finds no CTS, but the port is closed: light green,
    // not the grey of a silent receiver on an open port.
    QCOMPARE(c.link.colour(), LinkColour::Hellgruen);
    QVERIFY(!c.port.portOpen());
    c.link.totmann_Timer();
    QVERIFY(!c.link.totmann.isActive());
  }

  void failedOpenChangesNothingElse() {
    Cycle c;
    c.link.totmann_Timer();
    c.link.queueCommand(QStringLiteral("D01m2C01"));
    c.port.failOpen = true;
    QVERIFY(!c.link.clickRs232());
    QCOMPARE(c.link.colour(), LinkColour::Hellgruen);
    QCOMPARE(c.link.variables().Befehl, QStringLiteral("D01m2C01"));
    QVERIFY(c.link.totmann.isActive());
    QVERIFY(!c.port.lastError().isEmpty());
  }

  // Lost replies: each dead-man tick resends the last command, and stays guarded while the
  // receiver is silent, so the link never stalls.
  void deadManResendsUntilTheReceiverAnswers() {
    Cycle c;
    c.bringUp();
    c.link.queueCommand(QStringLiteral("D01m2C01"));
    c.port.arriveNow(Level70);
    QCOMPARE(c.send(), QStringLiteral("D01m2C01"));
    for (int lost = 0; lost < 3; ++lost) {
      c.link.totmann_Timer();
      QVERIFY(c.link.totmann.isActive());
      QCOMPARE(c.send(), QStringLiteral("D01m2C01"));
    }
    c.port.arriveNow(Status980);
    QCOMPARE(c.status.size(), 2);
    QCOMPARE(c.send(), QStringLiteral("e"));
  }

  void portLossShowsClosed() {
    Cycle c;
    c.bringUp();
    QSignalSpy lost(&c.port, &EkdPort::portLost);
    c.port.hangUp();
    c.port.hangUp();
    QCOMPARE(lost.size(), 1);
    QCOMPARE(c.link.colour(), LinkColour::Hellgruen);
    QVERIFY(!c.port.portOpen());
    c.link.totmann_Timer();
    QVERIFY(!c.link.totmann.isActive());
  }

  // The wire trace: switched on by a logging rule, it shows every character out and every
  // reply in, with a time stamp; off, it says nothing.
  void wireTrace() {
    static QStringList lines;
    lines.clear();
    const auto previous =
        qInstallMessageHandler([](QtMsgType, const QMessageLogContext &ctx, const QString &msg) {
          if (QLatin1String(ctx.category) == QLatin1String("ekd500.wire"))
            lines << msg;
        });
    const auto restore = qScopeGuard([previous] {
      qInstallMessageHandler(previous);
      QLoggingCategory::setFilterRules(QString());
    });
    {
      Cycle c;
      c.bringUp();
      QVERIFY(lines.isEmpty()); // off by default
    }
    QLoggingCategory::setFilterRules(QStringLiteral("ekd500.wire.debug=true"));
    Cycle c;
    c.bringUp();
    const QString all = lines.join(QLatin1Char('\n'));
    QVERIFY2(lines.filter(QRegularExpression(QStringLiteral("^ *\\d+\\.\\d{3} out C$"))).size() ==
                 1,
             qPrintable(all));
    QVERIFY2(all.contains(QLatin1String("reply #05.08900152\\r (threshold 10)")), qPrintable(all));
    QVERIFY2(all.contains(QLatin1String(" out e")), qPrintable(all));
  }
};

QTEST_GUILESS_MAIN(TestPollCycle)
#include "tst_pollcycle.moc"
