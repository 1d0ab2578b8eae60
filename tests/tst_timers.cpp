// Timers: their runs by day (once, daily, weekdays, over midnight, to a season's end), overlaps,
// kept in the station file over a restart, and at work on a hand-driven receiver with a clock
// the test sets: the warning, the tune, the receiver busy for the others, the recording with its
// level history, the end, the runs missed while the program was off or the receiver taken.
#include "FakeOperator.h"
#include "ReceiverRig.h"

#include "CommandSet.h"
#include "ReceiverNames.h"
#include "RecordingFeature.h"
#include "RecordingTimer.h"
#include "SoundStream.h"
#include "StationFile.h"
#include "TimerFeature.h"
#include "TimerTable.h"

#include <QDir>
#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <set>

Q_DECLARE_METATYPE(RecordingTimer)

namespace {
QDateTime utc(const char *text) { return QDateTime::fromString(QLatin1String(text), Qt::ISODate); }

RecordingTimer timer(const char *name, int start, int stop, quint8 days, QDate first = {}) {
  RecordingTimer t;
  t.name = QLatin1String(name);
  t.khz = 6005;
  t.mode = 2;
  t.bandwidth = 6;
  t.startMin = start;
  t.stopMin = stop;
  t.days = days;
  t.first = first;
  return t;
}

constexpr quint8 Monday = 1, Wednesday = 4;
} // namespace

class TestTimers : public QObject {
  Q_OBJECT

  // What the rig and the features share; each test makes its own.
  struct Bench {
    QTemporaryDir dir;
    ReceiverRig rig;
    StationFile file;
    SoundStream stream;
    RecordingFeature recordings{&stream, &rig.receiver,
                                RecordingSettings{dir.filePath(QStringLiteral("rec")), 32000}};
    std::unique_ptr<TimerFeature> timers;
    QDateTime clock;

    Bench() {
      file.open(dir.filePath(QStringLiteral("ekd500.mdb")));
      recordings.now = [this] { return clock; };
      restart();
      rig.bringUp();
    }
    // The program ends and starts again on the same station file.
    void restart() {
      timers = std::make_unique<TimerFeature>(&rig.receiver, &recordings, &file);
      timers->now = [this] { return clock; };
    }
    void at(const char *when) {
      clock = utc(when);
      timers->check();
    }
    void sound(int seconds) {
      std::vector<qint16> second(48000, 800);
      for (int i = 0; i < seconds; ++i)
        stream.feed(second.data(), qsizetype(second.size()), 0);
    }
    QString queued() { return rig.link.variables().Befehl; }
  };

private Q_SLOTS:
  // The run a timer has next, from a given moment: days, midnight, the season's end, margins.
  void nextRuns_data() {
    QTest::addColumn<RecordingTimer>("t");
    QTest::addColumn<QDateTime>("after");
    QTest::addColumn<QDateTime>("start"); // invalid: none
    QTest::addColumn<QDateTime>("stop");

    const QDate day(2026, 12, 14); // a Monday
    QTest::newRow("once, ahead") << timer("a", 1260, 1320, RecordingTimer::Once, day)
                                 << utc("2026-12-14T12:00:00Z") << utc("2026-12-14T21:00:00Z")
                                 << utc("2026-12-14T22:00:00Z");
    QTest::newRow("once, running: still next until its end and margin")
        << timer("a", 1260, 1320, RecordingTimer::Once, day) << utc("2026-12-14T22:00:10Z")
        << utc("2026-12-14T21:00:00Z") << utc("2026-12-14T22:00:00Z");
    QTest::newRow("once, over") << timer("a", 1260, 1320, RecordingTimer::Once, day)
                                << utc("2026-12-14T22:00:15Z") << QDateTime() << QDateTime();
    QTest::newRow("daily, after today's")
        << timer("a", 1260, 1320, RecordingTimer::Daily) << utc("2026-12-14T23:00:00Z")
        << utc("2026-12-15T21:00:00Z") << utc("2026-12-15T22:00:00Z");
    QTest::newRow("Monday and Wednesday, asked on Tuesday")
        << timer("a", 600, 630, Monday | Wednesday) << utc("2026-12-15T08:00:00Z")
        << utc("2026-12-16T10:00:00Z") << utc("2026-12-16T10:30:00Z");
    QTest::newRow("over midnight: Monday's run still on early Tuesday")
        << timer("a", 1410, 30, Monday) << utc("2026-12-15T00:10:00Z")
        << utc("2026-12-14T23:30:00Z") << utc("2026-12-15T00:30:00Z");
    QTest::newRow("until midnight, written 24:00")
        << timer("a", 1380, 1440, RecordingTimer::Daily) << utc("2026-12-14T12:00:00Z")
        << utc("2026-12-14T23:00:00Z") << utc("2026-12-15T00:00:00Z");
    RecordingTimer season = timer("a", 1260, 1320, RecordingTimer::Daily);
    season.last = QDate(2027, 3, 28);
    QTest::newRow("season's last day")
        << season << utc("2027-03-28T12:00:00Z") << utc("2027-03-28T21:00:00Z")
        << utc("2027-03-28T22:00:00Z");
    QTest::newRow("after the season's end")
        << season << utc("2027-03-28T23:00:00Z") << QDateTime() << QDateTime();
    RecordingTimer later = timer("a", 1260, 1320, RecordingTimer::Daily, QDate(2026, 12, 20));
    QTest::newRow("daily from a first day")
        << later << utc("2026-12-14T12:00:00Z") << utc("2026-12-20T21:00:00Z")
        << utc("2026-12-20T22:00:00Z");
  }
  void nextRuns() {
    QFETCH(RecordingTimer, t);
    QFETCH(QDateTime, after);
    QFETCH(QDateTime, start);
    QFETCH(QDateTime, stop);
    QVERIFY2(t.invalid().isEmpty(), qPrintable(t.invalid()));
    const auto run = t.nextRun(after);
    QCOMPARE(run.has_value(), start.isValid());
    if (!run)
      return;
    QCOMPARE(run->start, start);
    QCOMPARE(run->stop, stop);
    QCOMPARE(run->tuneAt, start.addSecs(-15));
    QCOMPARE(run->endAt, stop.addSecs(15));
  }

