#include "Receiver.h"

#include "CommandSet.h"
#include "EkdPort.h"
#include "Recorder.h"
#include "SerialDevicePort.h"
#include "WireTrace.h"

#include <QCoreApplication>

#include <algorithm>

namespace {
using Kind = ReceiverRequest::Kind;
using Verdict = ReceiverRules::Verdict;

QString notReadyText() {
  return QCoreApplication::translate(
      "ReceiverControl", "Der Empfänger ist nicht bereit (Schnittstelle zu oder kein CTS).");
}

// The command a retune or setting sends.
QString commandFor(const ReceiverRequest &r) {
  switch (r.kind) {
  case Kind::Tune:
    return r.asText ? CommandSet::tune(CommandSet::asTyped(r.text), r.modeText, r.bandwidthText)
                    : CommandSet::tune(r.khz, r.modeDigit, r.bandwidthDigit);
  case Kind::Frequency:
    return CommandSet::frequency(r.asText ? CommandSet::asTyped(r.text) : CommandSet::khz(r.khz));
  case Kind::Mode:
    return CommandSet::mode(r.digit);
  case Kind::Bandwidth:
    return CommandSet::bandwidth(r.digit);
  case Kind::Step:
    return r.digit > 0 ? CommandSet::stepUp() : CommandSet::stepDown();
  case Kind::StepSize:
    return CommandSet::stepSize(r.khz);
  case Kind::Agc:
    return CommandSet::agc(r.digit);
  case Kind::CallChannel:
    return CommandSet::callChannel(r.text);
  case Kind::StoreChannel:
    return CommandSet::storeChannel(r.text);
  default:
    return {};
  }
}
} // namespace

Receiver::Receiver(std::unique_ptr<EkdPort> port, QObject *parent)
    : QObject(parent), m_port(std::move(port)),
      m_serial(qobject_cast<SerialDevicePort *>(m_port.get())),
      m_link(std::make_unique<ReceiverLink>(m_port.get())),
      m_view(std::make_unique<ReceiverView>(m_link->state())) {
  connect(m_link.get(), &ReceiverLink::stateChanged, this, &Receiver::fromLink);
  connect(m_link.get(), &ReceiverLink::behindAnswered, this,
          [this](quint64 request) { settle(request, RequestOutcome::Kind::Answered); });
  connect(m_port.get(), &EkdPort::portLost, this, &Receiver::portLost);
}

// Defined here, where EkdPort is a complete type, as unique_ptr needs to delete it. m_link is
// declared after m_port and so goes first, while its port pointer is still valid.
Receiver::~Receiver() = default;

bool Receiver::portOpen() const { return m_port->portOpen(); }
bool Receiver::ctsHolding() const { return m_port->ctsHolding(); }
QString Receiver::portName() const { return m_port->portName(); }
bool Receiver::recording() const { return m_recorder && m_recorder->recordingRuns(); }

ReceiverRules::Situation Receiver::situation() const {
  return {canSend(), !m_view->heldBy.isEmpty()};
}

RequestOutcome Receiver::refusal(Verdict verdict) const {
  switch (verdict) {
  case Verdict::NotReady:
    return {RequestOutcome::Kind::NotReady, 0, notReadyText()};
  case Verdict::Busy:
    return {RequestOutcome::Kind::Busy, 0, m_view->heldBy};
  case Verdict::Role:
    return {RequestOutcome::Kind::Refused, 0, {}};
  default:
    return {RequestOutcome::Kind::Declined, 0, m_view->heldBy};
  }
}

// One yes to a retune lets the rest of that run's retunes through; ending or replacing the
// timer's recording, or closing its port, is asked every time.
bool Receiver::askOperator(const ReceiverRequest &request) {
  if (request.retunes() && m_takenOver)
    return true;
  if (!m_operator || !m_operator->allows(request, m_view->heldBy)) {
    qCInfo(lcPort, "not done: %s", qPrintable(m_view->heldBy));
    return false;
  }
  if (request.retunes())
    m_takenOver = true;
  return true;
}

RequestOutcome Receiver::submit(RequestOrigin origin, const ReceiverRequest &request) {
  const Verdict verdict = ReceiverRules::rule(origin, request.kind, situation());
  if (verdict == Verdict::Ask ? !askOperator(request) : verdict != Verdict::Go) {
    qCDebug(lcPort, "request %d from %d refused (%d)", int(request.kind), int(origin),
            int(verdict));
    return refusal(verdict);
  }
  return carryOut(origin, request);
}

