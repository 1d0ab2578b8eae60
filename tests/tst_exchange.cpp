// Station lists in and out: the CSV and gqrx parsers and writers, gqrx's modes and widths
// against the receiver's, the old program's Access file read through libmdb (the public Jet
// test files) and moved aside, imports as one transaction, and the store's schema version.
#include "AccessReader.h"
#include "ModeMap.h"
#include "RecordSet.h"
#include "StationExchange.h"
#include "StationFormats.h"
#include "StationStore.h"

#include "JetStationSeed.h"
#include <QCryptographicHash>

#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

#include <sqlite3.h>

namespace {
// EKD_FIXTURES has to be a string literal macro, because it is joined to the file name at compile
// time. Neither of these two databases holds a station table, so reading them is expected to end
// in a refusal that names the tables found.
const QString Jet3 = QStringLiteral(EKD_FIXTURES "/jet3-nwind.mdb");
const QString Jet4 = QStringLiteral(EKD_FIXTURES "/jet4-datetest.mdb");

// A file that cannot be opened gives a marker instead of empty bytes, so a comparison tells a file
// that is gone from one that is merely empty.
QByteArray bytesOf(const QString &path) {
  QFile f(path);
  return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
}

// Another program's SQLite file: a table of its own, none of ours.
QByteArray foreignSqlite() {
  QTemporaryDir dir;
  const QString path = dir.filePath(QStringLiteral("other.db"));
  sqlite3 *db = nullptr;
  sqlite3_open(path.toUtf8().constData(), &db);
  sqlite3_exec(db, "CREATE TABLE foo (a, b); INSERT INTO foo VALUES (1, 2)", nullptr, nullptr,
               nullptr);
  // Closed before the bytes are read, so the table is completely in the file. The bytes are then
  // read into the return value before dir goes out of scope and deletes the file.
  sqlite3_close(db);
  return bytesOf(path);
}

// A failing QVERIFY in a helper returns from the helper alone: the test is marked as failed, but
// its slot runs on. The QFile is flushed and closed on return, so callers may read the file
// straight away.
void writeFile(const QString &path, const QByteArray &bytes) {
  QFile f(path);
  QVERIFY(f.open(QIODevice::WriteOnly));
  f.write(bytes);
}

// Gives each station as name|frequency|mode|bandwidth in list order, which lets whole lists be
// compared with one QCOMPARE. The frequency is the shown form with a decimal comma: 775 becomes
// "775,00", and a station without one leaves the place empty, as in "Radio X||2|5". The four texts
// go into one arg call, so a percent sign and digit in a name are not taken for a placeholder.
QStringList rowsOf(const std::vector<Station> &stations) {
  QStringList out;
  for (const Station &s : stations)
    out << QStringLiteral("%1|%2|%3|%4").arg(s.station, shownQrg(s), s.m, s.b);
  return out;
}

// Reads the list through a store of its own, so the comparison is against what is in the file and
// not what the test's store may hold in memory.
QStringList listIn(const QString &path) {
  StationStore store;
  store.open(path);
  return rowsOf(store.loadAll());
}

// The row number in the name makes each entry unique, so no row is dropped as a duplicate.
// Frequencies run from 100 to 29099 kHz, inside the accepted 14 kHz to 30 MHz, and then start
// again: row 29000 is back at 100 kHz under a new name. The number of rows is therefore the number
// of stations to expect.
void fillCsv(const QString &path, int rows) {
  QByteArray csv("Station;QRG;M;B\n");
  for (int i = 0; i < rows; ++i)
    csv += "Station " + QByteArray::number(i) + ";" + QByteArray::number(100 + i % 29000) +
           ",50;2;5\n";
  writeFile(path, csv);
}
} // namespace

// QtTest runs each private slot as a test. A slot ending in _data fills a table, and the slot of
// the same name runs once per row of it. Tests that write files do so in a QTemporaryDir of their
// own and so do not depend on each other's order. The helper command in AccessReader is shared
// between tests, so a test that changes it must put it back.
class TestExchange : public QObject {
  Q_OBJECT
private Q_SLOTS:
  // Access files are read by the program in its helper mode.
  void initTestCase() {
    // Has to happen before the first AccessReader::read. The same program and argument are set
    // again at the end of accessHelperEnds, so a change here belongs there too.
    AccessReader::setHelper(QStringLiteral(EKD500_PROGRAM), {QStringLiteral("--read-access")});
  }

