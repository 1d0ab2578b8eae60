// The signal history: readings kept once for a day, one minimum and maximum per column (from
// the readings, or from whole-second summaries for wide columns, the same either way),
// frequency changes marked; the recorder fed by the receiver with no window at all; the
// reception log in the station file; the station scan. No widgets here.
#include "Adif.h"
#include "Language.h"
#include "LevelHistory.h"
#include "LevelRecorder.h"
#include "ReceiverRig.h"
#include "ReceptionLog.h"
#include "SimulatedPort.h"
#include "Sinpo.h"
#include "StationFile.h"
#include "StationScan.h"
#include "UnderWine.h"

#include <QRegularExpression>
#include <QSet>
#include <QTemporaryDir>
#include <QtTest>

#include <sqlite3.h>

// The receiver on a hand-driven port; bringUp() leaves it at 980,50 kHz, A3, 3100 Hz.
using Rig = ReceiverRig;

class TestHistory : public QObject {
  Q_OBJECT
private Q_SLOTS:
  void columnsAreMinAndMax() {
    LevelHistory h;
    // 10 s of readings every 100 ms: a ramp up in the first half, a plateau after.
    for (int i = 0; i < 100; ++i)
      h.add(1000000 + i * 100, i < 50 ? i : 70, i < 50 ? 0 : 70);
    const auto cols = h.columns(1000000, 1010000, 10); // one second a column
    QCOMPARE(cols.size(), size_t(10));
    QCOMPARE(cols[0].min, 0.f);
    QCOMPARE(cols[0].max, 9.f);
    QCOMPARE(cols[4].max, 49.f);
    QCOMPARE(cols[7].min, 70.f);
    QCOMPARE(cols[7].held, 70.f);
    const auto empty = h.columns(2000000, 2001000, 4);
    QVERIFY(std::all_of(empty.begin(), empty.end(), [](const auto &c) { return c.empty; }));
  }

  // Wide columns read the second summaries; the picture is the one the readings give.
  void summariesAgreeWithReadings() {
    LevelHistory h;
    quint32 noise = 7;
    for (int i = 0; i < 36000; ++i) { // 20 minutes at 30 ms
      noise = noise * 1103515245u + 12345u;
      h.add(5000000 + i * 33, double((noise >> 16) % 120), 0);
    }
    const qint64 from = 5000000, to = 5000000 + 36000 * 33;
    const auto wide = h.columns(from - (from % 1000), to - (to % 1000) + 1000, 100);
    // Recompute the wide columns from the raw readings by hand.
    const qint64 a = from - (from % 1000), b = to - (to % 1000) + 1000;
    std::vector<LevelHistory::Column> expect(100);
    for (const auto &s : h.samples(a, b)) {
      const auto c = size_t(double(s.ms - a) / (double(b - a) / 100));
      auto &e = expect[c];
      if (e.empty)
        e = {s.level, s.level, 0, false};
      e.min = std::min(e.min, s.level);
      e.max = std::max(e.max, s.level);
    }
    for (size_t c = 0; c < 100; ++c) {
      QCOMPARE(wide[c].empty, expect[c].empty);
      QCOMPARE(wide[c].min, expect[c].min);
      QCOMPARE(wide[c].max, expect[c].max);
    }
  }

  void keepsADayAndNoMore() {
    LevelHistory h;
    const qint64 start = 1'700'000'000'000;
    for (qint64 t = 0; t < 25 * 3600 * 1000LL; t += 1000)
      h.add(start + t, 40, 0);
    QCOMPARE(h.lastMs() - h.firstMs(), LevelHistory::KeepMs);
    QCOMPARE(h.size(), size_t(24 * 3600 + 1));
    h.frequency(start, 6005);
    h.frequency(start + 10, 6005); // the same frequency is no change
    QCOMPARE(h.marks().size(), size_t(1));
  }

