#include "ReceiverControl.h"

#include "Receiver.h"
#include "WireTrace.h"

#include <QCoreApplication>

namespace {
using Kind = ReceiverRequest::Kind;
using V = ReceiverControl::Verdict;

// What a request is, for the rules.
enum Class { Retune, Setting, Hold, Port, RecordStart, RecordStop, Classes };

Class classOf(Kind kind) {
  switch (kind) {
  case Kind::StepSize:
  case Kind::Agc:
  case Kind::StoreChannel:
    return Setting;
  case Kind::ClearHold:
    return Hold;
  case Kind::Port:
    return Port;
  case Kind::RecordStart:
    return RecordStart;
  case Kind::RecordStop:
    return RecordStop;
  default:
    return Retune;
  }
}

// One cell: the verdict with the receiver free, with the line not ready, with a timer holding it.
struct Cell {
  V free, notReady, timerHolds;
};
constexpr Cell Go{V::Go, V::Go, V::Go};
constexpr Cell No{V::Role, V::Role, V::Role};
constexpr Cell Queue{V::Go, V::Go, V::Ask};          // the operator's own: queued, asked
constexpr Cell AskFirst{V::Go, V::NotReady, V::Ask}; // needs the line; asked
constexpr Cell Refuse{V::Go, V::NotReady, V::Busy};  // needs the line; refused
constexpr Cell AnyLine{V::Go, V::Go, V::Busy};       // any line; refused

// The panel's single keys are queued for when the line carries them, as the original's were; a
// whole tune from a list, a window, the page or a client needs a receiver that can take it now.
// While a timer records, whoever sits at the panel is asked; the page and clients are refused
// with the timer's words. Nobody but the operator at the panel ends a timer's recording.
// clang-format off
constexpr Cell Rules[7][Classes] = {
    //                Retune    Setting Hold Port     RecordStart RecordStop
    /* Panel */       {Queue,    Go,     Go,  Queue,   Queue,      Queue},
    /* StationList */ {AskFirst, No,     No,  No,      No,         No},
    /* Window */      {AskFirst, No,     No,  No,      No,         No},
    /* PageOperator */{Refuse,   No,     Go,  AnyLine, AnyLine,    AnyLine},
    /* PageListener */{No,       No,     No,  No,      No,         No},
    /* Network */     {Refuse,   No,     No,  No,      No,         No},
    /* Timer */       {Go,       Go,     Go,  Go,      Go,         Go},
};
// clang-format on

QString notReadyText() {
  return QCoreApplication::translate(
      "ReceiverControl", "Der Empfänger ist nicht bereit (Schnittstelle zu oder kein CTS).");
}
} // namespace

ReceiverControl::ReceiverControl(Receiver *receiver) : QObject(receiver), m_receiver(receiver) {
  connect(receiver, &Receiver::stateChanged, this, &ReceiverControl::follow);
}

ReceiverControl::Verdict ReceiverControl::rule(RequestOrigin origin, ReceiverRequest::Kind kind,
                                               const Situation &now) {
  const Cell &cell = Rules[int(origin)][classOf(kind)];
  if (cell.free == V::Role)
    return V::Role;
  // A timer's hold outranks the line: asking first, or naming the timer, says more than
  // "not ready" to somebody the timer has kept out.
  if (now.timerHolds)
    return cell.timerHolds;
  return now.ready ? cell.free : cell.notReady;
}

ReceiverControl::Situation ReceiverControl::situation() const {
  return {m_receiver->canSend(), !m_busy.isEmpty()};
}

RequestOutcome ReceiverControl::refusal(Verdict verdict) const {
  switch (verdict) {
  case Verdict::NotReady:
    return {RequestOutcome::Kind::NotReady, 0, notReadyText()};
  case Verdict::Busy:
    return {RequestOutcome::Kind::Busy, 0, m_busy};
  case Verdict::Role:
    return {RequestOutcome::Kind::Refused, 0, {}};
  default:
    return {RequestOutcome::Kind::Declined, 0, m_busy};
  }
}

RequestOutcome ReceiverControl::submit(RequestOrigin origin, const ReceiverRequest &request) {
  const Verdict verdict = rule(origin, request.kind, situation());
  if (verdict == Verdict::Ask) {
    // One yes to a retune lets the rest of that run's retunes through; ending or replacing the
    // timer's recording, or closing its port, is asked every time.
    const bool asked = !(request.retunes() && m_takenOver);
    if (asked && !(ask && ask(request, m_busy))) {
      qCInfo(lcPort, "not done: %s", qPrintable(m_busy));
      return refusal(verdict);
    }
    if (request.retunes())
      m_takenOver = true;
  } else if (verdict != Verdict::Go) {
    qCDebug(lcPort, "request %d from %d refused (%d)", int(request.kind), int(origin),
            int(verdict));
    return refusal(verdict);
  }
  return carryOut(origin, request);
}

