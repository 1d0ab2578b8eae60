// The pacer: one character per tick, "," sent as ".", holds on a closed port.
#include "CommandSet.h"
#include "FakePort.h"
#include "ReceiverLink.h"

#include <QtTest>

class TestPacer : public QObject {
  Q_OBJECT

  // A link whose port is open, with a transmission of `text` started the way the cycle does.
  struct Rig {
    FakePort port;
    ReceiverLink link{&port};
    Rig() {
      link.setPause([](double) {});
      port.setPortOpen(true);
    }
    void send(const QString &text) {
      link.queueCommand(text);
      QVERIFY(link.get_FRQ());
    }
    QStringList ticks(int n) {
      QStringList out;
      for (int i = 0; i < n; ++i) {
        const auto before = port.line.size();
        link.Senden_Timer();
        out << port.line.mid(before);
      }
      return out;
    }
  };

private Q_SLOTS:
  void charactersPerTick_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<QStringList>("perTick");
    QTest::addColumn<int>("finalPointer");
    QTest::newRow("C01 in three ticks") << "C01" << QStringList{"C", "0", "1"} << 3;
    QTest::newRow("e in one tick") << "e" << QStringList{"e"} << 1;
    // The command set writes the receiver's point in place of a typed comma; the pacer sends
    // what it is given.
    QTest::newRow("typed comma sent as point")
        << CommandSet::frequency(CommandSet::asTyped(QStringLiteral("980,5")))
        << QStringList{"D", "0", "1", "f", "9", "8", "0", ".", "5", "e", "C", "0", "1"} << 13;
    QTest::newRow("point passes") << "D01f980.5eC01"
                                  << QStringList{"D", "0", "1", "f", "9", "8", "0",
                                                 ".", "5", "e", "C", "0", "1"}
                                  << 13;
  }
  void charactersPerTick() {
    QFETCH(QString, text);
    QFETCH(QStringList, perTick);
    QFETCH(int, finalPointer);
    Rig r;
    r.send(text);
    QCOMPARE(r.port.line, QString());
    QVERIFY(r.link.Senden.isActive());
    QCOMPARE(r.ticks(static_cast<int>(perTick.size())), perTick);
    QVERIFY(!r.link.Senden.isActive()); // off in the tick that wrote the last character
    QCOMPARE(r.link.variables().Sendepuffer, QString());
    QCOMPARE(r.link.variables().Sendezeiger, finalPointer);
    QCOMPARE(r.link.variables().Befehl, text); // the pacer works on its own copy
    QCOMPARE(r.ticks(1), QStringList{QString()});
  }

  void enterAfterFinishedTransmissionWritesNothing() {
    Rig r;
    r.send(QStringLiteral("e"));
    r.ticks(1);
    r.link.Senden.start(); // the Click of ENTER
    QVERIFY(r.link.Senden.isActive());
    QCOMPARE(r.ticks(1), QStringList{QString()});
    QVERIFY(!r.link.Senden.isActive());
  }

  void enterBeforeAnyTransmissionSendsNothing() {
    FakePort port;
    ReceiverLink link(&port);
    port.setPortOpen(true);
    link.Senden.start();
    link.Senden_Timer();
    QCOMPARE(port.line, QString());
    QVERIFY(!link.Senden.isActive());
  }

  void closedPortHoldsThenContinues() {
    Rig r;
    r.send(QStringLiteral("D01m2C01"));
    r.ticks(3);
    r.port.setPortOpen(false);
    r.ticks(5); // held: nothing lost, nothing skipped
    QVERIFY(r.link.Senden.isActive());
    QCOMPARE(r.link.variables().Sendezeiger, 4);
    r.port.setPortOpen(true);
    QCOMPARE(r.ticks(5), (QStringList{"m", "2", "C", "0", "1"}));
    QCOMPARE(r.port.line, QStringLiteral("D01m2C01"));
  }

  void newTextDropsRestOfOld() {
    Rig r;
    r.send(QStringLiteral("D01m2C01"));
    r.ticks(2);
    r.link.get_FST();
    r.ticks(3);
    QCOMPARE(r.port.line, QStringLiteral("D0e"));
  }
};

QTEST_GUILESS_MAIN(TestPacer)
#include "tst_pacer.moc"
