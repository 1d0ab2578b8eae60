// The signal history: readings kept once for a day, one minimum and maximum per column (from
// the readings, or from whole-second summaries for wide columns, the same either way),
// frequency changes marked; the recorder fed by the receiver with no window at all; the
// reception log in the station file; the station scan. No widgets here.
#include "LevelHistory.h"
#include "LevelRecorder.h"
#include "ReceiverRig.h"
#include "ReceptionLog.h"
#include "SimulatedPort.h"
#include "StationFile.h"
#include "StationScan.h"

#include <QTemporaryDir>
#include <QtTest>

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
        csv.endsWith("2026-12-13T20:15:03Z;980.50;2;5;70;70;Radio Y;Radio Nacht, G, Eu;strong\n"),
        csv.constData());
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

  // Ten simulated stations in real time: the strongest is found and the receiver is back.
  void scanTenSimulatedStations() {
    Receiver receiver(std::make_unique<SimulatedPort>());
    auto &port = *static_cast<SimulatedPort *>(receiver.port());
    port.receiver().setFrequency(1234500); // 12345,00 kHz, between the carriers
    receiver.switchPort();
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
