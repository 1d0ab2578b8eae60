#include "Receiver.h"

#include "CommandSet.h"
#include "EkdPort.h"
#include "SerialDevicePort.h"
#include "WireTrace.h"

#include <algorithm>

Receiver::Receiver(std::unique_ptr<EkdPort> port, QObject *parent)
    : QObject(parent), m_port(std::move(port)),
      m_serial(qobject_cast<SerialDevicePort *>(m_port.get())),
      m_link(std::make_unique<ReceiverLink>(m_port.get())) {
  connect(m_link.get(), &ReceiverLink::stateChanged, this, &Receiver::followLine);
  connect(m_link.get(), &ReceiverLink::stateChanged, this, &Receiver::stateChanged);
  connect(m_link.get(), &ReceiverLink::behindAnswered, this,
          [this](quint64 tag) { finishRemote(tag, RemoteOutcome::Confirmed); });
  connect(m_port.get(), &EkdPort::portLost, this, &Receiver::portLost);
}

Receiver::~Receiver() = default;

bool Receiver::portOpen() const { return m_port->portOpen(); }
bool Receiver::ctsHolding() const { return m_port->ctsHolding(); }
QString Receiver::portName() const { return m_port->portName(); }

Receiver::Switched Receiver::switchPort() {
  const bool wasOpen = m_port->portOpen();
  Switched out;
  out.open = m_link->clickRs232();
  if (out.open)
    Q_EMIT portOpened(m_port->portName());
  else if (!wasOpen)
    out.error = m_port->lastError();
  if (!out.error.isEmpty())
    qCWarning(lcPort, "%s", qPrintable(out.error)); // also for a terminal without a window
  return out;
}

Receiver::Switched Receiver::choosePort(const QString &device) {
  if (!m_serial)
    return {m_port->portOpen(), QString()};
  if (m_serial->portOpen())
    m_link->clickRs232(); // close the old one first
  m_serial->setDevice(device);
  Q_EMIT portChosen(device);
  return switchPort();
}

quint64 Receiver::queue(const QString &command) { return m_link->queueCommand(command); }

void Receiver::setBusy(const QString &why) {
  if (why == m_busy)
    return;
  m_busy = why;
  m_takenOver = false;
  Q_EMIT busyChanged(why);
}

bool Receiver::mayRetune() {
  if (m_busy.isEmpty() || m_takenOver)
    return true;
  m_takenOver = askWhileBusy && askWhileBusy(m_busy);
  if (!m_takenOver)
    qCInfo(lcPort, "not retuned: %s", qPrintable(m_busy));
  return m_takenOver;
}

void Receiver::tune(double khz, int mode, int bandwidth) {
  if (mayRetune())
    queue(CommandSet::tune(khz, mode, bandwidth));
}
void Receiver::tuneAsStored(const QString &qrg, const QString &mode, const QString &bandwidth) {
  if (mayRetune())
    queue(CommandSet::tune(CommandSet::asTyped(qrg), mode, bandwidth));
}
void Receiver::setFrequency(double khz) {
  if (mayRetune())
    queue(CommandSet::frequency(CommandSet::khz(khz)));
}
quint64 Receiver::setFrequencyTyped(const QString &entry) {
  return mayRetune() ? queue(CommandSet::frequency(CommandSet::asTyped(entry))) : 0;
}
void Receiver::setMode(int digit) {
  if (mayRetune())
    queue(CommandSet::mode(digit));
}
void Receiver::setBandwidth(int digit) {
  if (mayRetune())
    queue(CommandSet::bandwidth(digit));
}
void Receiver::stepUp() {
  if (mayRetune())
    queue(CommandSet::stepUp());
}
void Receiver::stepDown() {
  if (mayRetune())
    queue(CommandSet::stepDown());
}
void Receiver::setStepSize(double khz) {
  queue(CommandSet::stepSize(khz));
  m_link->noteSettings(khz, std::nullopt);
}
void Receiver::setAgc(int code) {
  queue(CommandSet::agc(code));
  m_link->noteSettings(std::nullopt, code);
}
void Receiver::callChannel(const QString &channel) {
  if (mayRetune())
    queue(CommandSet::callChannel(channel));
}
void Receiver::storeChannel(const QString &channel) { queue(CommandSet::storeChannel(channel)); }
void Receiver::repeatCommand() {
  if (mayRetune())
    m_link->repeatCommand();
}
void Receiver::startPacer() { m_link->Senden.start(); }
void Receiver::clearHold() { m_link->clickLevel(); }

bool Receiver::showsAlready(const RemoteSet &set) const {
  const ReceiverState &s = state();
  const ReceiverLink::Variables &v = m_link->variables();
  // Fresh: the newest command has been answered, nothing waits, and not long ago.
  const bool fresh = m_lastStatus.isValid() && m_lastStatus.elapsed() < FreshMs && !v.Befehl_neu &&
                     m_link->behindCount() == 0 && m_link->behindOnLine() == 0;
  if (!fresh || !s.frequencyKhz() || CommandSet::khz(*s.frequencyKhz()) != CommandSet::khz(set.khz))
    return false;
  return set.kind == RemoteSet::Frequency ||
         (s.mode() == set.mode && s.bandwidth() == set.bandwidth);
}

void Receiver::requestRemote(quint64 tag, const RemoteSet &set,
                             std::function<void(RemoteOutcome)> done) {
  if (!m_busy.isEmpty()) {
    done(RemoteOutcome::Busy);
    return;
  }
  if (!canSend()) {
    done(RemoteOutcome::Unreachable);
    return;
  }
  if (showsAlready(set)) {
    done(RemoteOutcome::AlreadyThere);
    return;
  }
  m_remote.push_back({tag, std::move(done)});
  m_link->queueBehind(tag, set.kind == RemoteSet::Tune
                               ? CommandSet::tune(set.khz, set.mode, set.bandwidth)
                               : CommandSet::frequency(CommandSet::khz(set.khz)));
}

void Receiver::cancelRemote(quint64 tag) {
  m_link->dropBehind(tag);
  std::erase_if(m_remote, [tag](const Pending &p) { return p.tag == tag; });
}

void Receiver::finishRemote(quint64 tag, RemoteOutcome outcome) {
  const auto it = std::find_if(m_remote.begin(), m_remote.end(),
                               [tag](const Pending &p) { return p.tag == tag; });
  if (it == m_remote.end())
    return;
  const auto done = std::move(it->done);
  m_remote.erase(it);
  done(outcome);
}

// The line going down fails every set still waiting or on its way.
void Receiver::followLine(const ReceiverState &s, unsigned what) {
  if (what & ReceiverState::Status)
    m_lastStatus.start();
  if (!(what & ReceiverState::Line) || (s.portOpen && s.ctsHolding))
    return;
  m_lastStatus.invalidate();
  m_link->clearBehind();
  auto failed = std::move(m_remote);
  m_remote.clear();
  for (Pending &p : failed)
    p.done(RemoteOutcome::Unreachable);
}