RequestOutcome ReceiverControl::carryOut(RequestOrigin origin, const ReceiverRequest &r) {
  Receiver &rx = *m_receiver;
  const auto queued = [this, &r, &rx, origin](quint64 n, bool tuning = true) {
    if (tuning) {
      m_requested.request = n;
      m_tuningOrigin = origin;
      m_tuningOpen = true;
    }
    if (r.kind == Kind::Tune || r.kind == Kind::Frequency || r.kind == Kind::Step ||
        r.kind == Kind::CallChannel)
      m_newStation = n;
    if (r.enter)
      rx.startPacer();
    return RequestOutcome{RequestOutcome::Kind::Queued, n, {}};
  };
  switch (r.kind) {
  case Kind::Tune: {
    const quint64 n = r.asText ? rx.tuneAsStored(r.text, r.modeText, r.bandwidthText)
                               : rx.tune(r.khz, r.modeDigit, r.bandwidthDigit);
    if (!r.asText) {
      m_requested.mode = r.modeDigit;
      m_requested.bandwidth = r.bandwidthDigit;
    }
    return queued(n);
  }
  case Kind::Frequency: {
    const quint64 n = r.asText ? rx.setFrequencyTyped(r.text) : rx.setFrequency(r.khz);
    if (r.asText)
      m_requested.frequency = Requested::Typed{r.text, n};
    return queued(n);
  }
  case Kind::Mode:
    m_requested.mode = r.digit;
    return queued(rx.setMode(r.digit));
  case Kind::Bandwidth:
    m_requested.bandwidth = r.digit;
    return queued(rx.setBandwidth(r.digit));
  case Kind::Step:
    return queued(r.digit > 0 ? rx.stepUp() : rx.stepDown());
  case Kind::StepSize:
    m_requested.stepKhz = r.khz;
    Q_EMIT settingsRequested();
    return queued(rx.setStepSize(r.khz), false);
  case Kind::Agc:
    m_requested.agc = r.digit;
    Q_EMIT settingsRequested();
    return queued(rx.setAgc(r.digit), false);
  case Kind::CallChannel:
    m_requested.channel = r.text;
    return queued(rx.callChannel(r.text));
  case Kind::StoreChannel:
    return queued(rx.storeChannel(r.text), false);
  case Kind::Repeat:
    return queued(rx.repeatCommand());
  case Kind::Port: {
    const Receiver::Switched s = r.device.isEmpty() ? rx.switchPort() : rx.choosePort(r.device);
    if (!s.error.isEmpty())
      return {RequestOutcome::Kind::Failed, 0, s.error};
    return {};
  }
  case Kind::ClearHold:
    rx.clearHold();
    return {};
  case Kind::RecordStart:
  case Kind::RecordStop: {
    // A timer's run replaces whatever records: it knows what it does.
    if (origin != RequestOrigin::Timer && m_recording == (r.kind == Kind::RecordStart))
      return {RequestOutcome::Kind::AlreadyThere, 0, {}};
    const QString failed = r.action ? r.action() : QString();
    if (!failed.isEmpty())
      return {RequestOutcome::Kind::Failed, 0, failed};
    return {};
  }
  }
  return {};
}

void ReceiverControl::requestRemote(RequestOrigin origin, quint64 tag,
                                    const ReceiverRequest &request,
                                    std::function<void(RemoteOutcome)> done) {
  switch (rule(origin, request.kind, situation())) {
  case Verdict::Go:
    break;
  case Verdict::NotReady:
    done(RemoteOutcome::Unreachable);
    return;
  case Verdict::Role:
    done(RemoteOutcome::Role);
    return;
  default: // nobody is asked for a client
    done(RemoteOutcome::Busy);
    return;
  }
  Receiver::RemoteSet set;
  set.kind =
      request.kind == Kind::Tune ? Receiver::RemoteSet::Tune : Receiver::RemoteSet::Frequency;
  set.khz = request.khz;
  set.mode = request.modeDigit;
  set.bandwidth = request.bandwidthDigit;
  m_receiver->requestRemote(tag, set, [done = std::move(done)](Receiver::RemoteOutcome o) {
    switch (o) {
    case Receiver::RemoteOutcome::Confirmed:
      done(RemoteOutcome::Confirmed);
      break;
    case Receiver::RemoteOutcome::AlreadyThere:
      done(RemoteOutcome::AlreadyThere);
      break;
    case Receiver::RemoteOutcome::Unreachable:
      done(RemoteOutcome::Unreachable);
      break;
    }
  });
}

void ReceiverControl::cancelRemote(quint64 tag) { m_receiver->cancelRemote(tag); }

void ReceiverControl::hold(const QString &why) {
  if (why == m_busy)
    return;
  m_busy = why;
  m_takenOver = false;
  Q_EMIT busyChanged(why);
}

void ReceiverControl::setRecording(bool on) { m_recording = on; }

bool ReceiverControl::settled() const {
  return m_receiver->answeredRequest() >= m_requested.request &&
         (!m_requested.frequency ||
          m_receiver->answeredRequest() >= m_requested.frequency->request);
}

// The status reply that answers a request settles it: from then on the decoded state is the
// receiver's answer.
void ReceiverControl::follow(const ReceiverState &state, unsigned what) {
  if (!(what & ReceiverState::Status))
    return;
  const quint64 answered = m_receiver->answeredRequest();
  // Tuned elsewhere: the held maximum starts again with the new station's readings, rather
  // than showing the old one's until it runs out.
  if (m_newStation && answered >= m_newStation) {
    m_newStation = 0;
    m_receiver->clearHold();
  }
  if (answered >= m_requested.request) {
    m_requested.mode.reset();
    m_requested.bandwidth.reset();
    m_requested.channel.reset();
  }
  if (m_requested.frequency && answered >= m_requested.frequency->request) {
    const QString typed = m_requested.frequency->text;
    m_requested.frequency.reset();
    Q_EMIT typedAnswered(typed, state.frequencyKhz());
  }
  if (m_tuningOpen && answered >= m_requested.request) {
    m_tuningOpen = false;
    Q_EMIT tuningSettled(m_tuningOrigin);
  }
}
