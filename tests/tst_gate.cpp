// The one gate to the receiver: every door's requests against the receiver free, its port
// closed, a timer holding it and a recording running; what is requested beside what the
// receiver reports.
#include "CommandSet.h"
#include "FakeRecorder.h"
#include "Receiver.h"
#include "ReceiverRig.h"

#include <QSignalSpy>
#include <QTest>

using O = RequestOrigin;
using K = RequestOutcome::Kind;

namespace {
enum class Now { Free, PortClosed, TimerHolds, Recording, TimerRecording };

// A receiver in the situation asked for; the operator at the panel says no when asked.
struct GateRig : ReceiverRig, Receiver::Operator {
  Receiver &gate = receiver;
  FakeRecorder recorder;
  QStringList asked;
  bool answer = false;

  explicit GateRig(Now now) {
    gate.setOperator(this);
    gate.setRecorder(&recorder);
    if (now != Now::PortClosed)
      bringUp();
    if (now == Now::TimerHolds || now == Now::TimerRecording)
      gate.submit(RequestOrigin::Timer, ReceiverRequest::hold(QStringLiteral("Timer X")));
    if (now == Now::Recording || now == Now::TimerRecording)
      recorder.runs = true;
  }
  bool allows(const ReceiverRequest &, const QString &why) override {
    asked << why;
    return answer;
  }
  int actions() const { return recorder.started + recorder.ended; }
  ReceiverRequest make(const QString &name) {
    if (name == QLatin1String("tune"))
      return ReceiverRequest::tune(6005, 2, 6);
    if (name == QLatin1String("typed"))
      return ReceiverRequest::typedFrequency(QStringLiteral("9610"));
    if (name == QLatin1String("mode"))
      return ReceiverRequest::mode(4);
    if (name == QLatin1String("step"))
      return ReceiverRequest::step(true);
    if (name == QLatin1String("stepSize"))
      return ReceiverRequest::stepSize(5);
    if (name == QLatin1String("channel"))
      return ReceiverRequest::callChannel(QStringLiteral("12"));
    if (name == QLatin1String("port"))
      return ReceiverRequest::port();
    if (name == QLatin1String("clearHold"))
      return ReceiverRequest::clearHold();
    if (name == QLatin1String("recordStart"))
      return ReceiverRequest::record();
    if (name == QLatin1String("recordStop"))
      return ReceiverRequest::stopRecording();
    if (name == QLatin1String("hold"))
      return ReceiverRequest::hold(QStringLiteral("Timer Y"));
    if (name == QLatin1String("release"))
      return ReceiverRequest::release();
    return ReceiverRequest::repeat();
  }
};
} // namespace

