// The simulated receiver's protocol: it must answer exactly as the panel expects.
#include "Ekd500Simulator.h"
#include "StatusReply.h"

#include <QtTest>

class TestSimulator : public QObject {
  Q_OBJECT
private Q_SLOTS:
  // A row holds a line of commands and the frequency, mode and bandwidth that the last status
  // reply must show. The status row gives the untouched simulator: 980,50 with mode 2 and
  // bandwidth 5. Other rows repeat these values where their commands leave them alone.
  void commands_data() {
    QTest::addColumn<QByteArray>("line");
    QTest::addColumn<QString>("freq");
    QTest::addColumn<QString>("mod");
    QTest::addColumn<QString>("bw");
    QTest::newRow("status") << QByteArray("C01") << "00980,50"
                            << "2"
                            << "5";
    QTest::newRow("mode") << QByteArray("D01m4C01") << "00980,50"
                          << "4"
                          << "5";
    QTest::newRow("bandwidth") << QByteArray("D01b7C01") << "00980,50"
                               << "2"
                               << "7";
    // A number ends with "e". The reply pads it to five digits, a comma and two decimals: 6005.5
    // comes back as 06005,50.
    QTest::newRow("frequency") << QByteArray("D01f6005.5eC01") << "06005,50"
                               << "2"
                               << "5";
    QTest::newRow("tune") << QByteArray("D01f775.00em3b6C01") << "00775,00"
                          << "3"
                          << "6";
    // A step of 0.25 on 980.50 gives 980.75. The first C01 is answered too, but the later reply
    // counts.
    QTest::newRow("step then up") << QByteArray("D01d0.25eC01D01+C01") << "00980,75"
                                  << "2"
                                  << "5";
    // With no step set before it, down moves by 1.00.
    QTest::newRow("down") << QByteArray("D01-C01") << "00979,50"
                          << "2"
                          << "5";
    // Channel 12 keeps 980.50 while the receiver moves to 1000, and the call brings it back.
    QTest::newRow("store, move, call")
        << QByteArray("D01s12eC01D01f1000eC01D01c12eC01") << "00980,50"
        << "2"
        << "5";
    // A frequency of 1 is raised to the lower limit, 10.
    QTest::newRow("below range") << QByteArray("D01f1eC01") << "00010,00"
                                 << "2"
                                 << "5";
    QTest::newRow("garbage then status") << QByteArray("xyzC01") << "00980,50"
                                         << "2"
                                         << "5";
    QTest::newRow("bad value ignored") << QByteArray("D01fabceC01") << "00980,50"
                                       << "2"
                                       << "5";
  }
  void commands() {
    QFETCH(QByteArray, line);
    Ekd500Simulator sim;
    QByteArray last;
    // Fed byte by byte, as a serial line delivers; a byte that completes no reply returns nothing,
    // and the last reply is kept.
    for (char c : line) {
      const QByteArray r = sim.receive(c);
      if (!r.isEmpty())
        last = r;
    }
    // Checked first, because QCOMPARE leaves the function on a wrong length, before the decoding.
    QCOMPARE(last.size(), Ekd500Simulator::StatusReplyLength);
    const StatusReply s = StatusReply::decode(QString::fromLatin1(last));
    QTEST(s.RX_Frequenz, "freq");
    QTEST(s.RX_MOD, "mod");
    QTEST(s.RX_BW, "bw");
  }

  void levelAndSilentMessages() {
    Ekd500Simulator sim;
    sim.setFixedLevel(35);
    QCOMPARE(sim.receive(QByteArray("e")), QByteArray("L35"));
    QCOMPARE(sim.receive(QByteArray("A01")), QByteArray());
    QCOMPARE(sim.receive(QByteArray("D01m2")), QByteArray()); // no reply before "C01"
  }

  void agcAndDroppedReplies() {
    Ekd500Simulator sim;
    sim.receive(QByteArray("D01g3eC01"));
    QCOMPARE(sim.agc(), 3);
    // The next two replies are swallowed, here a level and a status; the third request gets its
    // three bytes again, in the form of the L35 above.
    sim.dropReplies(2);
    QCOMPARE(sim.receive(QByteArray("e")), QByteArray());
    QCOMPARE(sim.receive(QByteArray("C01")), QByteArray());
    QCOMPARE(sim.receive(QByteArray("e")).size(), 3);
  }

  void levelFollowsTheBand() {
    Ekd500Simulator sim;
    sim.setFrequency(98100); // a strong carrier at 981 kHz
    const int on = sim.levelNumber();
    // Frequencies count in steps of 10 Hz, so this is 1200 kHz, away from the carrier; the level
    // must fall by more than 20.
    sim.setFrequency(120000);
    QVERIFY(on > sim.levelNumber() + 20);
  }
};

QTEST_GUILESS_MAIN(TestSimulator)
#include "tst_simulator.moc"
