// Broadcast schedules: EiBi lines read or refused, days and hours (over midnight, "2400", a
// week's end), dates over the new year, all in UTC whatever the local zone; the lookup that
// names what is on the air; the schedule's table in the station file; the matcher that answers
// "what is on the air here" after each status reply; a schedule file taken in. No widgets.
#include "BandPlan.h"
#include "EibiCodes.h"
#include "OnAirMatcher.h"
#include "ReceiverRig.h"
#include "Schedule.h"
#include "ScheduleImport.h"
#include "ScheduleParser.h"
#include "ScheduleTable.h"
#include "Season.h"
#include "StationFile.h"

#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

#include <sqlite3.h>

#include <cstdlib>
#include <ctime>

namespace {
// Turns one schedule line into an entry for the tests below. A refused line ends the whole program
// through qFatal, which does not return, so the dereference at the end is reached with a value in
// hand. Lines that are meant to be refused go to parseLine directly instead.
ScheduleEntry entry(const char *line) {
  QString why;
  const auto e = ScheduleParser::parseLine(QString::fromLatin1(line), &why);
  if (!e)
    qFatal("test line refused: %s", qPrintable(why));
  return *e;
}

// Builds the moment with an explicit UTC spec, so its meaning does not shift when a test changes
// the process's time zone.
QDateTime utc(int y, int mo, int d, int h, int mi) {
  return QDateTime(QDate(y, mo, d), QTime(h, mi), Qt::UTC);
}

// Changing the TZ variable is not enough: tzset makes the C library read it again. The change
// holds for the whole process, so a caller has to put the old value back.
void setZone(const char *tz) {
  qputenv("TZ", tz);
  tzset();
}
} // namespace