class TestGate : public QObject {
  Q_OBJECT
private Q_SLOTS:
  // Each door's requests in each situation: the outcome, whether the operator was asked, and
  // whether anything reached the receiver (a command queued, the port switched, the recording's
  // action run).
  void eachDoorInEachSituation_data() {
    QTest::addColumn<O>("origin");
    QTest::addColumn<QString>("request");
    QTest::addColumn<Now>("now");
    QTest::addColumn<K>("outcome");
    QTest::addColumn<bool>("asked");
    QTest::addColumn<bool>("reached");
    const auto row = [](const char *name, O o, const char *r, Now n, K k, bool asked,
                        bool reached) {
      QTest::newRow(name) << o << QString::fromLatin1(r) << n << k << asked << reached;
    };
    // The panel's keys: queued even on a closed port (sent once it opens), asked while a timer
    // records; its settings never asked.
    row("panel mode, free", O::Panel, "mode", Now::Free, K::Queued, false, true);
    row("panel mode, port closed", O::Panel, "mode", Now::PortClosed, K::Queued, false, true);
    row("panel mode, timer", O::Panel, "mode", Now::TimerHolds, K::Declined, true, false);
    row("panel typed, timer", O::Panel, "typed", Now::TimerRecording, K::Declined, true, false);
    row("panel mode, recording by hand", O::Panel, "mode", Now::Recording, K::Queued, false, true);
    row("panel step size, timer", O::Panel, "stepSize", Now::TimerHolds, K::Queued, false, true);
    row("panel clear hold, timer", O::Panel, "clearHold", Now::TimerHolds, K::Done, false, true);
    row("panel port, free", O::Panel, "port", Now::Free, K::Done, false, true);
    row("panel port, timer", O::Panel, "port", Now::TimerHolds, K::Declined, true, false);
    // Shift+F11 during a timer's recording: never ended without the operator's yes.
    row("panel record stop, timer's", O::Panel, "recordStop", Now::TimerRecording, K::Declined,
        true, false);
    row("panel record start, free", O::Panel, "recordStart", Now::Free, K::Done, false, true);
    row("panel record start, closed", O::Panel, "recordStart", Now::PortClosed, K::Done, false,
        true);
    row("panel record stop, by hand", O::Panel, "recordStop", Now::Recording, K::Done, false, true);
    row("panel record start, running", O::Panel, "recordStart", Now::Recording, K::AlreadyThere,
        false, false);
    row("panel record stop, none", O::Panel, "recordStop", Now::Free, K::AlreadyThere, false,
        false);
    // A row of the station list and the windows need a line that carries the tune.
    row("list tune, free", O::StationList, "tune", Now::Free, K::Queued, false, true);
    row("list tune, port closed", O::StationList, "tune", Now::PortClosed, K::NotReady, false,
        false);
    row("list tune, timer", O::StationList, "tune", Now::TimerHolds, K::Declined, true, false);
    row("list port", O::StationList, "port", Now::Free, K::Refused, false, false);
    row("window tune, free", O::Window, "tune", Now::Free, K::Queued, false, true);
    row("window tune, port closed", O::Window, "tune", Now::PortClosed, K::NotReady, false, false);
    row("window tune, timer", O::Window, "tune", Now::TimerRecording, K::Declined, true, false);
    row("window record", O::Window, "recordStart", Now::Free, K::Refused, false, false);
    // The operating page: refused with the timer's words, nobody asked.
    row("page tune, free", O::PageOperator, "tune", Now::Free, K::Queued, false, true);
    row("page mode, port closed", O::PageOperator, "mode", Now::PortClosed, K::NotReady, false,
        false);
    row("page mode, timer", O::PageOperator, "mode", Now::TimerHolds, K::Busy, false, false);
    row("page channel, timer", O::PageOperator, "channel", Now::TimerHolds, K::Busy, false, false);
    row("page mode, recording by hand", O::PageOperator, "mode", Now::Recording, K::Queued, false,
        true);
    row("page port, free", O::PageOperator, "port", Now::Free, K::Done, false, true);
    row("page port, timer", O::PageOperator, "port", Now::TimerHolds, K::Busy, false, false);
    row("page clear hold, timer", O::PageOperator, "clearHold", Now::TimerHolds, K::Done, false,
        true);
    row("page step size", O::PageOperator, "stepSize", Now::Free, K::Refused, false, false);
    // The page's Record key during a timer's recording: refused, the recording goes on.
    row("page record stop, timer's", O::PageOperator, "recordStop", Now::TimerRecording, K::Busy,
        false, false);
    row("page record start, timer", O::PageOperator, "recordStart", Now::TimerHolds, K::Busy, false,
        false);
    row("page record start, free", O::PageOperator, "recordStart", Now::Free, K::Done, false, true);
    row("page record stop, by hand", O::PageOperator, "recordStop", Now::Recording, K::Done, false,
        true);
    // A listening page sets nothing, whatever the situation.
    row("listener mode, free", O::PageListener, "mode", Now::Free, K::Refused, false, false);
    row("listener record", O::PageListener, "recordStart", Now::Free, K::Refused, false, false);
    row("listener stop, timer", O::PageListener, "recordStop", Now::TimerRecording, K::Refused,
        false, false);
    row("listener clear hold", O::PageListener, "clearHold", Now::Free, K::Refused, false, false);
    // A timer takes what it needs.
    row("timer tune, port closed", O::Timer, "tune", Now::PortClosed, K::Queued, false, true);
    row("timer tune, its hold", O::Timer, "tune", Now::TimerHolds, K::Queued, false, true);
    row("timer record start, running", O::Timer, "recordStart", Now::Recording, K::Done, false,
        true);
    row("timer record stop, its own", O::Timer, "recordStop", Now::TimerRecording, K::Done, false,
        true);
    // Only a timer takes the receiver and gives it back.
    row("timer hold", O::Timer, "hold", Now::Free, K::Done, false, true);
    row("timer release", O::Timer, "release", Now::TimerHolds, K::Done, false, true);
    row("panel hold", O::Panel, "hold", Now::Free, K::Refused, false, false);
    row("page release", O::PageOperator, "release", Now::TimerHolds, K::Refused, false, false);
    row("client release", O::Network, "release", Now::TimerHolds, K::Refused, false, false);
    // A client's sets wait behind the operator's; refused while a timer holds, not ready with
    // the port closed.
    row("client tune, free", O::Network, "tune", Now::Free, K::Queued, false, false);
    row("client tune, timer", O::Network, "tune", Now::TimerHolds, K::Busy, false, false);
    row("client tune, closed", O::Network, "tune", Now::PortClosed, K::NotReady, false, false);
    row("client record", O::Network, "recordStart", Now::Free, K::Refused, false, false);
  }
  void eachDoorInEachSituation() {
    QFETCH(O, origin);
    QFETCH(QString, request);
    QFETCH(Now, now);
    QFETCH(K, outcome);
    QFETCH(bool, asked);
    QFETCH(bool, reached);
    GateRig rig(now);
    const QString before = rig.link.variables().Befehl;
    const bool openBefore = rig.receiver.portOpen();
    const ReceiverRequest r = rig.make(request);
    const RequestOutcome got = rig.gate.submit(origin, r);
    QCOMPARE(got.kind, outcome);
    QCOMPARE(!rig.asked.isEmpty(), asked);
    if (asked)
      QCOMPARE(rig.asked.front(), QStringLiteral("Timer X"));
    if (got.kind == K::Busy || got.kind == K::Declined)
      QCOMPARE(got.why, QStringLiteral("Timer X"));
    if (got.kind == K::NotReady)
      QVERIFY(got.why.contains(QStringLiteral("nicht bereit")));
    const bool queued = rig.link.variables().Befehl_neu && got.kind == K::Queued &&
                        (rig.link.variables().Befehl != before || request == "repeat");
    const bool switched = rig.receiver.portOpen() != openBefore;
    const bool cleared = request == "clearHold" && got.kind == K::Done;
    const bool held = (request == "hold" || request == "release") && got.kind == K::Done;
    QCOMPARE(queued || switched || rig.actions() > 0 || cleared || held, reached);
    // What went through has a number of its own; a refusal has none.
    QCOMPARE(got.request != 0, got.ok());
  }