  // The panel's readings and status replies go into the history; it draws and exports.
  // The recorder keeps every reading from the first on, with the held maximum as a number
  // and the frequency changes, whether or not a window ever shows it.
  void recordsWithoutAWindow() {
    Rig r;
    LevelRecorder recorder(&r.receiver);
    qint64 clock = 1'800'000'000'000;
    recorder.now = [&clock] { return clock += 30; };
    r.bringUp(); // one status reply at 980,50 kHz
    for (const char *reply : {"L35", "L40", "L10"}) {
      r.port.arriveNow(reply);
      r.sendAll();
    }
    const LevelHistory &h = recorder.history();
    QCOMPARE(h.size(), size_t(3));
    QCOMPARE(h.marks().size(), size_t(1));
    QCOMPARE(h.marks().front().khz, 980.5);
    const auto cols = h.columns(clock - 1000, clock + 1, 1);
    QCOMPARE(cols[0].min, 20.f);
    QCOMPARE(cols[0].max, 80.f);
    QCOMPARE(cols[0].held, 80.f);
    const auto samples = h.samples(clock - 1000, clock + 1);
    QCOMPARE(samples.size(), size_t(3));
    QCOMPARE(samples[0].held, 70.f); // the hold as it stood at each reading
    QCOMPARE(samples[2].held, 80.f);
  }

  // The simulated receiver fades: the history sees the level swing.
  void simulatorFades() {
    Ekd500Simulator sim;
    sim.setFixedLevel(40);
    sim.setFade(100, 20);
    int lowest = 99, highest = 0;
    for (int i = 0; i < 100; ++i) {
      const QByteArray r = sim.levelReply();
      const int n = r.mid(1, 2).toInt();
      lowest = std::min(lowest, n);
      highest = std::max(highest, n);
    }
    QCOMPARE(highest, 40);
    QCOMPARE(lowest, 20);
  }

  // The log's entry is what the receiver shows; the log keeps it in the station file, takes an
  // edit of a text, refuses a word in a number column and exports it.
  void receptionLog() {
    QTemporaryDir dir;
    StationFile file;
    QCOMPARE(file.open(dir.filePath(QStringLiteral("ekd500.mdb"))), StationFile::State::ReadWrite);
    ReceptionLog log(&file);
    Rig r;
    const QDateTime when(QDate(2026, 12, 13), QTime(20, 15, 3), Qt::UTC);
    QVERIFY(!ReceptionLog::fromState(r.receiver.state(), when)); // no frequency reported yet
    r.bringUp();
    r.port.arriveNow("L35");
    r.sendAll();
    auto e = ReceptionLog::fromState(r.receiver.state(), when);
    QVERIFY(e);
    e->station = QStringLiteral("Radio Y");
    e->schedule = QStringLiteral("Radio Nacht, G, Eu");
    e->remark = QStringLiteral("weak; fading");
    QVERIFY(log.add(*e).isOk());
    auto entries = log.all();
    QCOMPARE(entries.size(), size_t(1));
    const auto &stored = entries.front();
    QCOMPARE(stored.utc, QStringLiteral("2026-12-13T20:15:03Z"));
    QCOMPARE(stored.khz, 980.5);
    QCOMPARE(stored.mode, QStringLiteral("2"));
    QCOMPARE(stored.bandwidth, QStringLiteral("5"));
    QCOMPARE(stored.level, 70.0);
    QCOMPARE(stored.held, 70.0);
    QCOMPARE(stored.station, QStringLiteral("Radio Y"));
    QVERIFY(log.update(stored.id, ReceptionLog::Remark, QStringLiteral("strong")).isOk());
    QVERIFY(!log.update(stored.id, ReceptionLog::Level, QStringLiteral("loud")).isOk());
    QCOMPARE(log.update(stored.id + 99, ReceptionLog::Remark, QStringLiteral("x")).code(),
             StorageResult::Code::Gone);
    QVERIFY(!log.update(stored.id, ReceptionLog::Utc, QStringLiteral("20:15")).isOk());
    QCOMPARE(log.all().front().utc, QStringLiteral("2026-12-13T20:15:03Z"));
    const QByteArray csv = ReceptionLog::toCsv(log.all());
    QVERIFY2(
        csv.endsWith("2026-12-13T20:15:03Z;980.50;2;5;70;70;;Radio Y;Radio Nacht, G, Eu;strong;A3;"
                     "3100 Hz\n"),
        csv.constData());
  }