  // Each row is one entry, and the two other columns choose between three outcomes: a filled row
  // means the entry is accepted, "range" means it is counted as out of range, and another reason
  // means it is listed as invalid with that text in its message.
  void csvEntries_data() {
    QTest::addColumn<QByteArray>("line");
    QTest::addColumn<QString>("row"); // empty: skipped
    QTest::addColumn<QString>("why"); // part of the reason, "range" for out of range
    QTest::newRow("decimal comma") << QByteArray("Radio A;775,00;2;5") << "Radio A|775,00|2|5"
                                   << "";
    QTest::newRow("decimal point") << QByteArray("Radio A;6195.5;2;6") << "Radio A|6195,50|2|6"
                                   << "";
    QTest::newRow("quoted, separator and quotes inside")
        << QByteArray("\"Radio; \"\"Eins\"\"\";594;2;5") << "Radio; \"Eins\"|594,00|2|5"
        << "";
    QTest::newRow("UTF-8 name") << QByteArray("Deutschlandfunk Köln;6190;2;5")
                                << "Deutschlandfunk Köln|6190,00|2|5"
                                << "";
    QTest::newRow("no frequency") << QByteArray("Radio X;;2;5") << "Radio X||2|5"
                                  << "";
    // Two fields are enough. Mode and bandwidth then stay empty and no default is put in their
    // place.
    QTest::newRow("mode and bandwidth left out") << QByteArray("Radio X;775") << "Radio X|775,00||"
                                                 << "";
    QTest::newRow("not a frequency") << QByteArray("Radio X;abc;2;5") << ""
                                     << "keine Frequenz";
    QTest::newRow("mode 9") << QByteArray("Radio X;775;9;5") << ""
                            << "1 bis 8";
    QTest::newRow("one field") << QByteArray("Radio X") << ""
                               << "1 Feld statt";
    QTest::newRow("neither name nor frequency") << QByteArray(";;;") << ""
                                                << "weder Name noch Frequenz";
    // The entry is the second line of the file, so this mark is not the one that may open a UTF-8
    // file. A name made of nothing but the mark counts as blank.
    QTest::newRow("a byte-order mark for a name") << QByteArray("\xEF\xBB\xBF;") << ""
                                                  << "weder Name noch Frequenz";
    // Quotes do not turn white space into content: a quoted tab is as blank as an empty field.
    QTest::newRow("a quoted blank for a frequency") << QByteArray(";\"\t\"") << ""
                                                    << "weder Name noch Frequenz";
    QTest::newRow("byte-order marks for a name") << QByteArray("\xEF\xBB\xBF\xEF\xBB\xBF;") << ""
                                                 << "weder Name noch Frequenz";
    // Inside a real name the mark is dropped and the rest kept, so the name compares equal to a
    // plain "Radio X".
    QTest::newRow("a stray mark in a name")
        << QByteArray("Radio\xEF\xBB\xBF X;775;2;5") << "Radio X|775,00|2|5"
        << "";
    QTest::newRow("five fields") << QByteArray("a;1;2;3;4") << ""
                                 << "Felder";
    QTest::newRow("quote left open") << QByteArray("\"Radio;775;2;5") << ""
                                     << "Anführungszeichen";
    // 12 kHz is a well-formed number that the receiver's range excludes, so this is counted in
    // outOfRange and does not become an invalid entry. The next row does the same at the upper end
    // with 88000 kHz, which is 88 MHz.
    QTest::newRow("below 14 kHz") << QByteArray("VLF;12;1;1") << ""
                                  << "range";
    QTest::newRow("above 30 MHz") << QByteArray("FM;88000;2;6") << ""
                                  << "range";
  }
  void csvEntries() {
    QFETCH(QByteArray, line);
    QFETCH(QString, row);
    QFETCH(QString, why);
    const ImportResult r = StationFormats::parseCsv("Station;QRG;M;B\r\n" + line + "\r\n");
    QVERIFY(r.ok());
    // An entry counts as read even when it is refused, so read is 1 for each row of the table.
    QCOMPARE(r.read, 1);
    QCOMPARE(rowsOf(r.stations), row.isEmpty() ? QStringList{} : QStringList{row});
    if (why == QLatin1String("range")) {
      QCOMPARE(r.outOfRange, 1);
    } else if (!why.isEmpty()) {
      // Exactly one reason per refused entry: a second report for the same line would fail here.
      QCOMPARE(r.invalid.size(), 1);
      QCOMPARE(r.invalid.first().line, 2);
      QVERIFY2(r.invalid.first().why.contains(why), qPrintable(r.invalid.first().why));
    }
  }

  // A file that is no station list as a whole: a message, and nothing to add.
  void malformedFiles_data() {
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("says");
    // 131 is odd, so i * 131 + 7 modulo 256 goes through all 256 byte values before it repeats: 7,
    // 138, 13 and so on. The 4096 bytes hold that cycle 16 times, zero bytes included, and are the
    // same on each run.
    QByteArray garbage(4096, '\0');
    for (int i = 0; i < garbage.size(); ++i)
      garbage[i] = char((i * 131 + 7) & 0xff);
    QTest::newRow("binary garbage") << garbage << "Binärdaten";
    // There is no line break in it at all, so the parser has to give up at its 64 KiB limit on a
    // line, and the message has to name that limit.
    QTest::newRow("a 100 MB line") << QByteArray(100 * 1024 * 1024, 'x') << "länger als 64 KiB";
    // The length is passed because the text contains zero bytes. Without it QByteArray would stop
    // at the first one and hold just "S".
    QTest::newRow("UTF-16 without its mark") << QByteArray("S\0t\0a\0;\0", 8) << "Binärdaten";
  }

  // The Access reading runs in a helper: its crash, its hang or an answer that does not read
  // is a refusal with a message here, never this process going down; a column of a kind the
  // old program never wrote (a date) is refused before any row is read.
  void accessHelperEnds_data() {
    // An empty helper means the real program is used; otherwise the text is run by the shell in
    // its place. The end column says how the helper process came out of it, not whether the file
    // was usable: a file refused for its contents still counts as Answered.
    QTest::addColumn<QString>("helper");
    QTest::addColumn<QString>("file");
    QTest::addColumn<int>("end");
    QTest::addColumn<QString>("says");
    const int answered = int(AccessReader::HelperEnd::Answered);
    // $$ is the shell's own process number, so the helper dies of a segmentation fault signal
    // without giving an answer.
    QTest::newRow("crashes") << "kill -SEGV $$"
                             << "jet4-datetest.mdb" << int(AccessReader::HelperEnd::Crashed)
                             << "lässt sich nicht lesen";
    // The sleep has to outlast the time limit of 1000 that the slot hands to setHelper.
    QTest::newRow("hangs") << "sleep 20"
                           << "jet4-datetest.mdb" << int(AccessReader::HelperEnd::TimedOut)
                           << "lässt sich nicht lesen";
    // The helper ends normally here, but its output is no answer the reader understands. That is
    // told apart from a crash.
    QTest::newRow("answers garbage")
        << "echo garbage"
        << "jet4-datetest.mdb" << int(AccessReader::HelperEnd::Garbled) << "lässt sich nicht lesen";
    QTest::newRow("a date where the station belongs")
        << ""
        << "jet4-stationtable.mdb" << answered
        << "ist ein Datum/Uhrzeit-Feld, keine Zahl und kein Text";
    QTest::newRow("no station table") << ""
                                      << "jet3-nwind.mdb" << answered << "Umsätze";
  }
  void accessHelperEnds() {
    QFETCH(QString, helper);
    QFETCH(QString, file);
    QFETCH(QString, says);
#ifndef Q_OS_UNIX
    // Just the rows with a shell command are skipped on other systems. The two that use the real
    // program run everywhere.
    if (!helper.isEmpty())
      QSKIP("the stand-in helpers are shell commands");
#endif
    if (!helper.isEmpty())
      AccessReader::setHelper(QStringLiteral("/bin/sh"), {QStringLiteral("-c"), helper}, 1000);
    AccessReader::HelperEnd end;
    const ImportResult r = AccessReader::read(QStringLiteral(EKD_FIXTURES "/") + file, &end);
    // Put back before the first check. A failing check leaves the slot at once, and the tests
    // after it would then go on reading Access files through the shell command.
    AccessReader::setHelper(QStringLiteral(EKD500_PROGRAM), {QStringLiteral("--read-access")});
    // QTEST compares with the "end" column of the current row, which is why that column is not
    // fetched above.
    QTEST(int(end), "end");
    QVERIFY(!r.ok());
    QVERIFY2(r.error.contains(says), qPrintable(r.error));
    QVERIFY(r.stations.empty());
  }