RequestOutcome Receiver::carryOut(RequestOrigin origin, const ReceiverRequest &r) {
  RequestOutcome done{RequestOutcome::Kind::Done, 0, {}};
  switch (r.kind) {
  case Kind::Port:
    return switchPort(r.device);
  case Kind::ClearHold:
    m_link->clickLevel();
    break;
  case Kind::Hold:
  case Kind::Release:
    setHeldBy(r.kind == Kind::Hold ? r.why : QString());
    break;
  case Kind::RecordStart:
  case Kind::RecordStop:
    return recordingRequest(origin, r);
  case Kind::Repeat:
    return queued(origin, r, m_link->repeatCommand());
  default:
    // Another program's set waits behind the operator's commands, and is not sent at all when
    // a fresh status reply already shows it.
    if (origin == RequestOrigin::Network)
      return showsAlready(r) ? RequestOutcome{RequestOutcome::Kind::AlreadyThere, ++m_number, {}}
                             : queueBehind(commandFor(r));
    return queued(origin, r, m_link->queueCommand(commandFor(r)));
  }
  done.request = ++m_number;
  return done;
}

RequestOutcome Receiver::queueBehind(const QString &command) {
  const quint64 n = ++m_number;
  m_link->queueBehind(n, command);
  m_open.push_back({n, 0});
  return {RequestOutcome::Kind::Queued, n, {}};
}

// What the operator asked for is kept beside what the receiver reports until it answers.
RequestOutcome Receiver::queued(RequestOrigin origin, const ReceiverRequest &r,
                                quint64 linkNumber) {
  const quint64 n = ++m_number;
  m_open.push_back({n, linkNumber});
  RequestedSettings &wanted = m_view->requested;
  switch (r.kind) {
  case Kind::Tune:
    if (!r.asText) {
      wanted.mode = r.modeDigit;
      wanted.bandwidth = r.bandwidthDigit;
    }
    break;
  case Kind::Frequency:
    if (r.asText)
      wanted.frequency = RequestedSettings::Typed{r.text, n};
    break;
  case Kind::Mode:
    wanted.mode = r.digit;
    break;
  case Kind::Bandwidth:
    wanted.bandwidth = r.digit;
    break;
  case Kind::CallChannel:
    wanted.channel = r.text;
    break;
  case Kind::StepSize:
    wanted.stepKhz = r.khz;
    break;
  case Kind::Agc:
    wanted.agc = r.digit;
    break;
  default:
    break;
  }
  if (r.retunes()) {
    wanted.request = n;
    m_view->tuningOrigin = origin;
    m_tuningOpen = true;
  }
  if (r.kind == Kind::Tune || r.kind == Kind::Frequency || r.kind == Kind::Step ||
      r.kind == Kind::CallChannel)
    m_newStation = n;
  if (r.enter)
    m_link->Senden.start(); // the ENTER button switches the pacer on as well
  if (r.kind == Kind::StepSize || r.kind == Kind::Agc)
    Q_EMIT changed(*m_view, ReceiverView::Settings);
  return {RequestOutcome::Kind::Queued, n, {}};
}

// The RS-232 button opens a closed port and closes an open one; a device chosen closes the
// present one, takes the new one and opens it.
RequestOutcome Receiver::switchPort(const QString &device) {
  if (!device.isEmpty() && m_serial) {
    if (m_serial->portOpen())
      m_link->clickRs232();
    m_serial->setDevice(device);
    Q_EMIT portChosen(device);
  }
  const bool wasOpen = m_port->portOpen();
  RequestOutcome out{RequestOutcome::Kind::Done, ++m_number, {}};
  if (!device.isEmpty() && !m_serial)
    return out; // the simulation cannot be swapped
  if (m_link->clickRs232()) {
    Q_EMIT portOpened(m_port->portName());
  } else if (!wasOpen) {
    out = {RequestOutcome::Kind::Failed, out.request, m_port->lastError()};
    qCWarning(lcPort, "%s", qPrintable(out.why)); // also for a terminal without a window
  }
  return out;
}

RequestOutcome Receiver::recordingRequest(RequestOrigin origin, const ReceiverRequest &r) {
  const bool start = r.kind == Kind::RecordStart;
  // A timer's run replaces whatever records: it knows what it does.
  if (recording() == start && !(start && origin == RequestOrigin::Timer))
    return {RequestOutcome::Kind::AlreadyThere, ++m_number, {}};
  if (!m_recorder)
    return {RequestOutcome::Kind::Failed, 0,
            QCoreApplication::translate("ReceiverControl", "Hier wird nicht aufgenommen.")};
  const quint64 n = ++m_number;
  if (!start) {
    // Let through while a timer holds: the operator said so.
    const bool overruled = origin != RequestOrigin::Timer && !m_view->heldBy.isEmpty();
    m_recorder->endRecording(
        overruled ? QCoreApplication::translate("ReceiverControl", "vom Bediener beendet")
                  : QString());
    return {RequestOutcome::Kind::Done, n, {}};
  }
  if (const QString failed = m_recorder->startRecording(r.recording); !failed.isEmpty())
    return {RequestOutcome::Kind::Failed, n, failed};
  return {RequestOutcome::Kind::Done, n, {}};
}