  // One yes lets the rest of a timer's run retune; ending its recording is asked every time and
  // runs only on a yes. A new hold asks again.
  void oneYesPerRunForRetunesNotForTheRecording() {
    GateRig rig(Now::TimerRecording);
    rig.answer = true;
    QCOMPARE(rig.gate.submit(O::Panel, ReceiverRequest::mode(3)).kind, K::Queued);
    QCOMPARE(rig.gate.submit(O::Window, ReceiverRequest::tune(7000, 2, 6)).kind, K::Queued);
    QCOMPARE(rig.asked.size(), 1);
    rig.answer = false;
    QCOMPARE(rig.gate.submit(O::Panel, rig.make(QStringLiteral("recordStop"))).kind, K::Declined);
    QCOMPARE(rig.actions(), 0);
    rig.answer = true;
    QCOMPARE(rig.gate.submit(O::Panel, rig.make(QStringLiteral("recordStop"))).kind, K::Done);
    QCOMPARE(rig.actions(), 1);
    // Ended against the timer: the recording's notes say by whom.
    QCOMPARE(rig.recorder.notes, QStringList{QStringLiteral("vom Bediener beendet")});
    QCOMPARE(rig.asked.size(), 3);
    rig.gate.submit(O::Timer, ReceiverRequest::release());
    rig.gate.submit(O::Timer, ReceiverRequest::hold(QStringLiteral("Timer Y")));
    rig.answer = false;
    QCOMPARE(rig.gate.submit(O::Panel, ReceiverRequest::mode(3)).kind, K::Declined);
    QCOMPARE(rig.asked.back(), QStringLiteral("Timer Y"));
  }

