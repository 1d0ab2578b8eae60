// The two reply decoders as pure functions, and the held maximum over runs of readings.
#include "Khz.h"
#include "Language.h"
#include "LevelReading.h"
#include "PanelTexts.h"
#include "ReceiverNames.h"
#include "StatusReply.h"

#include <QtTest>

namespace {
// As the panel shows the meter.
QString label(const LevelMeter &m) { return PanelTexts::levelLabel(m); }
QString caption(const LevelMeter &m) { return PanelTexts::holdCaption(m); }
} // namespace

// Qt Test runs the private slots in the order they are declared. A slot named with the ending
// _data fills the rows for the slot of the same name, which then runs once for each row. The meter
// tests each build their own LevelMeter, so no held maximum or counter carries over from one to
// the next.
class TestDecoders : public QObject {
  Q_OBJECT
private Q_SLOTS:
  // The receiver's designations are the same in every language (a recording's file name is made
  // of them); a translation only changes what stands beside them.
  void receiverNamesInBothLanguages() {
    // Puts the three texts for one digit into one string, so that a whole language can be compared
    // at once. Digit 2 gives "A3|400|400 Hz". Digits 0 and 9 stand outside the eight settings and
    // must give empty texts, which leaves "||".
    const auto all = [] {
      QStringList out;
      for (int d = 0; d <= 9; ++d)
        out << ReceiverNames::modeDesignation(d) + QLatin1Char('|') +
                   ReceiverNames::bandwidthKey(d) + QLatin1Char('|') +
                   ReceiverNames::bandwidthDesignation(d);
      return out;
    };
    const QStringList german = all();
    // Taken before the switch, while German is in force; the same calls after install() give the
    // English texts.
    const QString upperDe = bandwidthName(7), amDe = modeName(1);
    Language::install(*QCoreApplication::instance(), QStringLiteral("en"));
    const QStringList english = all();
    const QString upperEn = bandwidthName(7), cwEn = modeName(1);
    // German is put back before the first check, because a failing QCOMPARE returns from the slot
    // and would leave the rest of the run in English.
    Language::install(*QCoreApplication::instance(), QStringLiteral("de"));
    QCOMPARE(english, german);
    QCOMPARE(german.at(0), QStringLiteral("||"));
    QCOMPARE(german.at(2), QStringLiteral("A3|400|400 Hz"));
    QCOMPARE(german.at(7), QStringLiteral("F0|3000+|3000+"));
    QCOMPARE(german.at(8), QStringLiteral("F+|3000-|3000-"));
    QCOMPARE(german.at(9), QStringLiteral("||"));
    QCOMPARE(upperDe, QStringLiteral("3000+ (oberes Seitenband)"));
    // The English wording is left open: only the designation in front is fixed, and that the text
    // differs from the German one.
    QVERIFY2(upperEn.startsWith(QStringLiteral("3000+ (")) && upperEn != upperDe,
             qPrintable(upperEn));
    QCOMPARE(amDe, QStringLiteral("A1 (CW, Telegrafie)"));
    QVERIFY2(cwEn.startsWith(QStringLiteral("A1 (")) && cwEn != amDe, qPrintable(cwEn));
    QCOMPARE(bandwidthName(5), QStringLiteral("3100 Hz"));
    QCOMPARE(ReceiverNames::bandwidthHz(7), 3000);
    QCOMPARE(ReceiverNames::bandwidthHz(9), 0);
  }

  // The fields are counted from the end of the reply: last character, mode, bandwidth, status, and
  // before these the frequency written backwards. The display puts mode, bandwidth and status
  // first, then three blanks and the frequency with its point.
  void status_data() {
    QTest::addColumn<QString>("reply");
    QTest::addColumn<QString>("freq");
    QTest::addColumn<QString>("mod");
    QTest::addColumn<QString>("bw");
    QTest::addColumn<QString>("display");
    // 10 characters for 980.5 kHz, bandwidth 5, mode 2, status character S.
    QTest::newRow("ten characters") << "X5.089S52Y"
                                    << "980,5"
                                    << "2"
                                    << "5"
                                    << "25S   980.5";
    // Of "05.08900152" the first eight characters read backwards are 00980.50, then come status 1,
    // bandwidth 5 and mode 2. The frequency field has a comma where the display keeps the point.
    QTest::newRow("thirteen: full eight") << "#05.08900152\r"
                                          << "00980,50"
                                          << "2"
                                          << "5"
                                          << "251   00980.50";
    QTest::newRow("longer: leading junk ignored") << "junk#05.08900152\r"
                                                  << "00980,50"
                                                  << "2"
                                                  << "5"
                                                  << "251   00980.50";
    // Too short for a frequency: 1 is the status, 2 the bandwidth and 3 the mode, and the display
    // ends after its blanks.
    QTest::newRow("five characters") << "A123Z"
                                     << ""
                                     << "3"
                                     << "2"
                                     << "321   ";
    QTest::newRow("six characters") << "A4123Z"
                                    << "4"
                                    << "3"
                                    << "2"
                                    << "321   4";
    // With nothing between the first and last character each field stays empty, but the display
    // keeps its three blanks.
    QTest::newRow("two characters") << "AZ"
                                    << ""
                                    << ""
                                    << ""
                                    << "   ";
    QTest::newRow("empty") << ""
                           << ""
                           << ""
                           << ""
                           << "   ";
  }
  void status() {
    QFETCH(QString, reply);
    const StatusReply r = StatusReply::decode(reply);
    QTEST(r.RX_Frequenz, "freq");
    QTEST(r.RX_MOD, "mod");
    QTEST(r.RX_BW, "bw");
    QTEST(r.display, "display");
  }