  void refusedTimers_data() {
    QTest::addColumn<RecordingTimer>("t");
    QTest::addColumn<QString>("why");
    RecordingTimer noKhz = timer("a", 60, 120, RecordingTimer::Daily);
    noKhz.khz = 0;
    QTest::newRow("no frequency") << noKhz << QStringLiteral("Frequenz");
    QTest::newRow("once without a day")
        << timer("a", 60, 120, RecordingTimer::Once) << QStringLiteral("Tag");
    QTest::newRow("start is stop")
        << timer("a", 60, 60, RecordingTimer::Daily) << QStringLiteral("gleich");
    RecordingTimer margin = timer("a", 60, 120, RecordingTimer::Daily);
    margin.beforeS = 3600;
    QTest::newRow("an hour's margin") << margin << QStringLiteral("Vorlauf");
  }
  void refusedTimers() {
    QFETCH(RecordingTimer, t);
    QFETCH(QString, why);
    QVERIFY(t.invalid().contains(why));
    QTemporaryDir dir;
    StationFile file;
    file.open(dir.filePath(QStringLiteral("ekd500.mdb")));
    TimerTable table(&file);
    QVERIFY(!table.add(t));
    QVERIFY(table.all().empty());
  }

  // Two timers one receiver cannot serve are found before they happen, margins included; the
  // same pair is named once; timers on other days are not named.
  void overlaps() {
    std::vector<RecordingTimer> list{
        timer("daily", 1260, 1320, RecordingTimer::Daily),
        timer("once", 1290, 1350, RecordingTimer::Once, QDate(2026, 12, 20)),
        timer("right after", 1320, 1380, Wednesday),
        timer("Monday morning", 600, 660, Monday),
        timer("far ahead", 1270, 1280, RecordingTimer::Once, QDate(2027, 6, 1)),
    };
    for (qint64 i = 0; i < qint64(list.size()); ++i)
      list[size_t(i)].id = i + 1;
    const auto found = findOverlaps(list, utc("2026-12-14T12:00:00Z"));
    std::set<std::pair<qint64, qint64>> pairs;
    for (const TimerOverlap &o : found)
      pairs.insert(std::minmax(o.first, o.second));
    QCOMPARE(pairs, (std::set<std::pair<qint64, qint64>>{{1, 2}, {1, 3}, {1, 5}}));
    for (const TimerOverlap &o : found) {
      if (o.second == 2)
        QCOMPARE(o.from, utc("2026-12-20T21:29:45Z"));
      if (o.second == 3) // only the margins meet: the one receiver still cannot do both
        QCOMPARE(o.from, utc("2026-12-16T21:59:45Z"));
    }
  }