  // Every request let through has a number; one that goes to the line is settled by it once
  // the status reply that answers it comes (a later command answers an earlier one it
  // replaced), a client's set as well, or lost when the line goes down first. What is done at
  // once (the port, the held maximum, a hold, a recording) is settled by submit's outcome.
  void settledByNumber() {
    GateRig rig(Now::Free);
    QList<std::pair<quint64, K>> settled;
    connect(&rig.receiver, &Receiver::settled, &rig.receiver,
            [&settled](quint64 n, const RequestOutcome &o) {
              settled.push_back({n, o.kind});
            });
    const RequestOutcome mode = rig.gate.submit(O::Panel, ReceiverRequest::mode(3));
    const RequestOutcome size = rig.gate.submit(O::Panel, ReceiverRequest::stepSize(5));
    const RequestOutcome client = rig.gate.submit(O::Network, ReceiverRequest::frequency(9610));
    QCOMPARE(mode.kind, K::Queued);
    QCOMPARE(size.kind, K::Queued);
    QCOMPARE(client.kind, K::Queued);
    QVERIFY(mode.request < size.request && size.request < client.request);
    QVERIFY(!rig.gate.allAnswered());
    rig.port.arriveNow("L35");
    QVERIFY(rig.sendAll().contains(QStringLiteral("d5.00"))); // the step size replaced the mode
    QVERIFY(settled.isEmpty());
    rig.port.arriveNow(statusReplyFor(QStringLiteral("00980.50")));
    QCOMPARE(settled, (QList<std::pair<quint64, K>>{{mode.request, K::Answered},
                                                    {size.request, K::Answered}}));
    QVERIFY(rig.gate.allAnswered());
    rig.sendAll();
    rig.port.arriveNow("L35");
    QVERIFY(
        rig.sendAll().contains(QStringLiteral("9610.00"))); // the client's, after the operator's
    rig.port.arriveNow(statusReplyFor(QStringLiteral("09610.00")));
    QCOMPARE(settled.back(), std::pair(client.request, K::Answered));
    // The same set again while a fresh reply shows it: nothing goes on the line.
    QCOMPARE(rig.gate.submit(O::Network, ReceiverRequest::frequency(9610)).kind, K::AlreadyThere);

    // Done at once, each with its number.
    for (const ReceiverRequest &now :
         {ReceiverRequest::clearHold(), ReceiverRequest::hold(QStringLiteral("Timer Z")),
          ReceiverRequest::record(), ReceiverRequest::stopRecording(),
          ReceiverRequest::release()}) {
      const RequestOutcome o = rig.gate.submit(O::Timer, now);
      QCOMPARE(o.kind, K::Done);
      QVERIFY(o.request > client.request);
    }
    QCOMPARE(rig.recorder.started, 1);
    QCOMPARE(rig.recorder.ended, 1);
    QVERIFY(rig.gate.view().heldBy.isEmpty());
    // A recording that cannot start says why.
    rig.recorder.refuse = QStringLiteral("kein Eingang");
    const RequestOutcome failed = rig.gate.submit(O::Panel, ReceiverRequest::record());
    QCOMPARE(failed.kind, K::Failed);
    QCOMPARE(failed.why, QStringLiteral("kein Eingang"));

    // A client's set is lost when the line goes down before its answer; a withdrawn one is never
    // settled.
    const RequestOutcome lost = rig.gate.submit(O::Network, ReceiverRequest::frequency(7000));
    const RequestOutcome withdrawn = rig.gate.submit(O::Network, ReceiverRequest::frequency(7100));
    rig.gate.withdraw(withdrawn.request);
    rig.gate.submit(O::Panel, ReceiverRequest::port());
    QCOMPARE(settled.back(), std::pair(lost.request, K::Lost));
    for (const auto &[n, kind] : settled)
      QVERIFY(n != withdrawn.request);
  }

  // While a timer holds the receiver nobody is asked for a client: refused with the timer's
  // words.
  void clientsAreNeverAsked() {
    GateRig held(Now::TimerHolds);
    const RequestOutcome o = held.gate.submit(O::Network, ReceiverRequest::frequency(9610));
    QCOMPARE(o.kind, K::Busy);
    QCOMPARE(o.why, QStringLiteral("Timer X"));
    QVERIFY(held.asked.isEmpty());
  }