  // kHz texts as the receiver, the list and the operator write them, and the receiver's range.
  void khzTexts_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<double>("khz"); // -1: not a frequency
    QTest::addColumn<bool>("inRange");
    QTest::newRow("reply") << "06190,00" << 6190.0 << true;
    QTest::newRow("point, spaces") << " 6190.5 " << 6190.5 << true;
    QTest::newRow("lowest") << "14" << 14.0 << true;
    // The range includes both its ends: 14 and 30000 pass, 13.99 and 30000.01 do not. A value
    // outside is still read as a number; only inRange() turns it down.
    QTest::newRow("below") << "13,99" << 13.99 << false;
    QTest::newRow("highest") << "30000,00" << 30000.0 << true;
    QTest::newRow("above") << "30000,01" << 30000.01 << false;
    QTest::newRow("with a unit") << "6190 kHz" << -1.0 << false;
    QTest::newRow("two separators") << "1.2.3" << -1.0 << false;
    // Too large for a double, so it would become infinite; it has to count as unreadable and not
    // as a very high frequency.
    QTest::newRow("infinite") << "1e999" << -1.0 << false;
    QTest::newRow("not a number") << "nan" << -1.0 << false;
    QTest::newRow("empty") << "" << -1.0 << false;
  }
  void khzTexts() {
    QFETCH(QString, text);
    QFETCH(double, khz);
    QFETCH(bool, inRange);
    const std::optional<double> read = Khz::read(text);
    QCOMPARE(read.value_or(-1.0), khz);
    // The left side is tested first, so an empty result is not dereferenced and counts as out of
    // range.
    QCOMPARE(read && Khz::inRange(*read), inRange);
    if (read) { // written back and read again, in both forms
      QCOMPARE(Khz::read(Khz::listText(*read)), read);
      QCOMPARE(Khz::read(Khz::lineText(*read)), read);
      // The two written forms differ in the decimal sign: a comma in the list form, none in the
      // line form. read() has to accept both.
      QVERIFY(Khz::listText(*read).contains(QLatin1Char(',')));
      QVERIFY(!Khz::lineText(*read).contains(QLatin1Char(',')));
    }
  }

  void indicators_data() {
    QTest::addColumn<QString>("digit");
    QTest::addColumn<int>("mode"); // -1: no change
    QTest::addColumn<int>("bw");
    QTest::newRow("1") << "1" << 1 << 1;
    QTest::newRow("8") << "8" << 8 << 8;
    // 0 and -1 mean different things here: 0 is a value that was returned and turns the mode lamps
    // grey, while -1 stands for an empty optional, which leaves things as they are.
    QTest::newRow("9: modes all grey, bandwidth unchanged") << "9" << 0 << -1;
    QTest::newRow("0") << "0" << -1 << -1;
    QTest::newRow("letter") << "A" << -1 << -1;
    QTest::newRow("blank") << " " << -1 << -1;
    QTest::newRow("empty") << "" << -1 << -1;
  }
  void indicators() {
    QFETCH(QString, digit);
    // Mode and bandwidth both carry the digit: "#", frequency, status, bandwidth, mode, end.
    const StatusReply r = StatusReply::decode(digit.isEmpty() ? QString()
                                                              : "#0001"
                                                                "0" +
                                                                    digit + digit + "\r");
    // Makes sure the digit arrived in the mode field before its mapping is judged. For 8 the reply
    // is "#0001088" and the end character: frequency digits 0001, status 0, bandwidth 8, mode 8.
    QCOMPARE(r.RX_MOD, digit);
    QTEST(modeIndicator(r).value_or(-1), "mode");
    QTEST(bandwidthIndicator(r).value_or(-1), "bw");
  }

  // The level is twice the number in the two characters after the L, so 35 gives 70. Reading stops
  // at the first character that does not fit: "5x" counts as 5, "x5" as 0. A sign and a point are
  // taken, so ".5" gives 1, and further characters are ignored.
  void levelNumber_data() {
    QTest::addColumn<QString>("reply");
    QTest::addColumn<double>("level");
    QTest::newRow("35") << "L35" << 70.0;
    QTest::newRow("digit then letter") << "L5x" << 10.0;
    QTest::newRow("letter then digit") << "Lx5" << 0.0;
    QTest::newRow("blank then digit") << "L 5" << 10.0;
    QTest::newRow("no digits") << "L??" << 0.0;
    QTest::newRow("longer reply") << "L3599" << 70.0;
    QTest::newRow("minus sign") << "L-5" << -10.0;
    QTest::newRow("decimal point") << "L.5" << 1.0;
    QTest::newRow("99") << "L99" << 198.0;
    QTest::newRow("short") << "L" << 0.0;
  }
  void levelNumber() {
    QFETCH(QString, reply);
    LevelMeter m;
    m.reading(reply);
    QTEST(m.Feldstaerke_Wert, "level");
  }

  void firstReadings() {
    LevelMeter m;
    QCOMPARE(label(m), QStringLiteral("OFF"));
    m.reading(QStringLiteral("L00"));
    QCOMPARE(label(m), QStringLiteral("0"));
    // 0 is no new maximum over nothing held, so there is no caption yet and the counter moves on
    // to 2. The 70 that follows is a maximum and sets the counter back to 1.
    QCOMPARE(caption(m), QString());
    QCOMPARE(m.Max_Zaehler, 2);
    m.reading(QStringLiteral("L35"));
    QCOMPARE(label(m), QStringLiteral("70"));
    QCOMPARE(m.bar(), 70);
    QCOMPARE(caption(m), QStringLiteral("70 dBµV Max"));
    QCOMPARE(m.heldDbuv(), 70.0); // the held maximum as a number, read by history and log
    QCOMPARE(m.Max_Zaehler, 1);
  }

  void holdLastsNinetyNineReadings() {
    LevelMeter m;
    m.reading(QStringLiteral("L35"));
    for (int i = 1; i <= 99; ++i)
      m.reading(QStringLiteral("L30"));
    QCOMPARE(caption(m), QStringLiteral("70 dBµV Max"));
    m.reading(QStringLiteral("L30")); // the 100th
    // A cleared hold shows "00", unlike the empty caption of a meter that has not held anything
    // yet. The clearing reading, 60 here, is not taken as the new maximum.
    QCOMPARE(caption(m), QStringLiteral("00 dBµV Max"));
    QCOMPARE(m.heldDbuv(), 0.0);
    m.reading(QStringLiteral("L04")); // after a clearing the hold counts as 0
    QCOMPARE(caption(m), QStringLiteral("8 dBµV Max"));
  }

  // The 99 equal readings use up the hold, so the next one would clear it. 72 is above the held
  // 70, and a new maximum goes before the clearing: it is held and the counter starts again at 1.
  void hundredthReadingThatIsANewMaximumIsHeld() {
    LevelMeter m;
    m.reading(QStringLiteral("L35"));
    for (int i = 1; i <= 99; ++i)
      m.reading(QStringLiteral("L35")); // equal does not renew
    m.reading(QStringLiteral("L36"));
    QCOMPARE(caption(m), QStringLiteral("72 dBµV Max"));
    QCOMPARE(m.Max_Zaehler, 1);
  }

  void comparisonIsNumeric() {
    LevelMeter m;
    m.reading(QStringLiteral("L35"));
    m.reading(QStringLiteral("L04")); // 8 < 70 although "8" > "70" as text
    QCOMPARE(caption(m), QStringLiteral("70 dBµV Max"));
    // The other way round: 100 is the larger number although "100" sorts before "70" as text.
    m.reading(QStringLiteral("L50"));
    QCOMPARE(caption(m), QStringLiteral("100 dBµV Max"));
  }

  // 62 gives 124, still shown as a number; 63 gives 126, where the label changes to TX and the bar
  // reaches its top. TX does not touch the held value but puts the counter at 100, so the next
  // reading below it clears the hold.
  void txAndTheBarRange() {
    LevelMeter m;
    m.reading(QStringLiteral("L62"));
    QCOMPARE(label(m), QStringLiteral("124"));
    m.reading(QStringLiteral("L63"));
    QCOMPARE(label(m), QStringLiteral("TX"));
    QCOMPARE(m.bar(), 126);
    QCOMPARE(m.Max_Zaehler, 100);
    QCOMPARE(caption(m), QStringLiteral("124 dBµV Max")); // left alone
    m.reading(QStringLiteral("L99"));
    QCOMPARE(m.bar(), 126);           // clamped
    m.reading(QStringLiteral("L10")); // first reading below TX clears
    QCOMPARE(caption(m), QStringLiteral("00 dBµV Max"));
    // The level is -10 here; the bar stops at 0.
    m.reading(QStringLiteral("L-5"));
    QCOMPARE(m.bar(), 0);
  }

  // A click only sets the counter past the limit and leaves the caption to the next reading. That
  // reading, 60, is below the held 70, so it clears the hold, is not held itself, and brings the
  // counter back to 1.
  void clickClearsAtTheNextReading() {
    LevelMeter m;
    m.reading(QStringLiteral("L35"));
    m.click();
    QCOMPARE(m.Max_Zaehler, 201);
    m.reading(QStringLiteral("L30"));
    QCOMPARE(caption(m), QStringLiteral("00 dBµV Max"));
    QCOMPARE(m.Max_Zaehler, 1);
  }
};

// Creates a QCoreApplication without a window system, which the language test needs for
// Language::install(). The moc file has to be included below because the Q_OBJECT class stands in
// a source file.
QTEST_GUILESS_MAIN(TestDecoders)
#include "tst_decoders.moc"