void Receiver::setHeldBy(const QString &why) {
  if (why == m_view->heldBy)
    return;
  m_view->heldBy = why;
  m_takenOver = false;
  Q_EMIT changed(*m_view, ReceiverView::HeldBy);
}

bool Receiver::showsAlready(const ReceiverRequest &set) const {
  const ReceiverState &s = state();
  const ReceiverLink::Variables &v = m_link->variables();
  // Fresh: the newest command has been answered, nothing waits, and not long ago.
  const bool fresh = m_lastStatus.isValid() && m_lastStatus.elapsed() < FreshMs && !v.Befehl_neu &&
                     m_link->behindCount() == 0 && m_link->behindOnLine() == 0;
  if (set.asText || (set.kind != Kind::Tune && set.kind != Kind::Frequency))
    return false;
  if (!fresh || !s.frequencyKhz() || CommandSet::khz(*s.frequencyKhz()) != CommandSet::khz(set.khz))
    return false;
  return set.kind == Kind::Frequency ||
         (s.mode() == set.modeDigit && s.bandwidth() == set.bandwidthDigit);
}

void Receiver::withdraw(quint64 request) {
  m_link->dropBehind(request);
  std::erase_if(m_open, [request](const Open &o) { return o.request == request; });
}

bool Receiver::answered(quint64 request) const {
  return std::none_of(m_open.begin(), m_open.end(),
                      [request](const Open &o) { return o.request == request; });
}

bool Receiver::allAnswered() const {
  return std::none_of(m_open.begin(), m_open.end(), [](const Open &o) { return o.line != 0; });
}

void Receiver::settle(quint64 request, RequestOutcome::Kind kind) {
  if (answered(request))
    return; // withdrawn, or settled already
  std::erase_if(m_open, [request](const Open &o) { return o.request == request; });
  Q_EMIT settled(request, {kind, request, {}});
}

// Each change of the line: the requests it answers or loses are settled after the view that
// shows their answer has been announced.
void Receiver::fromLink(const ReceiverState &s, unsigned what) {
  std::vector<quint64> answeredNow, lost;
  if (what & ReceiverState::Status) {
    m_lastStatus.start();
    for (const Open &o : m_open) {
      if (o.line != 0 && o.line <= m_link->answered())
        answeredNow.push_back(o.request);
    }
  }
  // The line going down fails every set of another program still waiting or on its way.
  if ((what & ReceiverState::Line) && !(s.portOpen && s.ctsHolding)) {
    m_lastStatus.invalidate();
    m_link->clearBehind();
    for (const Open &o : m_open) {
      if (o.line == 0)
        lost.push_back(o.request);
    }
  }
  std::erase_if(m_open, [&](const Open &o) {
    return std::find(answeredNow.begin(), answeredNow.end(), o.request) != answeredNow.end() ||
           std::find(lost.begin(), lost.end(), o.request) != lost.end();
  });
  what |= follow(what);
  Q_EMIT changed(*m_view, what);
  for (const quint64 n : answeredNow)
    Q_EMIT settled(n, {RequestOutcome::Kind::Answered, n, {}});
  for (const quint64 n : lost)
    Q_EMIT settled(n, {RequestOutcome::Kind::Lost, n, {}});
}

// The status reply that answers a request settles what was requested: from then on the decoded
// state is the receiver's answer.
unsigned Receiver::follow(unsigned what) {
  if (!(what & ReceiverState::Status))
    return 0;
  unsigned also = 0;
  RequestedSettings &wanted = m_view->requested;
  // Tuned elsewhere: the held maximum starts again with the new station's readings, rather
  // than showing the old one's until it runs out.
  if (m_newStation && answered(m_newStation)) {
    m_newStation = 0;
    m_link->clickLevel();
  }
  if (answered(wanted.request)) {
    wanted.mode.reset();
    wanted.bandwidth.reset();
    wanted.channel.reset();
  }
  if (wanted.frequency && answered(wanted.frequency->request)) {
    m_view->typedAnswer = {wanted.frequency->text, state().frequencyKhz()};
    wanted.frequency.reset();
    also |= ReceiverView::TypedAnswered;
  }
  if (m_tuningOpen && answered(wanted.request)) {
    m_tuningOpen = false;
    also |= ReceiverView::TuningSettled;
  }
  return also;
}