  // Rows of an Access station table come through the helper; a mode or bandwidth that is no
  // digit 1 to 8 is skipped with its row named, not taken into the list.
  void accessRowsThroughTheHelper() {
    QFile f(QStringLiteral(EKD_FIXTURES "/jet4-stationtable.mdb"));
    QVERIFY(f.open(QIODevice::ReadOnly));
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("old.mdb"));
    QFile out(path);
    QVERIFY(out.open(QIODevice::WriteOnly));
    // The fixture as it stands is refused for its date column, as accessHelperEnds shows. What is
    // read here is the changed copy that jetStationSeed makes from its bytes; the fixture itself
    // is opened for reading and stays as it is.
    out.write(jetStationSeed(f.readAll()));
    // The helper is another process and opens the file by its path, so everything has to be
    // written out before the read starts.
    out.close();
    AccessReader::HelperEnd end;
    const ImportResult r = AccessReader::read(path, &end);
    QCOMPARE(int(end), int(AccessReader::HelperEnd::Answered));
    QVERIFY2(r.ok(), qPrintable(r.error));
    QCOMPARE(r.read, qsizetype(23));
    // Each of the 23 rows must turn up either as a station or as an invalid entry, so a row
    // dropped without a word fails here.
    QCOMPARE(r.stations.size() + size_t(r.invalid.size()), size_t(23));
    QVERIFY(!r.invalid.isEmpty());
    QVERIFY2(r.invalid.first().why.contains(QStringLiteral("keine Ziffern 1 bis 8")),
             qPrintable(r.invalid.first().why));
    // Empty is allowed, as a station may have no mode or bandwidth. More than one character would
    // mean that something other than a digit got through.
    for (const Station &s : r.stations)
      QVERIFY(s.b.size() <= 1 && s.m.size() <= 1);
  }

  // Lines were there and none was a station: an error, not "0 added".
  void nothingReadIsAFailure() {
    // Both entries fail on the frequency, "x" and "abc". The header is not counted, hence "2
    // Einträge", but it does take up a line, hence "Zeile 2" for the first of them.
    const ImportResult r = StationFormats::parse("Station;QRG;M;B\nnope;x;2;5\nbad;abc;2;5\n",
                                                 StationFormats::Format::Csv);
    QVERIFY(!r.ok());
    QVERIFY2(r.error.contains(QStringLiteral("Keiner der 2 Einträge")), qPrintable(r.error));
    QVERIFY2(r.error.contains(QLatin1String("Zeile 2")), qPrintable(r.error));
    // A header alone holds no entries, so nothing was refused and the empty result is not an
    // error.
    QVERIFY(StationFormats::parse("Station;QRG;M;B\n", StationFormats::Format::Csv).ok());
  }

  // The text forms lists come in: line ends of every kind, UTF-16 with its mark, UTF-8 with
  // and without one. Each gives the same two stations.
  void textForms_data() {
    QTest::addColumn<QByteArray>("bytes");
    const QString text = QStringLiteral("Station;QRG;M;B\nRadio Köln;6005,00;2;6\nBBC;9410;2;6\n");
    QByteArray cr = text.toUtf8(), crlf = text.toUtf8();
    cr.replace('\n', '\r');
    crlf.replace("\n", "\r\n");
    // Puts the byte-order mark first and then the two bytes of each UTF-16 unit in the order asked
    // for. For S (0x0053) that is 53 00 with the little end first and 00 53 otherwise; ö (0x00F6)
    // gives F6 00 or 00 F6.
    auto utf16 = [&text](bool little) {
      QByteArray b = little ? QByteArray("\xFF\xFE") : QByteArray("\xFE\xFF");
      for (const QChar c : text) {
        const char lo = char(c.unicode() & 0xff), hi = char(c.unicode() >> 8);
        b.append(little ? lo : hi).append(little ? hi : lo);
      }
      return b;
    };
    QTest::newRow("LF") << text.toUtf8();
    QTest::newRow("CRLF") << crlf;
    QTest::newRow("CR alone") << cr;
    QTest::newRow("UTF-8 with its mark") << QByteArray("\xEF\xBB\xBF") + text.toUtf8();
    QTest::newRow("UTF-16 little end first") << utf16(true);
    QTest::newRow("UTF-16 big end first") << utf16(false);
    // What spreadsheets in English locales write: commas, a decimal point.
    QTest::newRow("comma-separated")
        << QByteArray("Station,QRG,M,B\n\"Radio K\xc3\xb6ln\",6005.00,2,6\nBBC,9410,2,6\n");
    // Most old lists: the Windows code page (0xF6 is ö there).
    QTest::newRow("Windows-1252") << QByteArray("Station;QRG;M;B\nRadio K\xf6ln;6005,00;2;6\n"
                                                "BBC;9410;2;6\n");
  }
  // The two stations are checked where the forms can go wrong: the ö in the first name depends on
  // the encoding being recognised, and the frequency of the second on the lines and separators
  // being split properly.
  void textForms() {
    QFETCH(QByteArray, bytes);
    const ImportResult r = StationFormats::parse(bytes, StationFormats::Format::Csv);
    QVERIFY2(r.ok(), qPrintable(r.error));
    QCOMPARE(r.stations.size(), size_t(2));
    QCOMPARE(r.stations[0].station, QStringLiteral("Radio Köln"));
    QCOMPARE(*r.stations[1].qrg, 9410.0);
    // The note must mention Windows-1252 for that one row and for none of the others. The check
    // goes by the row's name, so renaming the row means changing it here as well.
    QCOMPARE(r.note.contains(QLatin1String("Windows-1252")),
             QByteArray(QTest::currentDataTag()) == "Windows-1252");
  }
  // Both formats must refuse the same bytes with the same message, whichever one the caller asks
  // for.
  void malformedFiles() {
    QFETCH(QByteArray, bytes);
    QFETCH(QString, says);
    for (const auto format : {StationFormats::Format::Csv, StationFormats::Format::Gqrx}) {
      const ImportResult r = StationFormats::parse(bytes, format);
      QVERIFY(!r.ok());
      QVERIFY2(r.error.contains(says), qPrintable(r.error));
      QVERIFY(r.stations.empty());
    }
  }

  void gqrxBookmarks() {
    const QByteArray file =
        "# Tag name          ;  color\n"
        "Untagged            ; #c0c0c0\n"
        "Broadcast           ; #ff0000\n"
        "\n"
        "# Frequency ; Name                     ; Modulation          ;  "
        "Bandwidth; Tags\n"
        "     6055000 ; Radio Slovakia           ; AM                  ;      "
        "10000; Broadcast\n"
        "     7074000 ; FT8 40m                  ; USB                 ;       "
        "2800; Untagged\n"
        "     3573000 ; FT8 80m                  ; LSB                 ;       "
        "2800; Untagged\n"
        "    14070000 ; PSK                      ; CW-U                ;        "
        "500; Untagged\n"
        "   100300000 ; FM Berlin                ; WFM (stereo)        ;     "
        "160000; Broadcast\n"
        "     4000000 ; Weird                    ; DRM                 ;      "
        "10000; Untagged\n"
        "       nonsense line\n";
    // The format has to be recognised from the content, before parsing. The tag list at the top of
    // the file also has its columns split by semicolons.
    QCOMPARE(StationFormats::sniff(file), StationFormats::Format::Gqrx);
    const ImportResult r = StationFormats::parseGqrx(file);
    QVERIFY(r.ok());
    // Six bookmarks and the nonsense line make 7; the tag list, the blank line and the lines
    // starting with # are not counted. The checks below account for all of them: 4 accepted, 1 out
    // of range, 2 invalid.
    QCOMPARE(r.read, 7);
    // gqrx gives frequencies in Hz and the list shows kHz, so 6055000 becomes 6055,00.
    QCOMPARE(rowsOf(r.stations), (QStringList{"Radio Slovakia|6055,00|2|6", "FT8 40m|7074,00|4|7",
                                              "FT8 80m|3573,00|4|8", "PSK|14070,00|1|2"}));
    // FM Berlin at 100.3 MHz is reported for its frequency and not for its modulation.
    QCOMPARE(r.outOfRange, 1);
    QCOMPARE(r.invalid.size(), 2);
    QCOMPARE(r.invalid.at(0).line, 11);
    QVERIFY(r.invalid.at(0).why.contains(QLatin1String("DRM")));
  }

  // Width is in Hz; mode and bandwidth are the receiver's digits, with 0 and 0 for a modulation it
  // cannot receive. AM at 5000 Hz lies 1000 from the 6000 Hz filter (6) and 1900 from the 3100 Hz
  // one (5), so 6 is expected. A width of 10000, or none at all, gives 6 too.
  void modeMap_data() {
    QTest::addColumn<QString>("modulation");
    QTest::addColumn<int>("width");
    QTest::addColumn<int>("mode");
    QTest::addColumn<int>("bandwidth");
    QTest::newRow("AM 10 kHz") << "AM" << 10000 << 2 << 6;
    QTest::newRow("AM 3 kHz") << "AM" << 3000 << 2 << 5;
    QTest::newRow("AM-Sync 5 kHz") << "AM-Sync" << 5000 << 2 << 6;
    // Both sidebands are mode 4 on the receiver. The choice between upper and lower is made by the
    // bandwidth digit, 7 or 8.
    QTest::newRow("USB") << "USB" << 2800 << 4 << 7;
    QTest::newRow("LSB") << "LSB" << 2400 << 4 << 8;
    QTest::newRow("CW-U 500 Hz") << "CW-U" << 500 << 1 << 2;
    QTest::newRow("CW-L 200 Hz") << "CW-L" << 200 << 1 << 1;
    QTest::newRow("CW 1 kHz") << "CW-U" << 1000 << 1 << 3;
    QTest::newRow("Narrow FM") << "Narrow FM" << 10000 << 7 << 6;
    QTest::newRow("no width") << "AM" << 0 << 2 << 6;
    QTest::newRow("unknown") << "DRM" << 10000 << 0 << 0;
  }
  void modeMap() {
    QFETCH(QString, modulation);
    QFETCH(int, width);
    const auto s = ModeMap::fromGqrx(modulation, width);
    QTEST(s.mode, "mode");
    QTEST(s.bandwidth, "bandwidth");
    if (s.mode != 0) {
      // What is written back maps to the same setting again.
      const auto again = ModeMap::fromGqrx(ModeMap::gqrxModulation(s.mode, s.bandwidth),
                                           ModeMap::widthHz(s.bandwidth));
      // AM at 10000 Hz becomes 2/6, is written with the width of filter 6, and must be read as 2/6
      // again. Otherwise a station could drift a little further with each pass through gqrx.
      QCOMPARE(again.mode, s.mode);
      QCOMPARE(again.bandwidth, s.bandwidth);
    }
  }

  // Every one of the receiver's 64 settings comes back from a gqrx export as it went out (R3
  // 3000+ once came back A3 3100, and the original then looked new); a bookmark changed in gqrx
  // is read as gqrx now has it; a station without a mode and filter the receiver knows is said
  // to change.
  void everySettingThroughGqrx() {
    // Name and frequency both carry the setting: mode 3 with bandwidth 7 is S37 at 5037 kHz. A
    // mix-up therefore shows in the failure text, and no two stations are alike.
    std::vector<Station> all;
    for (int m = 1; m <= 8; ++m)
      for (int b = 1; b <= 8; ++b)
        all.push_back({0,
                       QStringLiteral("S%1%2").arg(m).arg(b),
                       5000.0 + m * 10 + b,
                       QString::number(m),
                       QString::number(b),
                       {}});
    QStringList changed;
    // changed receives the stations that would not come back as they went out. For the receiver's
    // own settings it has to stay empty.
    const QByteArray file = StationFormats::writeGqrx(all, nullptr, &changed);
    QVERIFY2(changed.isEmpty(), qPrintable(changed.join(QLatin1Char('|'))));
    const ImportResult back = StationFormats::parse(file, StationFormats::Format::Gqrx);
    QVERIFY(back.invalid.isEmpty());
    QCOMPARE(rowsOf(back.stations), rowsOf(all));

    // In gqrx the R3 3000+ bookmark became LSB, the A3 one got 6 kHz: gqrx's word is taken.
    QByteArray edited = file;
    const QList<QByteArray> lines = edited.split('\n');
    QByteArray out;
    for (QByteArray line : lines) {
      // The space after the name ties the match to the padded name column. If the text to be
      // replaced were not in the line, it would stay as exported and the comparison below would
      // fail.
      if (line.contains("S37 "))
        line.replace("USB", "LSB");
      // The new width is as long as the old one, so the columns stay aligned. The leading blanks
      // keep the match to the padded width column.
      if (line.contains("S25 "))
        line.replace("      3100", "      6000");
      out += line + '\n';
    }
    const ImportResult read = StationFormats::parse(out, StationFormats::Format::Gqrx);
    // The digits expected are those that gqrx's own values stand for: LSB gives 4/8 and AM at 6000
    // Hz gives 2/6, in place of the 3/7 and 2/5 the stations were exported with.
    for (const Station &st : read.stations) {
      if (st.station == QLatin1String("S37"))
        QCOMPARE(st.m + QLatin1Char('/') + st.b, QStringLiteral("4/8"));
      if (st.station == QLatin1String("S25"))
        QCOMPARE(st.m + QLatin1Char('/') + st.b, QStringLiteral("2/6"));
    }
    // Every tag the bookmarks name is declared in the file's tag list.
    QVERIFY(QRegularExpression(QStringLiteral("\\nEKD 500 R3 3000\\+ +; #c0c0c0\\n"))
                .match(QString::fromUtf8(file))
                .hasMatch());

    const std::vector<Station> odd = {
        {0, QStringLiteral("Ohne"), 6005.0, QString(), QString(), {}},
        {0, QStringLiteral("Gut"), 6010.0, QStringLiteral("3"), QStringLiteral("7"), {}}};
    // Emptied first, so that the count below belongs to this export alone. Of the two stations
    // just the one without mode and bandwidth may be reported.
    changed.clear();
    StationFormats::writeGqrx(odd, nullptr, &changed);
    QCOMPARE(changed.size(), 1);
    QVERIFY2(changed.front().startsWith(QStringLiteral("Ohne (6005,00 kHz")),
             qPrintable(changed.front()));
    // Both stations are written, 2 of 2, so the sentence is about a setting that will come back
    // different and not about a station left out.
    const QString said = StationExchange::exportSummary(QStringLiteral("b.csv"), 2, 2, changed);
    QVERIFY2(
        said.contains(QStringLiteral("1 Station ohne Betriebsart und Bandbreite des Empfängers "
                                     "kommt als AM 6000 Hz zurück: Ohne")),
        qPrintable(said));
  }

  // Both formats round-trip through a real store: import, export, the same entries again.
  void roundTrips() {
    // A new directory per format gives the second pass an empty list. With the first pass's list
    // still there, the same entries would be skipped as duplicates and the count of 4 would not
    // hold.
    for (const auto format : {StationFormats::Format::Csv, StationFormats::Format::Gqrx}) {
      QTemporaryDir dir;
      const QString list = dir.filePath(QStringLiteral("ekd500.mdb"));
      // The values are picked to strain the formats: the separator and quotes in a name, a letter
      // outside ASCII, and fractions of a kHz, 3573.25 being 3573250 Hz in gqrx.
      const std::vector<Station> start = {
          {0,
           QStringLiteral("Radio; Eins \"1\""),
           594.0,
           QStringLiteral("2"),
           QStringLiteral("5"),
           {}},
          {0, QStringLiteral("FT8"), 7074.0, QStringLiteral("4"), QStringLiteral("7"), {}},
          {0, QStringLiteral("Zoë"), 3573.25, QStringLiteral("4"), QStringLiteral("8"), {}},
          {0, QStringLiteral("CW"), 10100.5, QStringLiteral("1"), QStringLiteral("2"), {}}};
      const QString first = dir.filePath(QStringLiteral("first.txt"));
      // exportFile returns the error text, so an empty string means success.
      QCOMPARE(StationExchange::exportFile(first, start, format), QString());
      StationStore store;
      store.open(list);
      const auto in = StationExchange::importFile(store, first);
      QVERIFY2(in.ok(), qPrintable(in.summary()));
      QCOMPARE(in.added.added, 4);
      RecordSet rs(&store);
      rs.load();
      const QString second = dir.filePath(QStringLiteral("second.txt"));
      QCOMPARE(StationExchange::exportFile(second, rs.stations(), format), QString());
      // Comparing the bytes of the two exports catches any loss on the way through the store,
      // including a change of order.
      QCOMPARE(bytesOf(second), bytesOf(first));
      QStringList expected = rowsOf(start);
      // The writer puts a comma where the name has a semicolon, as that would otherwise end the
      // column. This happens in the first export already, so both exports still agree byte for
      // byte, but the name in the store is no longer the one in start.
      if (format == StationFormats::Format::Gqrx)
        expected[0].replace(QLatin1Char(';'), QLatin1Char(',')); // gqrx has no quoting
      QCOMPARE(rowsOf(rs.stations()), expected);
    }
  }

  void jetFilesAreRead_data() {
    QTest::addColumn<QString>("file");
    QTest::addColumn<QString>("table");
    QTest::newRow("Jet 3, cp1252 table name") << Jet3 << "Umsätze";
    QTest::newRow("Jet 4") << Jet4 << "DateTest";
  }
  void jetFilesAreRead() {
    QFETCH(QString, file);
    QFETCH(QString, table);
    QVERIFY(AccessReader::isAccessFile(file));
    QString error;
    const QStringList tables = AccessReader::tables(file, &error);
    QVERIFY2(error.isEmpty(), qPrintable(error));
    QVERIFY2(tables.contains(table), qPrintable(tables.join(u',')));
    const ImportResult r = AccessReader::read(file);
    QVERIFY(!r.ok());
    // The refusal has to name a table that was found, so that the user can see which database was
    // opened.
    QVERIFY2(r.error.contains(QLatin1String("keine Stationstabelle")) && r.error.contains(table),
             qPrintable(r.error));
  }

  // The four fields are name, frequency, mode and bandwidth as text. The frequency may have a
  // decimal point or comma, and 6190.000000 is shown as 6190,00.
  void accessRowsMap_data() {
    QTest::addColumn<QStringList>("fields");
    QTest::addColumn<QString>("row");
    QTest::newRow("whole kHz") << QStringList{"Radio Bremen", "936", "2", "5"}
                               << "Radio Bremen|936,00|2|5";
    QTest::newRow("libmdb's decimal point")
        << QStringList{"DLF", "6190.000000", "2", "6"} << "DLF|6190,00|2|6";
    QTest::newRow("decimal comma") << QStringList{"DLF", "6190,5", "2", "6"} << "DLF|6190,50|2|6";
    QTest::newRow("empty") << QStringList{"", "", "", ""} << "|||";
    // Unlike the CSV parser, which refuses an entry whose frequency is "abc", this mapping keeps
    // the text as it was, so a record from the old list is not lost.
    QTest::newRow("text kept") << QStringList{"Odd", "abc", "2", "5"} << "Odd|abc|2|5";
    QTest::newRow("cp1252 name, already UTF-8")
        << QStringList{"Zoë €", "9410", "4", "7"} << "Zoë €|9410,00|4|7";
  }
  void accessRowsMap() {
    QFETCH(QStringList, fields);
    const Station s = AccessReader::mapRow(fields[0], fields[1], fields[2], fields[3]);
    QTEST(rowsOf({s}).first(), "row");
  }

  // The old program's list moves aside: the Access file kept byte for byte under a new name,
  // a new station list with every record (duplicates too) in its place.
  void accessFileMovesAside() {
    QTemporaryDir dir;
    const QString list = dir.filePath(QStringLiteral("ekd500.mdb"));
    QVERIFY(QFile::copy(Jet4, list));
    const QByteArray original = bytesOf(list);
    // The records are handed over ready made, as the Jet 4 file has no station table to take them
    // from. The overload without this argument, used in accessFileWithoutTheTable, reads the file
    // itself.
    ImportResult old;
    // The first and third records are equal on purpose. An import would skip the second of them as
    // a duplicate, but moving the old list has to keep it.
    for (const QStringList &f :
         {QStringList{"Radio Bremen", "936", "2", "5"}, QStringList{"Zoë", "9410.5", "4", "7"},
          QStringList{"Radio Bremen", "936", "2", "5"}}) {
      old.stations.push_back(AccessReader::mapRow(f[0], f[1], f[2], f[3]));
      ++old.read;
    }
    QString keptAs;
    qsizetype copied = 0;
    QCOMPARE(StationExchange::moveAccessAside(list, old, &keptAs, &copied), QString());
    // The new name is made by adding -access before the suffix.
    QCOMPARE(keptAs, dir.filePath(QStringLiteral("ekd500-access.mdb")));
    QCOMPARE(copied, 3);
    QCOMPARE(bytesOf(keptAs), original);
    QCOMPARE(listIn(list), (QStringList{"Radio Bremen|936,00|2|5", "Zoë|9410,50|4|7",
                                        "Radio Bremen|936,00|2|5"}));
  }

  // An Access file without the station table: told what was found, nothing renamed or made.
  void accessFileWithoutTheTable() {
    QTemporaryDir dir;
    const QString list = dir.filePath(QStringLiteral("ekd500.mdb"));
    QVERIFY(QFile::copy(Jet3, list));
    // A copy can take over a read-only mode from the fixture. With write permission given, the
    // refusal comes from the absent table and not from a file that may not be changed.
    QFile::setPermissions(list, QFile::ReadOwner | QFile::WriteOwner);
    QString keptAs;
    qsizetype copied = 0;
    const QString error = StationExchange::moveAccessAside(list, &keptAs, &copied);
    QVERIFY2(error.contains(QLatin1String("Customers")), qPrintable(error));
    QCOMPARE(bytesOf(list), bytesOf(Jet3));
    // The directory listing shows that no renamed file, new list or lock file was left beside the
    // original.
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files), QStringList{"ekd500.mdb"});
  }

  // Files that cannot be imported leave the list as it was, with a message that says why.
  // One of a thing is said in the singular.
  void summaryCounts_data() {
    QTest::addColumn<int>("read");
    QTest::addColumn<QString>("says");
    QTest::newRow("one") << 1 << "1 Eintrag gelesen";
    QTest::newRow("two") << 2 << "2 Einträge gelesen";
  }
  void summaryCounts() {
    QFETCH(int, read);
    QFETCH(QString, says);
    // The outcome is filled in by hand with nothing but the count, as no import is needed to test
    // the wording.
    StationExchange::Outcome o;
    o.parsed.read = read;
    QVERIFY2(o.summary().startsWith(says), qPrintable(o.summary()));
  }

  // Another list of this program (a friend's, a backup) is read, and left exactly as it was.
  void anotherStationFileIsImported() {
    QTemporaryDir dir;
    const QString theirs = dir.filePath(QStringLiteral("friend.mdb"));
    {
      // The inner block ends the other store before the bytes are taken, so the file is closed and
      // complete when it is compared later.
      StationStore other;
      other.open(theirs);
      const std::vector<Station> two = {
          {0, QStringLiteral("Radio Nacht"), 980.0, QStringLiteral("2"), QStringLiteral("5"), {}},
          {0, QStringLiteral("Nachbar"), 981.0, QStringLiteral("2"), QStringLiteral("6"), {}}};
      QCOMPARE(other.addAll(two).added, 2);
    }
    const QByteArray before = bytesOf(theirs);
    StationStore mine;
    mine.open(dir.filePath(QStringLiteral("ekd500.mdb")));
    const auto outcome = StationExchange::importFile(mine, theirs);
    QVERIFY2(outcome.ok(), qPrintable(outcome.summary()));
    QCOMPARE(outcome.added.added, 2);
    QCOMPARE(mine.loadAll().size(), size_t(2));
    QCOMPARE(bytesOf(theirs), before);
    // The lock file's name is the list's name with .lock added. None may remain beside a list that
    // was merely read.
    QVERIFY(!QFileInfo::exists(theirs + QStringLiteral(".lock")));
  }

  void badImportsChangeNothing_data() {
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("says");
    // 3000 bytes is less than one 4096-byte page of a Jet 4 file. The start is still there, so the
    // message must speak of Access and not of binary data in a text file.
    QTest::newRow("truncated Access file") << bytesOf(Jet4).left(3000) << "Access";
    QTest::newRow("Access file without the table") << bytesOf(Jet3) << "keine Stationstabelle";
    QTest::newRow("binary") << QByteArray("\x01\x02\x00\x03", 4) << "Binärdaten";
    // The message names the file, so in.dat here must match the name under which the slot writes
    // the bytes.
    QTest::newRow("another program's SQLite file")
        << foreignSqlite() << "in.dat ist keine Stationsliste von ekd500";
    // The schedule is split by semicolons just like a station list, so it could pass for one with
    // odd columns. It has to be recognised and the user sent to the command that loads schedules.
    QTest::newRow("a broadcast schedule")
        << QByteArray("kHz:75;Time(UTC):93;Days:59;ITU:49;Station:201;Lng:49;Target:62;"
                      "Remarks:135;P:35;Start:60;Stop:60;\n"
                      "  6005;0000-0100;;D;Radio Nacht;G;EU;;1;;\n")
        << "ist ein Sendeplan (EiBi), keine Stationsliste. Sendepläne lädt „Sendeplan laden …“";
  }
  void badImportsChangeNothing() {
    QFETCH(QByteArray, bytes);
    QFETCH(QString, says);
    QTemporaryDir dir;
    const QString list = dir.filePath(QStringLiteral("ekd500.mdb"));
    const QString file = dir.filePath(QStringLiteral("in.dat"));
    writeFile(file, bytes);
    StationStore store;
    store.open(list);
    // The list starts with one station, so that "unchanged" is tested against real content and not
    // against an empty list.
    std::vector<Station> one = {
        {0, QStringLiteral("Mine"), 775.0, QStringLiteral("2"), QStringLiteral("5"), {}}};
    QCOMPARE(store.addAll(one).added, 1);
    const QByteArray before = bytesOf(list);
    const auto outcome = StationExchange::importFile(store, file);
    QVERIFY(!outcome.ok());
    QVERIFY2(outcome.summary().contains(says), qPrintable(outcome.summary()));
    // Never a copy made to read it, nor advice meant for one's own list.
    QVERIFY2(!outcome.summary().contains(QStringLiteral("import.mdb")) &&
                 !outcome.summary().contains(QStringLiteral("umbenennen")),
             qPrintable(outcome.summary()));
    // Comparing bytes is stricter than comparing stations: even a write that leaves the same
    // entries would show.
    QCOMPARE(bytesOf(list), before);
  }

  // What an import says names the lines worth a look; a header row is no refused entry.
  void importSummaryNamesTheLines_data() {
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<int>("added");
    QTest::addColumn<QString>("says");  // part of the summary
    QTest::addColumn<QString>("never"); // not in it
    // The words differ from the usual Station and QRG, yet the line must be taken as a header: 1
    // entry read, none invalid.
    QTest::newRow("a header in other words") << QByteArray("Name;Frequenz;M;B\nRadio A;775;2;5\n")
                                             << 1 << "1 Eintrag gelesen, 1 hinzugefügt"
                                             << "ungültig";
    QTest::newRow("no header: the first line is a station")
        << QByteArray("Radio A;775;2;5\nRadio B;981;2;5\n") << 2 << "2 Einträge gelesen"
        << "ungültig";
    QTest::newRow("a station without a frequency")
        << QByteArray("Station;QRG;M;B\nRadio A;775;2;5\nNoFreq;;2;6\n") << 2
        << "1 ohne Frequenz übernommen (Zeile 3)"
        << "ungültig";
    QTest::newRow("out of range, by line")
        << QByteArray("Station;QRG;M;B\nFM;88000;2;6\nRadio A;775;2;5\nVLF;12;1;1\n") << 1
        << "2 außerhalb 14 kHz bis 30 MHz (Zeilen 2, 4)"
        << "ohne Frequenz";
  }
  void importSummaryNamesTheLines() {
    QFETCH(QByteArray, bytes);
    QFETCH(int, added);
    QFETCH(QString, says);
    QFETCH(QString, never);
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("in.csv"));
    writeFile(file, bytes);
    StationStore store;
    store.open(dir.filePath(QStringLiteral("ekd500.mdb")));
    const auto outcome = StationExchange::importFile(store, file);
    QVERIFY2(outcome.ok(), qPrintable(outcome.summary()));
    QCOMPARE(outcome.added.added, added);
    QVERIFY2(outcome.summary().contains(says), qPrintable(outcome.summary()));
    QVERIFY2(!outcome.summary().contains(never), qPrintable(outcome.summary()));
  }

  // An export to gqrx leaves out a station without a frequency, and says so.
  void exportSaysWhatItLeftOut() {
    QTemporaryDir dir;
    const std::vector<Station> stations = {
        {0, QStringLiteral("Radio A"), 775.0, QStringLiteral("2"), QStringLiteral("5"), {}},
        {0, QStringLiteral("NoFreq"), std::nullopt, QStringLiteral("2"), QStringLiteral("6"), {}}};
    const QString path = dir.filePath(QStringLiteral("bookmarks.csv"));
    qsizetype written = 0;
    QVERIFY(StationExchange::exportFile(path, stations, StationFormats::Format::Gqrx, &written)
                .isEmpty());
    QCOMPARE(written, 1);
    // The number left out is the difference between the stations given and those written, here 2 -
    // 1 = 1. With 2 of 2 the sentence must not appear.
    const QString said = StationExchange::exportSummary(path, 2, written);
    QVERIFY2(said.contains(QStringLiteral("1 ohne Frequenz nicht geschrieben")), qPrintable(said));
    QVERIFY(!StationExchange::exportSummary(path, 2, 2).contains(QStringLiteral("ohne")));
  }

  // An import is one transaction: cancelled halfway, the list is as it was.
  void cancelLeavesTheListAsItWas() {
    QTemporaryDir dir;
    const QString list = dir.filePath(QStringLiteral("ekd500.mdb"));
    const QString csv = dir.filePath(QStringLiteral("big.csv"));
    fillCsv(csv, 10000);
    StationStore store;
    store.open(list);
    int calls = 0;
    const auto outcome =
        StationExchange::importFile(store, csv, [&calls](qsizetype done, qsizetype total) {
          Q_UNUSED(total);
          // Returning false cancels. The first two calls go on, and so does any call that reports
          // nothing done yet, so the import is stopped after some records have gone in and there
          // is something to undo.
          return ++calls < 3 || done == 0;
        });
    QVERIFY(outcome.added.cancelled());
    QVERIFY(outcome.summary().contains(QLatin1String("abgebrochen")));
    QCOMPARE(listIn(list).size(), 0);
    // The same store is used again after the cancelled import, which shows that it is left in a
    // usable state and that none of the 10000 records stayed behind as a duplicate.
    const auto again = StationExchange::importFile(store, csv);
    QCOMPARE(again.added.added, 10000);
    // The third run finds every entry in the list already. That is a count of duplicates, not an
    // error.
    const auto twice = StationExchange::importFile(store, csv);
    QCOMPARE(twice.added.added, 0);
    QCOMPARE(twice.added.duplicates, 10000);
  }