  // Tuned to another station, the held maximum starts again from the new station's readings
  // instead of showing the old one's; a mode alone keeps it.
  void heldMaximumStartsAgainWithANewStation_data() {
    QTest::addColumn<bool>("tune");
    QTest::addColumn<double>("held");
    QTest::newRow("tuned elsewhere") << true << 20.0;
    QTest::newRow("mode alone") << false << 66.0;
  }
  void heldMaximumStartsAgainWithANewStation() {
    QFETCH(bool, tune);
    GateRig rig(Now::Free);
    rig.port.arriveNow("L33"); // 66 dBµV: the old station
    rig.sendAll();
    rig.port.arriveNow(statusReplyFor(QStringLiteral("00980.50")));
    rig.sendAll();
    QCOMPARE(rig.receiver.state().heldDbuv(), 66.0);
    rig.gate.submit(O::Window, tune ? ReceiverRequest::tune(6005, 2, 6) : ReceiverRequest::mode(3));
    rig.port.arriveNow("L33");
    QVERIFY(!rig.sendAll().isEmpty()); // the command
    // Its answer, then readings of 20 dBµV.
    for (const QByteArray &reply :
         {statusReplyFor(QStringLiteral("06005.00")), QByteArray("L10"),
          statusReplyFor(QStringLiteral("06005.00")), QByteArray("L10")}) {
      rig.port.arriveNow(reply);
      rig.sendAll();
    }
    QTEST(rig.receiver.state().heldDbuv(), "held");
  }

  // A typed frequency is settled by the status reply that answers its command, not by one that
  // was already on its way; the step size and regulation stay requested (never reported).
  void requestedBesideActual() {
    GateRig rig(Now::Free);
    QStringList answered;
    std::optional<double> answeredKhz;
    int settings = 0;
    connect(&rig.gate, &Receiver::changed, &rig.gate, [&](const ReceiverView &v, unsigned what) {
      if (what & ReceiverView::TypedAnswered) {
        answered << v.typedAnswer.typed;
        answeredKhz = v.typedAnswer.khz;
      }
      if (what & ReceiverView::Settings)
        ++settings;
    });
    rig.gate.submit(O::Panel, ReceiverRequest::stepSize(5));
    rig.gate.submit(O::Panel, ReceiverRequest::agc(3));
    QCOMPARE(settings, 2);
    // A mode goes out first; the typed frequency is queued while that one's answer is awaited.
    rig.gate.submit(O::Panel, ReceiverRequest::mode(3));
    rig.port.arriveNow("L35");
    QVERIFY(rig.sendAll().contains(QStringLiteral("m3")));
    const RequestOutcome typed =
        rig.gate.submit(O::Panel, ReceiverRequest::typedFrequency(QStringLiteral("45000")));
    QCOMPARE(typed.kind, K::Queued);
    QCOMPARE(rig.gate.view().requested.frequency->text, QStringLiteral("45000"));
    QVERIFY(!rig.gate.allAnswered());
    // The reply to the mode answers nothing of the frequency.
    rig.port.arriveNow(statusReplyFor(QStringLiteral("00980.50")));
    QVERIFY(answered.isEmpty());
    QVERIFY(rig.gate.view().requested.frequency);
    rig.sendAll();
    rig.port.arriveNow("L35");
    QVERIFY(rig.sendAll().contains(QStringLiteral("45000")));
    // The receiver's answer to it: what it made of 45000 kHz.
    rig.port.arriveNow(statusReplyFor(QStringLiteral("30000.00")));
    QCOMPARE(answered, QStringList{QStringLiteral("45000")});
    QCOMPARE(answeredKhz, std::optional<double>(30000));
    QVERIFY(!rig.gate.view().requested.frequency);
    QVERIFY(rig.gate.allAnswered());
    QCOMPARE(rig.gate.view().requested.stepKhz, std::optional<double>(5));
    QCOMPARE(rig.gate.view().requested.agc, std::optional<int>(3));
  }
};

QTEST_GUILESS_MAIN(TestGate)
#include "tst_gate.moc"