// QtTest runs the private slots in order of declaration and pairs a test with the slot of the same
// name plus "_data", wherever that stands: days_data comes first here, while days() follows
// further down.
class TestSchedule : public QObject {
  Q_OBJECT
private Q_SLOTS:
  // The mask has one bit a day, bit 0 for Monday up to bit 6 for Sunday. "Mo,We-Th" is 1 + 4 + 8 =
  // 0x0d.
  void days_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("mask"); // -1: not a day list
    QTest::newRow("empty: every day") << "" << 0x7f;
    QTest::newRow("Mo-Fr") << "Mo-Fr" << 0x1f;
    QTest::newRow("Sa,Su") << "Sa,Su" << 0x60;
    // Digits count from 1 for Monday, so "1245" is 1 + 2 + 8 + 16 = 0x1b.
    QTest::newRow("digits") << "1245" << 0x1b;
    // A range may run past Sunday: Saturday 0x20, Sunday 0x40 and Monday 0x01 make 0x61.
    QTest::newRow("over the week's end") << "Sa-Mo" << 0x61;
    QTest::newRow("mixed") << "Mo,We-Th" << 0x0d;
    QTest::newRow("irregular") << "irr" << -1;
    // The 1 alone would be a valid day, but one bad digit refuses the whole field instead of
    // yielding half a list.
    QTest::newRow("digit 8") << "18" << -1;
    QTest::newRow("names run together") << "SaSu" << 0x60;
    QTest::newRow("Sunday and Monday together") << "SuMo" << 0x41;
    QTest::newRow("comma list") << "Tu,Th" << 0x0a;
    QTest::newRow("digits with blanks") << "123 5 7" << 0x57;
    QTest::newRow("digits with a blank") << "234 6" << 0x2e;
    // The longest wrap in this table: everything but Tuesday, 0x7f - 0x02 = 0x7d.
    QTest::newRow("wrap We-Mo") << "We-Mo" << 0x7d;
    QTest::newRow("first Saturday of the month") << "1.Sa" << -1;
    QTest::newRow("a date") << "9Apr" << -1;
    QTest::newRow("months") << "VI-XI" << -1;
    QTest::newRow("half a name") << "SaS" << -1;
  }

  // Every distinct days field of a real season file: each day list reads, and exactly the
  // fields that are no day list (irregular, a date, "the first Saturday", Ramadan, ...) are
  // kept as "days unknown".
  void everyDaysFieldOfARealFile() {
    QFile f(QStringLiteral(EKD_FIXTURES "/eibi-day-fields.txt"));
    QVERIFY(f.open(QIODevice::ReadOnly));
    // Of the 105 fields in the fixture these 25 must be refused. A parser that became more lenient
    // would fail this test just as one that became stricter would.
    const QStringList noDayList = {"irr",   "1.Sa",  "alt",   "9Apr", "8Apr", "sum",   "1.Fr",
                                   "VI-XI", "29Jun", "Ram",   "Haj",  "7Apr", "6Apr",  "10Jun",
                                   "1.Su",  "win",   "RSHD",  "9Jun", "4.Su", "31Dec", "28May",
                                   "27May", "24Dec", "21May", "07Apr"};
    int fields = 0, lines = 0;
    QStringList unknown;
    for (const QByteArray &raw : f.readAll().split('\n')) {
      if (raw.isEmpty() || raw.startsWith('#'))
        continue;
      // What follows the first tab is the days field, taken untrimmed so that blanks inside or
      // around it reach the parser as they are.
      const QString field = QString::fromLatin1(raw).section(QLatin1Char('\t'), 1);
      ++fields;
      // The first column says how often the field occurs. toInt gives 0 for a number it cannot
      // read, which would show up in the total below.
      lines += QString::fromLatin1(raw).section(QLatin1Char('\t'), 0, 0).trimmed().toInt();
      if (!ScheduleParser::parseDays(field))
        unknown << field;
    }
    // These two totals pin the fixture itself, so a shortened or altered file fails here instead
    // of quietly testing less.
    QCOMPARE(fields, 105);
    QCOMPARE(lines, 10812);
    // Both lists are sorted because the fixture's order does not matter. Comparing whole lists
    // also catches a field that is missing or appears twice.
    unknown.sort();
    QStringList expected = noDayList;
    expected.sort();
    QCOMPARE(unknown, expected);
  }

  // On a Wednesday nothing for the weekend is on the air; on Saturday it is.
  void weekendOnlyByTheClock() {
    const QStringList weekend = {"SaSu", "Sa", "Su", "Sa-Su", "Sa,Su", "67", "SuSa"};
    const QDateTime wednesday = utc(2026, 12, 16, 12, 0), saturday = utc(2026, 12, 19, 12, 0);
    // Checks the test's own premise: Qt counts days from 1 for Monday, so 3 is Wednesday and 6 is
    // Saturday.
    QCOMPARE(wednesday.date().dayOfWeek(), 3);
    QCOMPARE(saturday.date().dayOfWeek(), 6);
    for (const QString &days : weekend) {
      const ScheduleEntry e =
          entry(qPrintable(QStringLiteral("6005;0000-2400;%1;D;W;G;Eu;;1;;").arg(days)));
      QVERIFY2(!e.onAir(wednesday), qPrintable(days));
      // "Su" is the one field in the list without Saturday, so it is excused from the second
      // check.
      QVERIFY2(e.onAir(saturday) || days == QLatin1String("Su"), qPrintable(days));
    }
  }

  // The shown text is made from the parsed mask, not from the field's spelling, which is why
  // "SaSu" and "1367" come out in another form than they went in.
  void dayNames_data() {
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("shown");
    QTest::newRow("every day") << ""
                               << "täglich";
    QTest::newRow("weekdays") << "Mo-Fr"
                              << "Mo-Fr";
    // Two neighbouring days are listed with a comma. A dash appears from three days on, as in
    // "Sa-Mo" below.
    QTest::newRow("weekend") << "SaSu"
                             << "Sa, So";
    QTest::newRow("two apart") << "Tu,Th"
                               << "Di, Do";
    QTest::newRow("over the week's end") << "Fr-Mo"
                                         << "Fr-Mo";
    QTest::newRow("Saturday to Monday") << "Sa-Mo"
                                        << "Sa-Mo";
    // Digits 6, 7 and 1 form one run across the week's end. It is not cut at Monday, so Wednesday
    // comes first and Monday closes the run.
    QTest::newRow("a day and a run over the end") << "1367"
                                                  << "Mi, Sa-Mo";
    QTest::newRow("no day list") << "irr"
                                 << "?";
  }
  // The "irr" row gets through entry() because a line with unreadable days is still accepted; the
  // days are merely marked as unknown and shown as "?".
  void dayNames() {
    QFETCH(QString, field);
    const ScheduleEntry e =
        entry(qPrintable(QStringLiteral("6005;0000-2400;%1;D;W;G;Eu;;1;;").arg(field)));
    QTEST(Schedule::days(e), "shown");
  }
  // A refused field becomes -1, a value no seven-bit mask can have, so it cannot be mistaken for a
  // list of days.
  void days() {
    QFETCH(QString, text);
    QFETCH(int, mask);
    const auto d = ScheduleParser::parseDays(text);
    QCOMPARE(d ? int(*d) : -1, mask);
  }

  // Fields in order: kHz, hours, days, country, station, language, target, remarks, P, start and
  // stop date. The last column here is a piece of the German reason, which names the part of the
  // line that was refused.
  void lines_data() {
    QTest::addColumn<QString>("line");
    QTest::addColumn<bool>("ok");
    QTest::addColumn<QString>("why");
    QTest::newRow("plain") << "5950;0000-0100;;USA;Voice of Tibet;T;Chn;;1;;" << true << "";
    // An end before the start is valid and means the next day. The dates are day then month: 2510
    // is 25 October, 2903 is 29 March.
    QTest::newRow("over midnight")
        << "6005;2200-0200;Mo-Fr;D;Radio X;G;Eu;;1;2510;2903" << true << "";
    QTest::newRow("2400 end") << "9410;0000-2400;;G;BBC;E;Eu;;;;" << true << "";
    // Days that cannot be read do not cost the line, unlike a bad frequency, time or date.
    QTest::newRow("special days kept") << "7205;1800-1900;irr;SDN;Radio Y;A;ME;;;;" << true << "";
    QTest::newRow("no frequency") << "abc;0000-0100;;;X;;;;;;" << false << "Frequenz";
    QTest::newRow("hour 25") << "5950;2500-0100;;;X;;;;;;" << false << "Sendezeit";
    QTest::newRow("no dash") << "5950;0000;;;X;;;;;;" << false << "Sendezeit";
    QTest::newRow("bad date") << "5950;0000-0100;;;X;;;;;3213;" << false << "Datum";
    QTest::newRow("31 February") << "5950;0000-0100;;;X;;;;;3102;" << false << "Datum";
    // The field carries no year, so 29 February has to pass: it exists in leap years. 31 February
    // above exists in none.
    QTest::newRow("29 February") << "5950;0000-0100;;;X;;;;;2902;" << true << "";
    // Qt's text-to-double conversion accepts "nan" and "inf", so a successful conversion does not
    // prove a usable frequency. Less-than and greater-than comparisons with nan are false, so it
    // can also slip through a range check.
    QTest::newRow("frequency nan") << "nan;0000-0100;;;X;;;;;;" << false << "Frequenz";
    QTest::newRow("frequency inf") << "inf;0000-0100;;;X;;;;;;" << false << "Frequenz";
    QTest::newRow("too few fields") << "5950;0000-0100" << false << "Felder";
  }
  void lines() {
    QFETCH(QString, line);
    QFETCH(bool, ok);
    QFETCH(QString, why);
    QString reason;
    const auto e = ScheduleParser::parseLine(line, &reason);
    QCOMPARE(bool(e), ok);
    // The reason matters for refusals alone, and it is searched for a word instead of compared
    // whole, so the rest of the message may be reworded.
    if (!ok)
      QVERIFY2(reason.contains(why), qPrintable(reason));
  }

  // A whole file: header skipped, bad lines counted with their numbers, Latin-1 read.
  void wholeFile() {
    // The Latin-1 byte f6 can stand in the middle of the literal because a hex escape runs on
    // while hex digits follow, and "l" is not one.
    const QByteArray file = "kHz:75;Time(UTC):93;Days:59;ITU:49;Station:201;Lng:49;Target:62;"
                            "Remarks:135;P:35;Start:60;Stop:60\n"
                            "6005;2200-0200;;D;Radio K\xf6ln;G;Eu;;1;;\n"
                            "garbage line\n"
                            "9410;0000-2400;;G;BBC;E;Eu;;;;\n";
    QVERIFY(ScheduleParser::looksLikeSchedule(file));
    const auto r = ScheduleParser::parse(file);
    QCOMPARE(r.entries.size(), size_t(2));
    QCOMPARE(r.entries[0].station, QStringLiteral("Radio Köln"));
    // Three lines of data were seen, good or bad; the header is left out of this count.
    QCOMPARE(r.lines, 3);
    QCOMPARE(r.bad.size(), 1);
    // The reported number is the line's place in the file, counted from 1 with the header: header
    // 1, Radio Köln 2, garbage 3. A user can find it in an editor that way.
    QCOMPARE(r.bad.first().first, 3);
  }

  // On the air or not, the same in every local time zone: matching is in UTC.
  void onAirInEveryZone_data() {
    QTest::addColumn<QString>("line");
    QTest::addColumn<QDateTime>("when");
    QTest::addColumn<bool>("onAir");
    // The day in the line is the day the broadcast starts. "Mo" with 2200-0200 therefore covers
    // Monday 22:00 until Tuesday 02:00, although Tuesday is not in the list.
    const char *night = "6005;2200-0200;Mo;D;Night;G;Eu;;1;;";
    QTest::newRow("Monday 23:00, started Monday") << night << utc(2026, 12, 14, 23, 0) << true;
    QTest::newRow("Tuesday 01:59, started Monday") << night << utc(2026, 12, 15, 1, 59) << true;
    // The end minute is no longer part of the broadcast: 01:59 is on the air, 02:00 is not.
    QTest::newRow("Tuesday 02:00, over") << night << utc(2026, 12, 15, 2, 0) << false;
    // At 01:00 on Monday a running night broadcast would have started on Sunday, and Sunday is not
    // in the mask.
    QTest::newRow("Monday 01:00, Sunday's night") << night << utc(2026, 12, 14, 1, 0) << false;
    QTest::newRow("Monday 21:59") << night << utc(2026, 12, 14, 21, 59) << false;
    const char *allDay = "9410;0000-2400;;G;BBC;E;Eu;;;;";
    QTest::newRow("2400: 23:59") << allDay << utc(2026, 12, 13, 23, 59) << true;
    QTest::newRow("2400: 00:00") << allDay << utc(2026, 12, 13, 0, 0) << true;
    const char *weekend = "7300;1000-1100;Sa-Mo;D;Weekend;G;Eu;;;;";
    QTest::newRow("Sa-Mo on Sunday") << weekend << utc(2026, 12, 13, 10, 30) << true;
    QTest::newRow("Sa-Mo on Monday") << weekend << utc(2026, 12, 14, 10, 30) << true;
    QTest::newRow("Sa-Mo on Tuesday") << weekend << utc(2026, 12, 15, 10, 30) << false;
    // The start date lies later in the year than the stop date, so the season wraps over the new
    // year: January is inside, July outside.
    const char *winter = "3995;1800-1900;;D;Winter;G;Eu;;;2510;2903";
    QTest::newRow("season over the new year, January")
        << winter << utc(2027, 1, 10, 18, 30) << true;
    QTest::newRow("season over the new year, July") << winter << utc(2026, 7, 10, 18, 30) << false;
    // The stop date itself still counts, unlike the end minute of a broadcast.
    QTest::newRow("season, its last day") << winter << utc(2027, 3, 29, 18, 30) << true;
  }
  void onAirInEveryZone() {
    QFETCH(QString, line);
    QFETCH(QDateTime, when);
    QFETCH(bool, onAir);
    // Remembers the zone the program started with, since the loop below changes it for the whole
    // process.
    const QByteArray before = qgetenv("TZ");
    // Zones on both sides of UTC, some with offsets that are not whole hours. In Chatham, Monday
    // 23:00 UTC in December is already Tuesday 12:45, so a match by local date would pick the
    // wrong day.
    for (const char *zone : {"UTC", "Europe/Berlin", "America/New_York", "Asia/Kolkata",
                             "Pacific/Chatham", "Australia/Lord_Howe"}) {
      setZone(zone);
      // The line is parsed anew under each zone, so a dependence on local time in the parser would
      // show up as well as one in the matching.
      const ScheduleEntry e = entry(line.toLatin1().constData());
      QVERIFY2(e.onAir(when) == onAir, zone);
      // The same moment given as local time in that zone.
      QVERIFY2(e.onAir(when.toLocalTime()) == onAir, zone);
    }
    // A TZ that was not set is removed again and not set to an empty string, which glibc takes as
    // UTC instead of the system's zone.
    if (before.isEmpty())
      qunsetenv("TZ");
    else
      qputenv("TZ", before);
    // Needed after the restore too, or the C library would go on using the last zone of the loop.
    tzset();
  }

  // Looks within 3 kHz of 6005 at noon. "Far" is 5 kHz away and "Off now" is outside its hours, so
  // both drop out. The rest are ordered by distance first and then by P: the two exact ones with 1
  // before 3, then "Near" at 1 kHz.
  void lookupOrder() {
    Schedule s;
    s.set({entry("6000;0000-2400;;A;Far;E;Eu;;2;;"), entry("6005;0000-2400;;B;Exact P3;E;Eu;;3;;"),
           entry("6005;0000-2400;;C;Exact P1;E;Eu;;1;;"), entry("6004;0000-2400;;D;Near;E;Eu;;;;"),
           entry("6005;0100-0200;;E;Off now;E;Eu;;;;")});
    const auto here = s.onAirAt(6005, 3.0, utc(2026, 12, 13, 12, 0));
    QStringList names;
    for (const auto *e : here)
      names << e->station;
    QCOMPARE(names, (QStringList{"Exact P1", "Exact P3", "Near"}));
  }

  // A file named for a season that is over puts nothing on the air (the lookup, the band
  // view); a broadcast that two current files list is named once.
  void endedSeasonsAndRepeats() {
    // Parsing a line does not tell which file it came from, so the source is set by hand. The
    // season is derived from that name.
    auto from = [](const char *source, const char *line) {
      ScheduleEntry e = entry(line);
      e.source = QLatin1String(source);
      return e;
    };
    Schedule s;
    s.set({from("sked-a25.csv", "6005;0000-2400;;B;Old;E;Eu;;1;;"),
           from("sked-b26.csv", "6005;0000-2400;;B;Now;E;Eu;;1;;"),
           from("sked-b26.csv", "6010;0000-2400;;B;Twice;E;Eu;;1;;"),
           from("mine.csv", "6010;0000-2400;;B;Twice;E;Eu;;1;;"),
           from("mine.csv", "6010;0000-2400;;B;Twice;G;Eu;;1;;")});
    auto names = [&s](const QDateTime &when) {
      // 6007.5 lies 2.5 kHz from both 6005 and 6010, so one lookup with 3 kHz tolerance reaches
      // all the entries.
      QStringList out;
      for (const auto *e : s.onAirAt(6007.5, 3.0, when))
        out << e->station + QLatin1Char('/') + e->language;
      return out;
    };
    // "Old" went out with season A25. "Twice/E" is listed by two files and appears once, while
    // "Twice/G" differs in language and stays a broadcast of its own.
    QCOMPARE(names(utc(2026, 12, 13, 12, 0)), (QStringList{"Now/E", "Twice/E", "Twice/G"}));
    // The last minute of A25's last day still counts. "Now" from B26 shows up a year before that
    // season starts: a file's season takes entries away after its end but does not hold them back
    // before its beginning.
    QCOMPARE(names(utc(2025, 10, 26, 23, 59)),
             (QStringList{"Old/E", "Now/E", "Twice/E", "Twice/G"}));
    QCOMPARE(names(utc(2025, 10, 27, 0, 0)), (QStringList{"Now/E", "Twice/E", "Twice/G"}));
    // The band view is given the raw entries instead of the lookup's result, so it has to leave
    // out the ended season by itself.
    const BandPlan::View view{6000, 6020, QSizeF(20, 1440), utc(2026, 12, 13, 12, 0)};
    QStringList barred;
    for (const BandPlan::Bar &b : BandPlan::place(s.entries(), view))
      barred << b.entry->station;
    QVERIFY2(!barred.contains(QLatin1String("Old")) && barred.contains(QLatin1String("Now")),
             qPrintable(barred.join(QLatin1Char(','))));
  }

  // Follows the table through a series of stores in one file. Each replace builds on the state the
  // one before left, so the order of the steps matters.
  void storedAndReplaced() {
    QTemporaryDir dir;
    StationFile file;
    QCOMPARE(file.open(dir.filePath(QStringLiteral("ekd500.mdb"))), StationFile::State::ReadWrite);
    QVERIFY(ScheduleTable::replace(file, QString(),
                                   {entry("6005;2200-0200;Mo-Fr;D;A;G;Eu;x;1;2510;2903"),
                                    entry("9410;0000-2400;irr;G;B;E;Eu;;;;")})
                .isOk());
    auto back = ScheduleTable::load(file);
    QCOMPARE(back.size(), size_t(2));
    QCOMPARE(back[0].days, quint8(0x1f));
    // The line's 2510 is held as month then day, 1025, so that plain integer comparison follows
    // the calendar.
    QCOMPARE(back[0].startDate, 1025);
    // "irr" has to survive storage as "days unknown"; read back as an ordinary mask it would claim
    // days the file never gave.
    QCOMPARE(back[1].daysKnown, false);
    // The entries stored above have no source name, and a store under a file name clears those as
    // well.
    QVERIFY(ScheduleTable::replace(file, QStringLiteral("sked-b26.csv"),
                                   {entry("7300;1000-1100;;D;C;G;Eu;;;;")})
                .isOk());
    back = ScheduleTable::load(file);
    QCOMPARE(back.size(), size_t(1)); // the new season in place of the one stored before
    QCOMPARE(back[0].station, QStringLiteral("C"));
    QCOMPARE(back[0].source, QStringLiteral("sked-b26.csv"));
    // A second file joins the first; the first loaded again replaces only its own entries.
    QVERIFY(ScheduleTable::replace(file, QStringLiteral("other.csv"),
                                   {entry("6070;0000-2400;;CAN;CFRX;E;NAm;;;;")})
                .isOk());
    QVERIFY(ScheduleTable::replace(file, QStringLiteral("sked-b26.csv"),
                                   {entry("7305;1000-1100;;D;C2;G;Eu;;;;")})
                .isOk());
    QStringList stations;
    for (const ScheduleEntry &e : ScheduleTable::load(file))
      stations << e.station + QLatin1Char('@') + e.source;
    stations.sort();
    QCOMPARE(stations, (QStringList{"C2@sked-b26.csv", "CFRX@other.csv"}));
    // Removal goes by source, so the entries of sked-b26.csv stay, one in number.
    QVERIFY(ScheduleTable::remove(file, QStringLiteral("other.csv")).isOk());
    QCOMPARE(ScheduleTable::load(file).size(), size_t(1));
  }

  // The schedule's table as another tool may leave it: dropped (made again at the next
  // opening), or rebuilt with other columns (left alone, and a store says why).
  void tableNotAsWeMadeIt() {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("ekd500.mdb"));
    // Plays the other tool: it changes the database over its own SQLite connection, past
    // StationFile, and hands back the result code so the caller can check that the change took
    // place.
    auto sql = [&path](const char *text) {
      sqlite3 *db = nullptr;
      sqlite3_open(QFile::encodeName(path).constData(), &db);
      const int rc = sqlite3_exec(db, text, nullptr, nullptr, nullptr);
      sqlite3_close(db);
      return rc;
    };
    {
      // The inner block ends this StationFile before the other connection drops the table. The
      // first opening has created it by then, or the DROP would fail.
      StationFile file;
      QCOMPARE(file.open(path), StationFile::State::ReadWrite);
    }
    QCOMPARE(sql("DROP TABLE schedule"), SQLITE_OK);
    {
      StationFile file;
      file.open(path);
      QVERIFY(file.tableReady(QStringLiteral("schedule")).isOk());
      QVERIFY(
          ScheduleTable::replace(file, QString(), {entry("7300;1000-1100;;D;C;G;Eu;;;;")}).isOk());
    }
    // Same table name but foreign columns, so a check that the table merely exists would not
    // notice the difference.
    QCOMPARE(sql("DROP TABLE schedule; CREATE TABLE schedule (freq REAL, name TEXT)"), SQLITE_OK);
    StationFile file;
    file.open(path);
    const StorageResult stored =
        ScheduleTable::replace(file, QString(), {entry("7300;1000-1100;;D;C;G;Eu;;;;")});
    // The store must fail, and its message has to name a column that is missing, here khz.
    QVERIFY(!stored.isOk());
    QVERIFY2(stored.message().contains(QStringLiteral("anderer Art")) &&
                 stored.message().contains(QStringLiteral("khz")),
             qPrintable(stored.message()));
    // Reading the foreign table gives an empty schedule, not an error or half-filled entries.
    QVERIFY(ScheduleTable::load(file).empty());
  }

  // A file taken in is read, stored and summed up; a file with no schedule line in it leaves
  // the stored schedule alone.
  void importedFromAFile() {
    QTemporaryDir dir;
    StationFile file;
    QCOMPARE(file.open(dir.filePath(QStringLiteral("ekd500.mdb"))), StationFile::State::ReadWrite);
    const QString good = dir.filePath(QStringLiteral("sked-b26.csv"));
    QFile f(good);
    QVERIFY(f.open(QIODevice::WriteOnly));
    // Two good lines and one broken one: the import still succeeds, and the summary counts the two
    // that were read.
    f.write("kHz:75;Time(UTC):93;Days:59;ITU:49;Station:201;Lng:49;Target:62;Remarks:135;P:35;"
            "Start:60;Stop:60\n980;2200-0200;Mo;D;Radio Nacht;G;Eu;;1;;\n"
            "981;0000-2400;;D;Nachbar;E;Eu;;1;;\nkaputt\n");
    // Closing writes out what is buffered; without it the import could find the file empty or cut
    // short.
    f.close();
    QVERIFY(ScheduleImport::isScheduleFile(good));
    const auto loaded = ScheduleImport::importFile(good, &file);
    QVERIFY2(loaded.ok, qPrintable(loaded.summary));
    QVERIFY2(loaded.summary.startsWith(QLatin1String("2 Sendungen geladen")),
             qPrintable(loaded.summary));
    QCOMPARE(ScheduleTable::load(file).size(), size_t(2));
    const QString empty = dir.filePath(QStringLiteral("empty.csv"));
    QFile e(empty);
    QVERIFY(e.open(QIODevice::WriteOnly));
    // The header is there, but no line below it can be read. Such a file must count as failed,
    // since storing its empty result would serve no one and could cost the stored entries.
    e.write("kHz:75;Time(UTC):93;Days:59;ITU:49;Station:201\nkaputt\n");
    e.close();
    QVERIFY(!ScheduleImport::importFile(empty, &file).ok);
    QCOMPARE(ScheduleTable::load(file).size(), size_t(2)); // untouched
    QVERIFY(!ScheduleImport::importFile(dir.filePath(QStringLiteral("missing.csv")), &file).ok);

    // The season its name gives: named while it runs, a warning once it is over.
    const auto running = ScheduleImport::importFile(good, nullptr, QDate(2026, 12, 14));
    QCOMPARE(running.seasonEnded, false);
    QVERIFY2(running.summary.endsWith(QStringLiteral("Saison B26 (2026-10-25 bis 2027-03-28).")),
             qPrintable(running.summary));
    // B26 ends on 2027-03-28, five days before this date.
    const auto over = ScheduleImport::importFile(good, nullptr, QDate(2027, 4, 2));
    QCOMPARE(over.seasonEnded, true);
    QVERIFY2(over.summary.contains(QStringLiteral("ist vorbei")), qPrintable(over.summary));
    // The end of the season brings a warning, not a refusal: the entries are still handed over.
    // Their source is the bare file name without its directory.
    QCOMPARE(over.entries.front().source, QStringLiteral("sked-b26.csv"));
  }

  // EiBi's seasons by the file's name: A from the last Sunday of March to the last Sunday of
  // October, B from there to the last Sunday of March of the next year.
  void seasonOfAFile_data() {
    // The last day of one season is also the first day of the next: A26 ends and B26 begins on
    // 2026-10-25.
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("season"); // "code from to", empty for none
    QTest::newRow("A26") << "sked-a26.csv"
                         << "A26 2026-03-29 2026-10-25";
    // The number is the year a B season starts in; its end falls in the year after.
    QTest::newRow("B26") << "sked-B26.csv"
                         << "B26 2026-10-25 2027-03-28";
    QTest::newRow("with a path") << "/home/x/Downloads/sked-a25.csv"
                                 << "A25 2025-03-30 2025-10-26";
    QTest::newRow("upper case") << "SKED-B24.CSV"
                                << "B24 2024-10-27 2025-03-30";
    QTest::newRow("no season") << "sked.csv"
                               << "";
    // A season code at the end is not enough; the name has to begin with "sked-" as well.
    QTest::newRow("another file") << "stations-b26.csv"
                                  << "";
  }
  void seasonOfAFile() {
    QFETCH(QString, name);
    QFETCH(QString, season);
    const auto s = Season::ofFile(name);
    // A name without a season turns into an empty string, so both outcomes fit in one comparison.
    QCOMPARE(s ? QStringLiteral("%1 %2 %3")
                     .arg(s->code, s->from.toString(Qt::ISODate), s->to.toString(Qt::ISODate))
               : QString(),
             season);
  }

  // Another source of the same shape with site and power columns: both read.
  void siteAndPowerColumns() {
    // The header decides which columns are read. The second row stops before the site column and
    // is still accepted, with an empty site.
    const auto r = ScheduleParser::parse(
        "kHz;Time(UTC);Days;ITU;Station;Lng;Target;Remarks;P;Start;Stop;Site;Power\n"
        "6070;0000-2400;;CAN;CFRX;E;NAm;;;;;Toronto;1\n"
        "6005;0000-2400;;D;Radio 6005;G;Eu;;;;\n");
    QCOMPARE(r.entries.size(), size_t(2));
    QCOMPARE(r.entries[0].site, QStringLiteral("Toronto"));
    QCOMPARE(r.entries[0].power, QStringLiteral("1"));
    QCOMPARE(r.entries[1].site, QString());
    const auto eibi = ScheduleParser::parse("6070;0000-2400;;CAN;CFRX;E;NAm;;;;;Toronto;1\n");
    QCOMPARE(eibi.entries.front().site, QString()); // no header naming them: not guessed
  }
  // The band view's placement: frequency across (1 px a kHz here), the day down (1 px a
  // minute), today's transmissions only, over midnight in two bars, narrow ones widened.
  void bandPlacement_data() {
    QTest::addColumn<double>("khz");
    QTest::addColumn<QString>("hours"); // HHMM-HHMM
    QTest::addColumn<int>("days");      // bit 0 Monday
    QTest::addColumn<int>("stopDate");  // mmdd, 0: none
    QTest::addColumn<double>("from");   // the view's range
    QTest::addColumn<double>("to");
    QTest::addColumn<QString>("bars"); // "x,y,w,h[*]" each, "*" on the air; ";" between
    // One pixel is 1 kHz across and one minute down, and a bar is centred on its frequency. For
    // the first row, 6005 lies 105 px from the left edge, so a 5 px bar starts at 102.5; 18:00 is
    // minute 1080 and two hours are 120 px.
    const int daily = 0x7f, monday = 1, sunday = 0x40;
    // The moment: Monday 2026-12-14, 19:00 UTC.
    QTest::newRow("evening") << 6005.0 << "1800-2000" << daily << 0 << 5900.0 << 6200.0
                             << "102.5,1080,5,120*";
    QTest::newRow("not yet") << 6005.0 << "2100-2200" << daily << 0 << 5900.0 << 6200.0
                             << "102.5,1260,5,60";
    // Two parts of today: tonight's start from 22:00 to the lower edge, and the rest of
    // yesterday's broadcast from 00:00 to 02:00. At 19:00 neither is on the air, so there is no
    // star.
    QTest::newRow("over midnight") << 6100.0 << "2200-0200" << daily << 0 << 5900.0 << 6200.0
                                   << "197.5,1320,5,120;197.5,0,5,120";
    // Started on Sunday, so Monday gets just the part after midnight.
    QTest::newRow("started yesterday only")
        << 6100.0 << "2200-0200" << sunday << 0 << 5900.0 << 6200.0 << "197.5,0,5,120";
    QTest::newRow("not today") << 6005.0 << "1800-2000" << (daily & ~monday) << 0 << 5900.0
                               << 6200.0 << "";
    // The stop date is 30 November in month-day form, two weeks before the moment shown.
    QTest::newRow("season over") << 6005.0 << "1800-2000" << daily << 1130 << 5900.0 << 6200.0
                                 << "";
    QTest::newRow("outside") << 6300.0 << "1800-2000" << daily << 0 << 5900.0 << 6200.0 << "";
    // The centre at 302 px is outside the 300 px view, but the left edge at 299.5 is still inside,
    // so the bar is kept and not cut off.
    QTest::newRow("half a bar over the edge")
        << 6202.0 << "1800-2000" << daily << 0 << 5900.0 << 6200.0 << "299.5,1080,5,120*";
    // At 0.01 px a kHz a 5 kHz bar would be 0.05 px wide. It is widened to 3 px around its centre:
    // 150 - 1.5 = 148.5.
    QTest::newRow("zoomed out: 3 px wide")
        << 15000.0 << "1800-2000" << daily << 0 << 0.0 << 30000.0 << "148.5,1080,3,120*";
  }
  void bandPlacement() {
    QFETCH(double, khz);
    QFETCH(QString, hours);
    QFETCH(int, days);
    QFETCH(int, stopDate);
    QFETCH(double, from);
    QFETCH(double, to);
    QFETCH(QString, bars);
    ScheduleEntry e;
    e.khz = khz;
    // Positions 0, 2, 5 and 7 skip the dash. "2200-0200" gives 1320 and 120, and an end smaller
    // than the start marks the way over midnight.
    e.startMin = hours.left(2).toInt() * 60 + hours.mid(2, 2).toInt();
    e.endMin = hours.mid(5, 2).toInt() * 60 + hours.mid(7, 2).toInt();
    e.days = quint8(days);
    e.stopDate = stopDate;
    // The bars point to their entries instead of holding them, so the list is kept in a variable
    // that outlives them.
    const std::vector<ScheduleEntry> entries{e};
    const BandPlan::View view{from, to, QSizeF(300, 1440), utc(2026, 12, 14, 19, 0)};
    QStringList got;
    for (const BandPlan::Bar &b : BandPlan::place(entries, view))
      got << QStringLiteral("%1,%2,%3,%4%5")
                 .arg(b.rect.x())
                 .arg(b.rect.y())
                 .arg(b.rect.width())
                 .arg(b.rect.height())
                 .arg(b.onAir ? QStringLiteral("*") : QString());
    QCOMPARE(got.join(QLatin1Char(';')), bars);
  }
  // 300 kHz over 600 px is 2 px a kHz, so 6050 lies at (6050 - 5900) * 2 = 300, and khzAt is the
  // way back. The view's time is left empty because the scale does not need it.
  void bandScale() {
    const BandPlan::View view{5900, 6200, QSizeF(600, 100), {}};
    QCOMPARE(BandPlan::xOf(6050, view), 300.0);
    QCOMPARE(BandPlan::khzAt(300, view), 6050.0);
    QCOMPARE(BandPlan::khzAt(0, view), 5900.0);
  }

  // EiBi's codes by name in either language; a target may be a country; an unknown code stays.
  void codeNames_data() {
    // The kind travels as an int, which QtTest can store without registering the enum, and is cast
    // back in codeNames().
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("code");
    QTest::addColumn<QString>("german");
    QTest::addColumn<QString>("english");
    using K = EibiCodes::Kind;
    QTest::newRow("language") << int(K::Language) << "A"
                              << "Arabisch"
                              << "Arabic";
    QTest::newRow("two letters") << int(K::Language) << "FS"
                                 << "Persisch (Farsi)"
                                 << "Persian (Farsi)";
    QTest::newRow("target") << int(K::Target) << "ME"
                            << "Naher Osten"
                            << "Middle East";
    QTest::newRow("target, a country") << int(K::Target) << "USA"
                                       << "USA"
                                       << "USA";
    // The kind is needed because codes overlap: "G" is the United Kingdom as a target, but German
    // as a language, as the matcher's test below shows.
    QTest::newRow("target, a country too") << int(K::Target) << "G"
                                           << "Großbritannien"
                                           << "United Kingdom";
    QTest::newRow("codes a listener met raw") << int(K::Language) << "LAO"
                                              << "Laotisch"
                                              << "Lao";
    QTest::newRow("Caucasus") << int(K::Target) << "Cau"
                              << "Kaukasus"
                              << "Caucasus";
    QTest::newRow("Eastern North America") << int(K::Target) << "ENA"
                                           << "östliches Nordamerika"
                                           << "Eastern North America";
    QTest::newRow("country") << int(K::Country) << "D"
                             << "Deutschland"
                             << "Germany";
    QTest::newRow("unknown") << int(K::Language) << "XYZ"
                             << "XYZ"
                             << "XYZ";
    // "ME" is a known target, "me" is not and comes back unchanged. Ignoring case would mix up
    // codes that differ in nothing else.
    QTest::newRow("case counts") << int(K::Target) << "me"
                                 << "me"
                                 << "me";
    QTest::newRow("empty") << int(K::Country) << ""
                           << ""
                           << "";
  }
  void codeNames() {
    QFETCH(int, kind);
    QFETCH(QString, code);
    QFETCH(QString, german);
    QFETCH(QString, english);
    const auto k = EibiCodes::Kind(kind);
    QCOMPARE(EibiCodes::name(k, code, QStringLiteral("de")), german);
    QCOMPARE(EibiCodes::name(k, code, QStringLiteral("en")), english);
  }
  // The arrow appears when both sides are present. With one side empty the other stands alone, and
  // an unknown code is shown as it is.
  void languageToTarget() {
    QCOMPARE(EibiCodes::languageToTarget(QStringLiteral("A"), QStringLiteral("ME")),
             QStringLiteral("Arabisch → Naher Osten"));
    QCOMPARE(EibiCodes::languageToTarget(QStringLiteral("A"), QString()),
             QStringLiteral("Arabisch"));
    QCOMPARE(EibiCodes::languageToTarget(QString(), QStringLiteral("Zz")), QStringLiteral("Zz"));
  }

  // After each status reply the matcher answers from the receiver's frequency, within half the
  // bandwidth in force, at the clock's UTC time; it says so once per reply.
  void matcherFollowsTheReceiver() {
    Schedule schedule;
    schedule.set({entry("980;2200-0200;Mo;D;Radio Nacht;G;Eu;;1;;"),
                  entry("981;0000-2400;;D;Nachbar;E;Eu;;1;;"),
                  entry("7300;0000-2400;;D;Weit weg;E;Eu;;1;;")});
    ReceiverRig r;
    OnAirMatcher matcher(&r.receiver, &schedule);
    // The matcher takes the time from this replaceable function. It is set before bringUp(),
    // because the first status reply already triggers a lookup.
    matcher.now = [] { return utc(2026, 12, 14, 23, 0); }; // a Monday night
    int changes = 0;
    connect(&matcher, &OnAirMatcher::changed, this, [&changes] { ++changes; });
    // Before the first status reply there is no frequency to look up, so the answer is empty.
    QVERIFY(matcher.here().empty());
    // 980.5 plus and minus 1.55 reaches from 978.95 to 982.05 kHz, which takes in 980 and 981 but
    // not 7300.
    r.bringUp(); // 980,50 kHz with 3100 Hz: 1.55 kHz either side
    QCOMPARE(changes, 1);
    QCOMPARE(matcher.khz(), std::optional<double>(980.5));
    QStringList names;
    for (const auto *e : matcher.here())
      names << Schedule::describe(*e);
    // Both are 0.5 kHz away with P 1, so neither distance nor P separates them; they are expected
    // in the order of the schedule.
    QCOMPARE(names, (QStringList{"Radio Nacht, Deutsch → Europa", "Nachbar, Englisch → Europa"}));
    QCOMPARE(Schedule::hours(*matcher.here().front()), QStringLiteral("2200-0200"));
    matcher.now = [] { return utc(2026, 12, 15, 12, 0); }; // Tuesday noon: Radio Nacht is off
    // Looks up again at the new time without waiting for another status reply.
    matcher.refresh();
    QCOMPARE(matcher.here().size(), size_t(1));
    // The argument is the receiver's bandwidth code, not a width: code 6 stands for 6000 Hz, and
    // half of that is 3 kHz.
    QCOMPARE(OnAirMatcher::toleranceKhz(6), 3.0);
    QCOMPARE(OnAirMatcher::toleranceKhz(0), 3.0); // no bandwidth known: 3 kHz
  }
};

// Runs the tests on a QCoreApplication, so no display is needed. The moc file is included after it
// because the Q_OBJECT class is defined in this source file and not in a header.
QTEST_GUILESS_MAIN(TestSchedule)
#include "tst_schedule.moc"