#ifdef Q_OS_UNIX
  // Killed in the middle of an import, the list has all of it or none of it.
  void killedImportIsAllOrNothing() {
    QTemporaryDir dir;
    const QString csv = dir.filePath(QStringLiteral("big.csv"));
    // Far more rows than in the cancel test, to keep the import running long enough to be killed
    // on the way.
    fillCsv(csv, 300000);
    QProcess p;
    p.setWorkingDirectory(dir.path());
    p.start(QStringLiteral(EKD500_PROGRAM), {QStringLiteral("import"), csv});
    // SQLite keeps this rollback journal beside the database while a write transaction is open, so
    // its appearance means that the import has begun to change the list.
    const QString journal = dir.filePath(QStringLiteral("ekd500.mdb-journal"));
    // The wait also ends when the program has finished, so a fast machine on which the journal was
    // never seen does not run into the time limit. All 300000 records are then expected.
    QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(journal) || p.state() == QProcess::NotRunning, 20000);
    p.kill();
    p.waitForFinished();
    // Opening the list is part of what is tested: SQLite finds the journal left by the killed
    // process and rolls the unfinished transaction back before anything is read.
    const int n = int(listIn(dir.filePath(QStringLiteral("ekd500.mdb"))).size());
    QVERIFY2(n == 0 || n == 300000, qPrintable(QString::number(n)));
  }