  // Timers live in the station file: what is stored is read back whole after a reopening.
  void keptInTheStationFile() {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("ekd500.mdb"));
    RecordingTimer t = timer("Radio Nacht", 1410, 30, Monday | Wednesday);
    t.khz = 6005.5;
    t.last = QDate(2027, 3, 28);
    t.beforeS = 30;
    t.afterS = 60;
    t.schedule = QStringLiteral("Radio Nacht, Deutsch → Europa");
    t.doneUntil = 1234567;
    {
      StationFile file;
      file.open(path);
      TimerTable table(&file);
      QVERIFY(table.add(t));
      QVERIFY(t.id > 0);
    }
    StationFile file;
    file.open(path);
    TimerTable table(&file);
    const auto all = table.all();
    QCOMPARE(all.size(), size_t(1));
    const RecordingTimer &back = all.front();
    QCOMPARE(back.name, t.name);
    QCOMPARE(back.khz, t.khz);
    QCOMPARE(back.startMin, 1410);
    QCOMPARE(back.stopMin, 30);
    QCOMPARE(back.days, quint8(Monday | Wednesday));
    QCOMPARE(back.last, t.last);
    QCOMPARE(back.beforeS, 30);
    QCOMPARE(back.afterS, 60);
    QCOMPARE(back.schedule, t.schedule);
    QCOMPARE(back.doneUntil, t.doneUntil);
    QVERIFY(table.markDone(t.id, 999)); // never backwards
    QCOMPARE(table.all().front().doneUntil, t.doneUntil);
    QVERIFY(table.remove(t.id));
    QVERIFY(table.all().empty());
  }

  // A run from end to end: told a minute ahead, tuned at the start minus the margin, the
  // receiver the timer's (the operator asked, a network set refused), the recording with its
  // level history, the end at the stop plus the margin, and the run stored as done.
  void aRunFromStartToEnd() {
    Bench b;
    b.timers->start();
    QSignalSpy coming(b.timers.get(), &TimerFeature::comingUp);
    QSignalSpy ended(&b.recordings, &RecordingFeature::ended);
    b.clock = utc("2026-12-14T20:00:00Z");
    RecordingTimer t = timer("Radio Nacht", 1260, 1262, RecordingTimer::Once, QDate(2026, 12, 14));
    QVERIFY(b.timers->add(t));

    b.at("2026-12-14T20:58:30Z");
    QCOMPARE(coming.count(), 0);
    b.at("2026-12-14T20:58:46Z");
    QCOMPARE(coming.count(), 1);
    QVERIFY(coming.front().front().toString().contains(QStringLiteral("Radio Nacht")));
    b.at("2026-12-14T20:58:50Z");
    QCOMPARE(coming.count(), 1); // once
    QVERIFY(b.rig.receiver.view().heldBy.isEmpty());
    QVERIFY(!b.recordings.recording());

    // As the capture does without a sound server: no input while wanted, nothing when not.
    connect(&b.stream, &SoundStream::demandChanged, this, [&b](bool wanted) {
      b.stream.setState({wanted, {}, wanted ? QStringLiteral("Kein Toneingang") : QString()});
    });
    b.at("2026-12-14T20:59:45Z");
    QCOMPARE(b.queued(), CommandSet::tune(6005, 2, 6));
    QVERIFY(b.rig.receiver.view().heldBy.contains(QStringLiteral("Radio Nacht")));
    QVERIFY(b.recordings.recording());
    QCOMPARE(b.timers->running()->name, QStringLiteral("Radio Nacht"));

    // The operator is asked; no is no, yes lets this and the next through.
    int asked = 0;
    bool answer = false;
    Receiver &gate = b.rig.receiver;
    const auto panel = [&gate](const ReceiverRequest &r) { gate.submit(RequestOrigin::Panel, r); };
    FakeOperator op(gate);
    op.answer = [&](const ReceiverRequest &, const QString &why) {
      ++asked;
      return why.contains(QStringLiteral("Radio Nacht")) && answer;
    };
    panel(ReceiverRequest::frequency(7000));
    QCOMPARE(asked, 1);
    QCOMPARE(b.queued(), CommandSet::tune(6005, 2, 6));
    // A network client's set is refused with the words, nothing queued.
    QCOMPARE(gate.submit(RequestOrigin::Network, ReceiverRequest::frequency(9000)).kind,
             RequestOutcome::Kind::Busy);
    answer = true;
    panel(ReceiverRequest::frequency(7000));
    panel(ReceiverRequest::mode(3));
    QCOMPARE(asked, 2);
    QCOMPARE(b.queued(), CommandSet::mode(3));

    // Levels come while it records: one line a second beside the file.
    ReceiverState reading = b.rig.receiver.state();
    const ReceiverView shown(reading);
    reading.meter.Feldstaerke_Wert = 40;
    Q_EMIT b.rig.receiver.changed(shown, ReceiverState::Level);
    reading.meter.Feldstaerke_Wert = 45;
    Q_EMIT b.rig.receiver.changed(shown, ReceiverState::Level);
    b.sound(2);
    b.clock = b.clock.addSecs(1);
    reading.meter.Feldstaerke_Wert = 50;
    Q_EMIT b.rig.receiver.changed(shown, ReceiverState::Level);

    b.at("2026-12-14T21:02:14Z");
    QVERIFY(b.recordings.recording());
    b.at("2026-12-14T21:02:15Z");
    QVERIFY(!b.recordings.recording());
    QVERIFY(b.rig.receiver.view().heldBy.isEmpty());
    QVERIFY(!b.timers->running());
    QCOMPARE(ended.count(), 1);
    const auto done = ended.front().front().value<RecordingFeature::Done>();
    QCOMPARE(QFileInfo(done.path).fileName(),
             QStringLiteral("20261214T210000Z_6005kHz_A3_Radio-Nacht.opus"));
    QVERIFY(done.origin.contains(QStringLiteral("Radio Nacht")));
    QCOMPARE(done.seconds, 2.0);
    // The input missing at the start is noted; the capture stopping at the end is not.
    QCOMPARE(done.events, QStringList{QStringLiteral("20:59:45 UTC: Kein Toneingang")});
    QFile levels(done.levels);
    QVERIFY(levels.open(QIODevice::ReadOnly));
    const QList<QByteArray> lines = levels.readAll().trimmed().split('\n');
    // The heading, then every second from the first reading to the end (21:02:15): those that
    // brought no reading carry the last one.
    QCOMPARE(lines.size(), 1 + 151);
    // The first second starts from the level shown when the recording began (0 here).
    QCOMPARE(lines[1], QByteArray("2026-12-14T20:59:45Z;0;45;0"));
    QVERIFY(lines[2].startsWith("2026-12-14T20:59:46Z;50;50;"));
    QVERIFY(lines[3].startsWith("2026-12-14T20:59:47Z;50;50;"));
    QVERIFY(lines.last().startsWith("2026-12-14T21:02:15Z;50;50;"));
    QCOMPARE(done.maxLevel, 50.0);

    // Stored as done: after a restart it is not missed, and a timer once has no run left.
    b.restart();
    QSignalSpy missed(b.timers.get(), &TimerFeature::missed);
    b.timers->start();
    QCOMPARE(missed.count(), 0);
    QVERIFY(!b.timers->timers().front().pending());
  }

  // The program was off: at the next start each timer says once how many runs it missed and
  // the last of them; the run of today still happens. A restart between two runs misses none.
  void missedWhileOff() {
    Bench b;
    b.clock = utc("2026-12-10T23:00:00Z");
    b.timers->start();
    RecordingTimer t = timer("Radio Nacht", 1260, 1320, RecordingTimer::Daily);
    QVERIFY(b.timers->add(t));

    b.restart(); // off from the 10th to the 13th, back at 20:00
    QSignalSpy missed(b.timers.get(), &TimerFeature::missed);
    b.clock = utc("2026-12-13T20:00:00Z");
    b.timers->start();
    QCOMPARE(missed.count(), 1);
    const QString message = missed.front().at(2).toString();
    QVERIFY2(message.contains(QStringLiteral("2 Aufnahme")), qPrintable(message));
    QVERIFY(message.contains(QStringLiteral("2026-12-12 21:00")));
    QCOMPARE(missed.front().at(1).value<RecordingTimer::Run>().start, utc("2026-12-12T21:00:00Z"));

    b.at("2026-12-13T20:59:45Z");
    QVERIFY(b.recordings.recording());
    b.at("2026-12-13T22:00:15Z");
    QVERIFY(!b.recordings.recording());

    b.restart(); // between two runs
    b.clock = utc("2026-12-14T12:00:00Z");
    QSignalSpy again(b.timers.get(), &TimerFeature::missed);
    b.timers->start();
    QCOMPARE(again.count(), 0);
    b.at("2026-12-14T20:59:45Z");
    QVERIFY(b.recordings.recording());
  }

  // Two timers that overlap: the second waits for the first and starts late, saying so; one
  // that ends while the other still runs is reported missed, naming the other.
  void overlappingAtRunTime() {
    Bench b;
    b.clock = utc("2026-12-14T12:00:00Z");
    b.timers->start();
    QSignalSpy ended(&b.recordings, &RecordingFeature::ended);
    QSignalSpy missed(b.timers.get(), &TimerFeature::missed);
    const QDate day(2026, 12, 14);
    RecordingTimer first = timer("Erste", 1260, 1262, RecordingTimer::Once, day);
    RecordingTimer second = timer("Zweite", 1261, 1264, RecordingTimer::Once, day);
    second.khz = 7005;
    RecordingTimer inside = timer("Kurz", 1260, 1261, RecordingTimer::Once, day);
    inside.startMin = 1260;
    inside.stopMin = 1261;
    inside.beforeS = 0;
    inside.afterS = 0;
    QVERIFY(b.timers->add(first));
    QVERIFY(b.timers->add(second));
    QVERIFY(b.timers->add(inside));
    QCOMPARE(b.timers->overlaps().size(), size_t(3));

    b.at("2026-12-14T20:59:45Z");
    QCOMPARE(b.timers->running()->name, QStringLiteral("Erste"));
    b.at("2026-12-14T21:01:30Z");
    QCOMPARE(b.timers->running()->name, QStringLiteral("Erste"));
    QCOMPARE(missed.count(), 1); // the short one ended while the first had the receiver
    QVERIFY(missed.front().at(2).toString().contains(QStringLiteral("„Erste“")));
    b.at("2026-12-14T21:02:15Z");
    QCOMPARE(b.timers->running()->name, QStringLiteral("Zweite"));
    QCOMPARE(b.queued(), CommandSet::tune(7005, 2, 6));
    QCOMPARE(ended.count(), 1);
    b.at("2026-12-14T21:04:15Z");
    QVERIFY(!b.timers->running());
    QCOMPARE(ended.count(), 2);
    const auto late = ended.at(1).front().value<RecordingFeature::Done>();
    QVERIFY2(late.origin.contains(QStringLiteral("zu spät")), qPrintable(late.origin));
  }

  // The program ending during a run says so in the entry (when, and until when it was
  // planned); started again inside the run's window, it takes the run up in a file of its own
  // and says that too; the run then ends as planned.
  void cutShortAndTakenUp() {
    Bench b;
    b.clock = utc("2026-12-14T12:00:00Z");
    b.timers->start();
    RecordingTimer t = timer("Radio Nacht", 1260, 1320, RecordingTimer::Daily);
    QVERIFY(b.timers->add(t));
    b.at("2026-12-14T20:59:45Z");
    QVERIFY(b.recordings.recording());
    b.sound(1);
    QSignalSpy ended(&b.recordings, &RecordingFeature::ended);
    b.clock = utc("2026-12-14T21:10:00Z");
    b.timers->stop();
    QCOMPARE(ended.count(), 1);
    const auto cut = ended.front().front().value<RecordingFeature::Done>();
    QVERIFY2(cut.events.join(QLatin1Char('|'))
                 .contains(QStringLiteral("abgebrochen um 21:10:00 UTC, geplant bis 22:00:15")),
             qPrintable(cut.events.join(QLatin1Char('|'))));

    b.clock = utc("2026-12-14T21:12:00Z");
    b.restart();
    b.timers->start();
    QVERIFY(b.recordings.recording());
    b.sound(1);
    b.at("2026-12-14T22:00:15Z");
    QCOMPARE(ended.count(), 2);
    const auto again = ended.at(1).front().value<RecordingFeature::Done>();
    QVERIFY2(again.origin.contains(QStringLiteral("fortgesetzt")), qPrintable(again.origin));
    QVERIFY(again.path != cut.path);
    QVERIFY(QFileInfo::exists(cut.path) && QFileInfo::exists(again.path));
    b.clock = utc("2026-12-14T22:30:00Z");
    b.restart();
    QSignalSpy missed(b.timers.get(), &TimerFeature::missed);
    b.timers->start();
    QVERIFY(!b.recordings.recording());
    QCOMPARE(missed.count(), 0); // recorded, not missed
  }

  // A run whose recording cannot begin (no sound input, as the capture says at once) records
  // nothing: no file, the receiver let go at once, the run reported missed with the reason, and
  // it is not tried again.
  // Asked for before the receiver's first status (a page's Record in the first seconds): the
  // file is named without a frequency rather than "0 kHz", and once the status comes, the
  // log's entry and the file's name are what the receiver reported. Ended before any status,
  // it stays without one.
  void recordingBeforeTheFirstStatus() {
    for (const bool reported : {true, false}) {
      QTemporaryDir dir;
      ReceiverRig rig;
      SoundStream stream;
      RecordingFeature rec(&stream, &rig.receiver,
                           RecordingSettings{dir.filePath(QStringLiteral("rec")), 32000});
      const QDateTime at = utc("2026-12-14T21:00:00Z");
      rec.now = [at] { return at; };
      rec.describe = [&rig, at] {
        const ReceiverState &s = rig.receiver.state();
        RecordingTags t;
        t.startUtc = at;
        t.khz = s.frequencyKhz().value_or(0);
        t.mode = s.mode() ? ReceiverNames::modeDesignation(*s.mode()) : QString();
        t.modeDigit = s.mode().value_or(0);
        return t;
      };
      QSignalSpy ended(&rec, &RecordingFeature::ended);
      QVERIFY(rec.record());
      QCOMPARE(QFileInfo(rec.status().where).fileName(), QStringLiteral("20261214T210000Z.opus"));
      std::vector<qint16> second(48000, 800);
      stream.feed(second.data(), qsizetype(second.size()), 0);
      if (reported)
        rig.bringUp();
      stream.feed(second.data(), qsizetype(second.size()), 0);
      rec.stop();
      QCOMPARE(ended.count(), 1);
      const auto done = ended.front().at(0).value<RecordingFeature::Done>();
      const QString name = reported ? QStringLiteral("20261214T210000Z_980p5kHz_A3.opus")
                                    : QStringLiteral("20261214T210000Z.opus");
      QCOMPARE(QFileInfo(done.path).fileName(), name);
      QVERIFY(QFileInfo(done.path).size() > 1000);
      QCOMPARE(rec.status().where, done.path);
      QCOMPARE(done.tags.khz, reported ? 980.5 : 0.0);
      QCOMPARE(done.tags.modeDigit, reported ? 2 : 0);
      QCOMPARE(QFileInfo(done.levels).fileName(),
               QString(name).replace(QLatin1String(".opus"), QLatin1String(".levels.csv")));
      QCOMPARE(QDir(dir.filePath(QStringLiteral("rec"))).entryList(QDir::Files).size(), 2);
    }
  }

  void runWithoutInputIsMissed() {
    Bench b;
    connect(&b.stream, &SoundStream::demandChanged, this, [&b](bool wanted) {
      b.stream.setState({false, {}, wanted ? QStringLiteral("Kein Toneingang") : QString()});
    });
    b.clock = utc("2026-12-14T12:00:00Z");
    b.timers->start();
    QSignalSpy missed(b.timers.get(), &TimerFeature::missed);
    QSignalSpy started(b.timers.get(), &TimerFeature::started);
    RecordingTimer t = timer("Radio Nacht", 1260, 1320, RecordingTimer::Daily);
    QVERIFY(b.timers->add(t));
    b.at("2026-12-14T20:59:45Z");
    QVERIFY(!b.recordings.recording());
    QCOMPARE(started.count(), 0);
    QCOMPARE(missed.count(), 1);
    const QString why = missed.front().at(2).toString();
    QVERIFY2(why.contains(QStringLiteral("Radio Nacht")) &&
                 why.contains(QStringLiteral("Kein Toneingang")),
             qPrintable(why));
    QVERIFY(b.rig.receiver.view().heldBy.isEmpty());
    QVERIFY(!b.timers->running());
    QVERIFY(QDir(b.dir.filePath(QStringLiteral("rec"))).entryList(QDir::Files).isEmpty());
    b.at("2026-12-14T20:59:50Z");
    QCOMPARE(missed.count(), 1); // not again
  }

  // While the sound input is gone the file gets silence: its length is its wall time, whether
  // the input comes back on the way or not before the end, and the remark names the gap.
  void inputGoneKeepsTheTime() {
    for (const bool back : {true, false}) {
      Bench b;
      QSignalSpy ended(&b.recordings, &RecordingFeature::ended);
      b.clock = utc("2026-12-14T21:00:00Z");
      QVERIFY(b.recordings.record());
      b.sound(2);
      b.clock = utc("2026-12-14T21:00:02Z");
      b.stream.setState({false, QStringLiteral("rxin"), QStringLiteral("Der Toneingang ist weg.")});
      b.clock = utc("2026-12-14T21:00:17Z");
      if (back) {
        b.stream.setState({true, QStringLiteral("rxin"), {}});
        b.sound(3);
        b.clock = utc("2026-12-14T21:00:20Z");
      }
      b.recordings.stop();
      QCOMPARE(ended.count(), 1);
      const auto done = ended.front().front().value<RecordingFeature::Done>();
      const double wall = back ? 20 : 17;
      QVERIFY2(std::abs(done.seconds - wall) < 0.05,
               qPrintable(QStringLiteral("%1 s for %2 s").arg(done.seconds).arg(wall)));
      QVERIFY(done.events.front().contains(QStringLiteral("weg")));
      QCOMPARE(done.events.size(), back ? 2 : 1);
    }
  }

  // The recording ends under a run (its folder deleted): what was recorded is said, with the
  // sound input's dropping out on the way, the receiver is free at once, and the next day's run
  // records again in a folder made anew.
  void folderGoneDuringARun() {
#ifdef Q_OS_WIN
    QSKIP("Windows does not let a folder with a file open in it be removed");
#endif
    Bench b;
    b.clock = utc("2026-12-14T12:00:00Z");
    b.timers->start();
    QSignalSpy ended(&b.recordings, &RecordingFeature::ended);
    RecordingTimer t = timer("Radio Nacht", 1260, 1320, RecordingTimer::Daily);
    QVERIFY(b.timers->add(t));
    b.at("2026-12-14T20:59:45Z");
    QVERIFY(b.recordings.recording());
    b.sound(1);
    // The sound input drops out and comes back on the way: both noted with the time.
    b.clock = utc("2026-12-14T21:10:05Z");
    b.stream.setState({true, QStringLiteral("rxin"), QStringLiteral("Der Toneingang ist weg.")});
    b.clock = utc("2026-12-14T21:10:09Z");
    b.stream.setState({true, QStringLiteral("rxin"), {}});
    QVERIFY(QDir(b.dir.filePath(QStringLiteral("rec"))).removeRecursively());
    QTRY_VERIFY_WITH_TIMEOUT(!b.recordings.recording(), 3000);
    QCOMPARE(ended.count(), 1);
    const auto done = ended.front().front().value<RecordingFeature::Done>();
    QVERIFY(done.problem.contains(QStringLiteral("verschwunden")));
    QCOMPARE(done.events.size(), 3);
    QCOMPARE(done.events.at(0), QStringLiteral("21:10:05 UTC: Der Toneingang ist weg."));
    QCOMPARE(done.events.at(1), QStringLiteral("21:10:09 UTC: Ton wieder da"));
    QVERIFY(done.events.at(2).contains(QStringLiteral("verschwunden")));
    QTRY_VERIFY(b.rig.receiver.view().heldBy.isEmpty());
    b.at("2026-12-15T20:59:45Z");
    QVERIFY(b.recordings.recording());
    b.sound(1);
    b.at("2026-12-15T22:00:15Z");
    QCOMPARE(ended.count(), 2);
    QVERIFY(QFileInfo::exists(ended.at(1).front().value<RecordingFeature::Done>().path));
  }
};

QTEST_GUILESS_MAIN(TestTimers)
#include "tst_timers.moc"