  // The recordings alone, newest first; and a revision that grows with every change to the
  // file, this program's or another's, and stays while it is only read.
  void recordingsAndRevision() {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("ekd500.mdb"));
    StationFile file;
    QCOMPARE(file.open(path), StationFile::State::ReadWrite);
    ReceptionLog log(&file);
    quint64 seen = log.revision();
    const auto changed = [&] { return std::exchange(seen, log.revision()) != seen; };
    const struct {
      const char *utc, *recording;
    } rows[] = {{"2026-12-13T20:00:00Z", "a.opus"},
                {"2026-12-13T21:00:00Z", ""},
                {"2026-12-13T22:00:00Z", "c.flac"}};
    for (const auto &r : rows) {
      ReceptionLog::Entry e;
      e.utc = QLatin1String(r.utc);
      e.khz = 6005;
      e.recording = QLatin1String(r.recording);
      QVERIFY(log.add(e).isOk());
      QVERIFY(changed());
    }
    const auto recordings = log.recordings();
    QCOMPARE(recordings.size(), size_t(2));
    QCOMPARE(recordings[0].recording, QStringLiteral("c.flac"));
    QCOMPARE(recordings[1].recording, QStringLiteral("a.opus"));
    QVERIFY(!changed()); // reading changes nothing
    QVERIFY(log.update(recordings[0].id, ReceptionLog::Remark, QStringLiteral("x")).isOk());
    QVERIFY(changed());
    QVERIFY(log.remove({recordings[1].id}).isOk());
    QVERIFY(changed());
    // Another connection (another program) writes the file.
    sqlite3 *other = nullptr;
    QCOMPARE(sqlite3_open(QFile::encodeName(path).constData(), &other), SQLITE_OK);
    QCOMPARE(sqlite3_exec(other, "DELETE FROM reception_log", nullptr, nullptr, nullptr),
             SQLITE_OK);
    sqlite3_close(other);
    QVERIFY(changed());
    QVERIFY(log.recordings().empty());
  }

  // SINPO and SIO as typed: figures 1 to 5, five or three of them, blanks and dashes dropped.
  void sinpoAsTyped_data() {
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("kept"); // "!" for refused
    QTest::newRow("SINPO") << "45444"
                           << "45444";
    QTest::newRow("with blanks") << " 4 5 4 4 4 "
                                 << "45444";
    QTest::newRow("with dashes") << "4-5-4-4-4"
                                 << "45444";
    QTest::newRow("SIO") << "434"
                         << "434";
    QTest::newRow("none") << ""
                          << "";
    QTest::newRow("four figures") << "4544"
                                  << "!";
    QTest::newRow("a six") << "46444"
                           << "!";
    QTest::newRow("a zero") << "40444"
                            << "!";
    QTest::newRow("a letter") << "4544x"
                              << "!";
    QTest::newRow("RST") << "599"
                         << "!";
  }
  void sinpoAsTyped() {
    QFETCH(QString, typed);
    QFETCH(QString, kept);
    const auto code = Sinpo::parse(typed);
    QCOMPARE(code.value_or(QStringLiteral("!")), kept);
  }
  void sinpoExplained() {
    QCOMPARE(Sinpo::explain(QStringLiteral("45321")),
             QStringLiteral("S 4 gut, I 5 keine, N 3 mäßig, P 2 stark, O 1 unbrauchbar"));
    QCOMPARE(Sinpo::explain(QStringLiteral("434")),
             QStringLiteral("S 4 gut, I 3 mäßig, O 4 gut")); // SIO: the first, second and last
    QVERIFY(Sinpo::scales().contains(QStringLiteral("Ausbreitungsstörung")));
  }

  // The log in ADIF: every field one the standard names (or this program's own, APP_EKD500_),
  // in the standard's form; read back by the program's own reader, every entry as it was: the
  // .adi form in ASCII (transliterated), the ADX form with the full text.
  void adifRoundTrip_data() {
    QTest::addColumn<bool>("adx");
    QTest::newRow(".adi") << false;
    QTest::newRow(".adx") << true;
  }
  void adifRoundTrip() {
    QFETCH(bool, adx);
    std::vector<ReceptionLog::Entry> entries(4);
    entries[0] = {1,
                  QStringLiteral("2026-12-13T20:15:03Z"),
                  9410,
                  QStringLiteral("2"),
                  QStringLiteral("5"),
                  78,
                  82,
                  QStringLiteral("BBC World Service"),
                  QStringLiteral("BBC World Service, Englisch → Europa"),
                  QStringLiteral("klar <kein> Fading"),
                  QStringLiteral("45444")};
    entries[1] = {2,
                  QStringLiteral("2026-12-14T00:05:00Z"),
                  7300,
                  QStringLiteral("4"),
                  QStringLiteral("8"),
                  40,
                  41,
                  QStringLiteral("Radio Exterior de España"),
                  QString(),
                  QString(),
                  QStringLiteral("323")};
    entries[2] = {3,
                  QStringLiteral("2026-12-14T06:00:59Z"),
                  3550.5,
                  QStringLiteral("1"),
                  QStringLiteral("1"),
                  12,
                  15,
                  QString(),
                  QStringLiteral("DWD, Deutsch"),
                  QStringLiteral("RTTY? nein, CW"),
                  QString()};
    entries[3] = {4,
                  QStringLiteral("2026-12-14T23:59:00Z"),
                  25800,
                  QStringLiteral("3"),
                  QStringLiteral("6"),
                  0,
                  0,
                  QStringLiteral("Ö1"),
                  QString(),
                  QString(),
                  QString()};
    const QDateTime created(QDate(2026, 12, 15), QTime(8, 0), Qt::UTC);
    const QByteArray adi = adx ? Adif::writeAdx(entries, created, QStringLiteral("0.2.0"))
                               : Adif::write(entries, created, QStringLiteral("0.2.0"));
    const Adif::File read = adx ? Adif::readAdx(adi) : Adif::read(adi);
    QVERIFY2(read.error.isEmpty(), qPrintable(read.error));
    QCOMPARE(read.header.value(QStringLiteral("ADIF_VER")), QStringLiteral("3.1.4"));
    QCOMPARE(read.header.value(QStringLiteral("PROGRAMID")), QStringLiteral("ekd500"));
    QCOMPARE(read.records.size(), entries.size());

    // The standard's QSO and header fields this log may use.
    static const QSet<QString> standard = {
        QStringLiteral("ADIF_VER"),     QStringLiteral("CREATED_TIMESTAMP"),
        QStringLiteral("PROGRAMID"),    QStringLiteral("PROGRAMVERSION"),
        QStringLiteral("QSO_DATE"),     QStringLiteral("TIME_ON"),
        QStringLiteral("CALL"),         QStringLiteral("FREQ"),
        QStringLiteral("BAND"),         QStringLiteral("MODE"),
        QStringLiteral("SUBMODE"),      QStringLiteral("RST_SENT"),
        QStringLiteral("SWL"),          QStringLiteral("MY_RIG"),
        QStringLiteral("COMMENT"),      QStringLiteral("NOTES"),
        QStringLiteral("COMMENT_INTL"), QStringLiteral("NOTES_INTL")};
    static const QSet<QString> modes = {QStringLiteral("AM"), QStringLiteral("CW"),
                                        QStringLiteral("SSB"), QStringLiteral("FM")};
    static const QRegularExpression date(
        QStringLiteral("^20\\d\\d(0[1-9]|1[0-2])(0[1-9]|[12]\\d|3[01])$"));
    static const QRegularExpression time(QStringLiteral("^([01]\\d|2[0-3])[0-5]\\d[0-5]\\d$"));
    static const QRegularExpression report(QStringLiteral("^([1-5]{3}|[1-5]{5})$"));
    auto check = [](const Adif::Record &rec) {
      for (auto it = rec.cbegin(); it != rec.cend(); ++it)
        QVERIFY2(standard.contains(it.key()) || it.key().startsWith(QLatin1String("APP_EKD500_")),
                 qPrintable(it.key()));
    };
    check(read.header);
    for (size_t i = 0; i < entries.size(); ++i) {
      const Adif::Record &rec = read.records[i];
      check(rec);
      QVERIFY(date.match(rec.value(QStringLiteral("QSO_DATE"))).hasMatch());
      QVERIFY(time.match(rec.value(QStringLiteral("TIME_ON"))).hasMatch());
      QVERIFY(modes.contains(rec.value(QStringLiteral("MODE"))));
      QCOMPARE(rec.value(QStringLiteral("SWL")), QStringLiteral("Y"));
      if (rec.contains(QStringLiteral("RST_SENT")))
        QVERIFY(report.match(rec.value(QStringLiteral("RST_SENT"))).hasMatch());
      const auto back = Adif::toEntry(rec);
      QVERIFY(back);
      const ReceptionLog::Entry &e = entries[i];
      QCOMPARE(back->utc, e.utc);
      QCOMPARE(back->khz, e.khz);
      QCOMPARE(back->mode, e.mode);
      QCOMPARE(back->bandwidth, e.bandwidth);
      QCOMPARE(back->level, e.level);
      QCOMPARE(back->held, e.held);
      const auto text = [adx](const QString &t) { return adx ? t : Adif::ascii(t); };
      QCOMPARE(back->station, text(e.station));
      QCOMPARE(back->schedule, text(e.schedule));
      QCOMPARE(back->remark, text(e.remark));
      QCOMPARE(back->sinpo, e.sinpo);
    }
    // The band only where the standard has one; the mode and sideband as the standard writes.
    QCOMPARE(read.records[0].value(QStringLiteral("BAND")), QString()); // 31 m: broadcast only
    QCOMPARE(read.records[1].value(QStringLiteral("BAND")), QStringLiteral("40m"));
    QCOMPARE(read.records[1].value(QStringLiteral("MODE")), QStringLiteral("SSB"));
    QCOMPARE(read.records[1].value(QStringLiteral("SUBMODE")), QStringLiteral("LSB"));
    QCOMPARE(read.records[2].value(QStringLiteral("BAND")), QStringLiteral("80m"));
    QCOMPARE(read.records[2].value(QStringLiteral("CALL")), QStringLiteral("DWD"));
    QCOMPARE(read.records[2].value(QStringLiteral("FREQ")), QStringLiteral("3.550500"));
    QCOMPARE(read.records[3].value(QStringLiteral("MODE")), QStringLiteral("AM")); // R3
    if (adx) {
      QCOMPARE(read.records[0].value(QStringLiteral("NOTES_INTL")), entries[0].schedule);
      return;
    }
    // ASCII alone, so that a reader counting characters and one counting bytes agree.
    QVERIFY(std::all_of(adi.begin(), adi.end(), [](char c) { return uchar(c) < 0x80; }));
    for (const char *written :
         {"<CALL:24>Radio Exterior de Espana", "<NOTES:37>BBC World Service, Englisch -> Europa",
          "<APP_EKD500_STATION:3>Oe1"})
      QVERIFY2(adi.contains(written), written);
  }

  // How .adi spells what ASCII lacks.
  void adifAscii() {
    const struct {
      const char *text, *ascii;
    } cases[] = {{"Größe — „Kurzwelle“ → Ö1", "Groesse - \"Kurzwelle\" -> Oe1"},
                 {"Café Ñ ł", "Cafe N ?"},
                 {"Zeile\nzwei", "Zeile zwei"},
                 {"plain", "plain"}};
    for (const auto &c : cases)
      QCOMPARE(Adif::ascii(QString::fromUtf8(c.text)), QString::fromUtf8(c.ascii));
  }

  // Other programs' ADIF: lower-case tags, a header of text, a record without this program's
  // fields; a broken length is an error, not a crash.
  void adifFromElsewhere() {
    const Adif::File f = Adif::read("made by hand\n<adif_ver:5>3.1.0<eoh>\n"
                                    "<call:4>KBS1<qso_date:8>20261201<time_on:4>1830"
                                    "<freq:5>9.580<mode:3>SSB<submode:3>USB<eor>\n");
    QVERIFY2(f.error.isEmpty(), qPrintable(f.error));
    QCOMPARE(f.records.size(), size_t(1));
    const auto e = Adif::toEntry(f.records.front());
    QVERIFY(e);
    QCOMPARE(e->utc, QStringLiteral("2026-12-01T18:30:00Z"));
    QCOMPARE(e->khz, 9580.0);
    QCOMPARE(e->mode, QStringLiteral("4"));
    QCOMPARE(e->bandwidth, QStringLiteral("7"));
    QCOMPARE(e->station, QStringLiteral("KBS1"));
    QVERIFY(!Adif::read("<call:99>short<eor>").error.isEmpty());
    QVERIFY(!Adif::read("<call>x<eor>").error.isEmpty());
    QVERIFY(!Adif::toEntry({{QStringLiteral("CALL"), QStringLiteral("X")}}));
  }

  // The report for the broadcaster, in German and in English.
  void receptionReport() {
    ReceptionLog::Entry e{1,
                          QStringLiteral("2026-12-13T20:15:03Z"),
                          6005,
                          QStringLiteral("2"),
                          QStringLiteral("5"),
                          64,
                          70,
                          QString(),
                          QStringLiteral("Radio 6005, Deutsch → Europa"),
                          QStringLiteral("leichtes Fading"),
                          QStringLiteral("43443")};
    const QString german = ReceptionLog::reportText(e);
    for (const char *line :
         {"Station: Radio 6005", "Frequenz: 6005,00 kHz", "Datum und Zeit: 2026-12-13 20:15 UTC",
          "SINPO: 43443 (S 4 gut, I 3 mäßig, N 4 gering, P 4 gering, O 3 befriedigend)",
          "Empfänger: RFT EKD 500", "Bemerkung: leichtes Fading"})
      QVERIFY2(german.contains(QString::fromUtf8(line)), qPrintable(german));
    QVERIFY(Language::install(*QCoreApplication::instance(), QStringLiteral("en")));
    const QString english = ReceptionLog::reportText(e);
    Language::install(*QCoreApplication::instance(), QStringLiteral("de"));
    for (const char *line :
         {"Reception report", "Station: Radio 6005", "Frequency: 6005.00 kHz",
          "Date and time: 2026-12-13 20:15 UTC",
          "SINPO: 43443 (S 4 good, I 3 moderate, N 4 slight, P 4 slight, O 3 fair)",
          "Receiver: RFT EKD 500", "Remark: leichtes Fading"})
      QVERIFY2(english.contains(QString::fromUtf8(line)), qPrintable(english));

    // The schedule's line stands only where it names the station the report names.
    const struct {
      const char *station, *schedule;
      bool scheduleLine;
    } cases[] = {{"", "Radio 6005, Deutsch → Europa", true},
                 {"radio 6005", "Radio 6005, Deutsch → Europa", true},
                 {"BBC", "Republic of Yemen Radio, Arabisch → Nahost", false},
                 {"BBC", "", false}};
    for (const auto &c : cases) {
      e.station = QString::fromUtf8(c.station);
      e.schedule = QString::fromUtf8(c.schedule);
      const QString text = ReceptionLog::reportText(e);
      QVERIFY2(text.contains(QLatin1String("Laut Sendeplan")) == c.scheduleLine, qPrintable(text));
      QVERIFY2(text.contains(QLatin1String("Station: ") +
                             (e.station.isEmpty() ? QStringLiteral("Radio 6005") : e.station)),
               qPrintable(text));
    }
  }

  // A scan into the log: each station heard with its level and time; silent ones left out.
  void scanIntoTheLog() {
    const QDateTime t(QDate(2026, 12, 13), QTime(21, 0), Qt::UTC);
    const std::vector<StationScan::Result> results = {
        {{QStringLiteral("A"), 594, 2, 5}, 62.345, t},
        {{QStringLiteral("B"), 1207, 4, 7}, std::nullopt, t.addSecs(3)},
        {{QStringLiteral("C"), 9410, 1, 2}, 10.0, t.addSecs(4)}};
    auto entries = ReceptionLog::fromScan(results);
    QCOMPARE(entries.size(), size_t(2));
    QCOMPARE(entries[0].station, QStringLiteral("A"));
    QCOMPARE(entries[0].level, 62.3);
    QCOMPARE(entries[0].mode, QStringLiteral("2"));
    QCOMPARE(entries[1].utc, QStringLiteral("2026-12-13T21:00:04Z"));
    QCOMPARE(entries[1].remark, QStringLiteral("Suchlauf"));
    QTemporaryDir dir;
    StationFile file;
    QCOMPARE(file.open(dir.filePath(QStringLiteral("ekd500.mdb"))), StationFile::State::ReadWrite);
    ReceptionLog log(&file);
    QVERIFY(log.addAll(entries).isOk());
    QVERIFY(entries[0].id > 0 && entries[1].id > entries[0].id);
    QCOMPARE(log.all().size(), size_t(2));
  }

  // Times as operators type them, all read as UTC.
  void utcAsTyped_data() {
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("stored");
    QTest::newRow("ISO") << "2026-12-13T20:15:03Z"
                         << "2026-12-13T20:15:03Z";
    QTest::newRow("ISO without zone") << "2026-12-13T20:15:03"
                                      << "2026-12-13T20:15:03Z";
    QTest::newRow("date and minutes") << " 2026-12-13 20:15 "
                                      << "2026-12-13T20:15:00Z";
    QTest::newRow("German date") << "13.12.2026 20:15"
                                 << "2026-12-13T20:15:00Z";
    QTest::newRow("other zone") << "2026-12-13T21:15:00+01:00"
                                << "2026-12-13T20:15:00Z";
    QTest::newRow("time alone") << "20:15"
                                << "";
    QTest::newRow("a word") << "gestern"
                            << "";
    QTest::newRow("no such day") << "2026-02-30 10:00"
                                 << "";
  }
  void utcAsTyped() {
    QFETCH(QString, typed);
    QFETCH(QString, stored);
    QCOMPARE(ReceptionLog::parseUtc(typed).value_or(QString()), stored);
  }

  // The scan driven by hand: each station tuned through the queue, its level read after the
  // status reply that shows it tuned; a station that never answers is marked after its time;
  // at the end the receiver goes back.
  void scanByHand() {
    Rig r;
    r.bringUp(); // the receiver at 980,50, A3, 3100
    StationScan scan(&r.receiver);
    bool finished = false;
    connect(&scan, &StationScan::finished, this, [&finished] { finished = true; });
    scan.start({{"A", 594, 2, 5}, {"Lost", 775, 2, 5}, {"C", 6005, 2, 6}});
    QString sent;
    auto tuneAndRead = [&r, &sent](const char *khz, const char *level) {
      QVERIFY2(sent.startsWith(QStringLiteral("D01f") + QLatin1String(khz)),
               qPrintable(khz + QStringLiteral(" ") + sent));
      r.port.arriveNow(statusReplyFor(QLatin1String(khz)));
      r.sendAll();
      for (int i = 0; i < StationScan::Readings; ++i) {
        r.port.arriveNow(level);
        sent = r.sendAll(); // after the last one, the next station's command goes at once
      }
    };
    r.port.arriveNow("L10"); // the level in progress ends; the first tune command goes
    sent = r.sendAll();
    tuneAndRead("594.00", "L30");
    QCOMPARE(scan.results().size(), size_t(1));
    QVERIFY2(sent.startsWith(QStringLiteral("D01f775.00")), qPrintable(sent));
    scan.timeout();         // its replies are lost: marked, and the next station is queued
    r.link.totmann_Timer(); // the first tick after start only counts
    r.link.totmann_Timer(); // the dead-man tick sends the queued command
    sent = r.sendAll();
    tuneAndRead("6005.00", "L40");
    QVERIFY(finished);
    const auto ranked = scan.ranked();
    QCOMPARE(ranked.size(), size_t(3));
    QCOMPARE(ranked[0].target.name, QStringLiteral("C"));
    QCOMPARE(*ranked[0].level, 80.0);
    QCOMPARE(*ranked[1].level, 60.0);
    QVERIFY(!ranked[2].level);
    QCOMPARE(r.link.variables().Befehl, QStringLiteral("D01f980.50em2b5C01")); // back where it was
  }

  // What a scan counts as heard: above one S-unit over its weakest station, where its stations
  // differ at all; never the receiver's 0 dBµV.
  void heardThreshold_data() {
    QTest::addColumn<QList<double>>("levels"); // -1: no answer
    QTest::addColumn<double>("threshold");
    QTest::addColumn<int>("heard");
    QTest::newRow("three heard, four silent")
        << QList<double>{42, 0, 35.5, 0, 0, 61, 0} << 6.0 << 3;
    QTest::newRow("floor above zero") << QList<double>{20, 22, 40, -1} << 26.0 << 1;
    QTest::newRow("all alike: S1, i.e. the scale's bottom")
        << QList<double>{30, 31, 33} << 0.0 << 3;
    QTest::newRow("all silent") << QList<double>{0, 0} << 0.0 << 0;
    QTest::newRow("none answered") << QList<double>{-1, -1} << 0.0 << 0;
    QTest::newRow("one answer") << QList<double>{12} << 0.0 << 1;
  }
  void heardThreshold() {
    QFETCH(QList<double>, levels);
    QFETCH(double, threshold);
    QFETCH(int, heard);
    std::vector<StationScan::Result> results;
    for (const double l : levels)
      results.push_back({{}, l < 0 ? std::nullopt : std::optional<double>(l), {}});
    QCOMPARE(StationScan::defaultThreshold(results), threshold);
    QCOMPARE(int(StationScan::heard(results, threshold).size()), heard);
  }

  // Ten simulated stations in real time: the strongest is found and the receiver is back.
  void scanTenSimulatedStations() {
    if (underWine())
      QSKIP("wine's timers run the simulated line too slowly for the scan's dwell");
    Receiver receiver(std::make_unique<SimulatedPort>());
    auto &port = *static_cast<SimulatedPort *>(receiver.port());
    port.receiver().setFrequency(1234500); // 12345,00 kHz, between the carriers
    receiver.submit(RequestOrigin::Panel, ReceiverRequest::port());
    QTRY_VERIFY_WITH_TIMEOUT(receiver.state().levelReadings > 3, 5000);
    StationScan scan(&receiver);
    bool finished = false;
    QElapsedTimer t;
    qint64 tookMs = 0;
    QEventLoop loop; // QTRY's wait sleeps between its looks and would make the timers late
    connect(&scan, &StationScan::finished, this, [&] {
      finished = true;
      tookMs = t.elapsed();
      loop.quit();
    });
    std::vector<StationScan::Target> targets;
    for (double khz : {594., 693., 909., 981., 1422., 6005., 7265., 9420., 11735., 15400.})
      targets.push_back({QString::number(khz), khz, 2, 6});
    t.start();
    scan.start(targets);
    QTimer::singleShot(30000, &loop, &QEventLoop::quit);
    loop.exec();
    QVERIFY(finished);
    qInfo("scan: %.3f s a station", double(tookMs) / 1000.0 / 10);
    const auto ranked = scan.ranked();
    QCOMPARE(ranked.size(), size_t(10));
    QCOMPARE(ranked.front().target.khz, 981.0); // the strongest carrier
    QVERIFY(std::all_of(ranked.begin(), ranked.end(),
                        [](const auto &x) { return x.level.has_value(); }));
    QTRY_COMPARE_WITH_TIMEOUT(port.receiver().frequency(), std::int64_t(1234500), 3000);
    QCOMPARE(port.receiver().mode(), 2);
  }
};

QTEST_GUILESS_MAIN(TestHistory)
#include "tst_history.moc"