#endif

  // A refused import from the command line leaves no new, empty list behind; a list that was
  // there stays.
  void refusedImportLeavesNoList() {
    QTemporaryDir dir;
    const QString bad = dir.filePath(QStringLiteral("bad.bin"));
    QFile f(bad);
    QVERIFY(f.open(QIODevice::WriteOnly));
    // The length is given because the data starts with a zero byte, at which a QByteArray made
    // from the text alone would end.
    f.write(QByteArray("\x00\x01\x02binary\x00", 10));
    f.close();
    QProcess p;
    // The program makes ekd500.mdb in its working directory, so this keeps the test away from a
    // real list. The setting stays with p for the two later starts.
    p.setWorkingDirectory(dir.path());
    p.start(QStringLiteral(EKD500_PROGRAM), {QStringLiteral("import"), bad});
    QVERIFY(p.waitForFinished(20000));
    QVERIFY(p.exitCode() != 0);
    QVERIFY(!QFile::exists(dir.filePath(QStringLiteral("ekd500.mdb"))));
    QVERIFY(!QFile::exists(dir.filePath(QStringLiteral("ekd500.mdb.lock"))));
    const QString good = dir.filePath(QStringLiteral("good.csv"));
    QFile g(good);
    QVERIFY(g.open(QIODevice::WriteOnly));
    g.write("Station;QRG;M;B\nRadio Y;980,00;2;6\n");
    g.close();
    p.start(QStringLiteral(EKD500_PROGRAM), {QStringLiteral("import"), good});
    QVERIFY(p.waitForFinished(20000));
    QCOMPARE(p.exitCode(), 0);
    // The same bad file again, now with a list holding one station. The clean-up after a refusal
    // may remove a list that the import itself created, but not this one.
    p.start(QStringLiteral(EKD500_PROGRAM), {QStringLiteral("import"), bad});
    QVERIFY(p.waitForFinished(20000));
    QCOMPARE(listIn(dir.filePath(QStringLiteral("ekd500.mdb"))).size(), 1); // kept
  }

  // The schema version: an old file is brought up to date, a newer one is left alone.
  void schemaVersion() {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("ekd500.mdb"));
    sqlite3 *db = nullptr;
    sqlite3_open(QFile::encodeName(path).constData(), &db);
    // Made with plain SQL, so no schema version is set and SQLite reports its default of 0, which
    // is what marks the file as an old one.
    sqlite3_exec(db,
                 "CREATE TABLE ekd500tab (Station TEXT, QRG REAL, M TEXT, B TEXT);"
                 "INSERT INTO ekd500tab VALUES ('Old', 775, '2', '5')",
                 nullptr, nullptr, nullptr);
    sqlite3_close(db);
    {
      StationStore store;
      // Opening is what brings the file up to date; no separate call is needed. The block then
      // ends the store before the file is opened again below.
      QCOMPARE(store.open(path), StationStore::State::ReadWrite);
      QCOMPARE(store.schemaVersion(), StationFile::currentSchema());
    }
    QCOMPARE(listIn(path), QStringList{"Old|775,00|2|5"});
    {
      StationStore fresh;
      fresh.open(dir.filePath(QStringLiteral("new.mdb")));
      QCOMPARE(fresh.schemaVersion(), StationFile::currentSchema());
    }
    sqlite3_open(QFile::encodeName(path).constData(), &db);
    // Sets a version far above the current schema, as a later program might leave it. The bytes
    // are taken after the close, so this change is already in them.
    sqlite3_exec(db, "PRAGMA user_version=99", nullptr, nullptr, nullptr);
    sqlite3_close(db);
    const QByteArray before = bytesOf(path);
    StationStore newer;
    // The newer file is still opened and its station can be read, but not written. The final
    // comparison makes sure that opening did not set the version back or touch the file in any
    // other way.
    QCOMPARE(newer.open(path), StationStore::State::ReadOnly);
    QVERIFY2(newer.problem().contains(QLatin1String("neueren")), qPrintable(newer.problem()));
    QCOMPARE(newer.loadAll().size(), size_t(1));
    QCOMPARE(bytesOf(path), before);
  }
};

// The guiless main creates a QCoreApplication, so the tests run without a display. The moc include
// below is needed because the class with Q_OBJECT is declared in a .cpp file.
QTEST_GUILESS_MAIN(TestExchange)
#include "tst_exchange.moc"
