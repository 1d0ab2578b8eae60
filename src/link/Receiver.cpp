/*
 * Turns typed requests into command texts for the link's queue and passes on the signals of port
 * and link. Tuning and setting requests go through queue(), whose number returns to the caller.
 * Sets from other programs take a second path: requestRemote() finishes them at once or keeps the
 * callback in m_remote under its tag, until the link reports that tag answered, cancelRemote()
 * removes it, or followLine() sees the line go down. m_lastStatus, restarted by each status reply,
 * tells how old the shown state is.
 */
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
  // Connected before the forwarding below, since slots run in connection order: m_lastStatus and
  // m_remote are up to date when listeners hear of the state.
  connect(m_link.get(), &ReceiverLink::stateChanged, this, &Receiver::followLine);
  connect(m_link.get(), &ReceiverLink::stateChanged, this, &Receiver::stateChanged);
  connect(m_link.get(), &ReceiverLink::behindAnswered, this,
          [this](quint64 tag) { finishRemote(tag, RemoteOutcome::Confirmed); });
  connect(m_port.get(), &EkdPort::portLost, this, &Receiver::portLost);
  // Made last: it follows each state before any view does.
  m_control = new ReceiverControl(this);
}

// Defined here, where EkdPort is a complete type, as unique_ptr needs to delete it. m_link is
// declared after m_port and so goes first, while its port pointer is still valid.
Receiver::~Receiver() = default;

bool Receiver::portOpen() const { return m_port->portOpen(); }
bool Receiver::ctsHolding() const { return m_port->ctsHolding(); }
QString Receiver::portName() const { return m_port->portName(); }

Receiver::Switched Receiver::switchPort() {
  // Closing an open port also ends with open false but is no failure, so lastError() is read only
  // when a closed port stayed closed.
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
  // switchPort() toggles: a port still open here would be closed by it instead of opened on the
  // new device.
  if (m_serial->portOpen())
    m_link->clickRs232(); // close the old one first
  m_serial->setDevice(device);
  Q_EMIT portChosen(device);
  return switchPort();
}

quint64 Receiver::queue(const QString &command) { return m_link->queueCommand(command); }

QString Receiver::busy() const { return m_control->busy(); }

quint64 Receiver::tune(double khz, int mode, int bandwidth) {
  return queue(CommandSet::tune(khz, mode, bandwidth));
}
quint64 Receiver::tuneAsStored(const QString &qrg, const QString &mode, const QString &bandwidth) {
  return queue(CommandSet::tune(CommandSet::asTyped(qrg), mode, bandwidth));
}
quint64 Receiver::setFrequency(double khz) {
  return queue(CommandSet::frequency(CommandSet::khz(khz)));
}
quint64 Receiver::setFrequencyTyped(const QString &entry) {
  return queue(CommandSet::frequency(CommandSet::asTyped(entry)));
}
quint64 Receiver::setMode(int digit) { return queue(CommandSet::mode(digit)); }
quint64 Receiver::setBandwidth(int digit) { return queue(CommandSet::bandwidth(digit)); }
quint64 Receiver::stepUp() { return queue(CommandSet::stepUp()); }
quint64 Receiver::stepDown() { return queue(CommandSet::stepDown()); }
quint64 Receiver::setStepSize(double khz) { return queue(CommandSet::stepSize(khz)); }
quint64 Receiver::setAgc(int code) { return queue(CommandSet::agc(code)); }
quint64 Receiver::callChannel(const QString &channel) {
  return queue(CommandSet::callChannel(channel));
}
quint64 Receiver::storeChannel(const QString &channel) {
  return queue(CommandSet::storeChannel(channel));
}
quint64 Receiver::repeatCommand() { return m_link->repeatCommand(); }
void Receiver::startPacer() { m_link->Senden.start(); }
void Receiver::clearHold() { m_link->clickLevel(); }

bool Receiver::showsAlready(const RemoteSet &set) const {
  const ReceiverState &s = state();
  const ReceiverLink::Variables &v = m_link->variables();
  // Fresh: the newest command has been answered, nothing waits, and not long ago.
  const bool fresh = m_lastStatus.isValid() && m_lastStatus.elapsed() < FreshMs && !v.Befehl_neu &&
                     m_link->behindCount() == 0 && m_link->behindOnLine() == 0;
  // Frequencies are compared in the form CommandSet::khz gives, the one a frequency command is
  // built from, not as raw doubles.
  if (!fresh || !s.frequencyKhz() || CommandSet::khz(*s.frequencyKhz()) != CommandSet::khz(set.khz))
    return false;
  return set.kind == RemoteSet::Frequency ||
         (s.mode() == set.mode && s.bandwidth() == set.bandwidth);
}

void Receiver::requestRemote(quint64 tag, const RemoteSet &set,
                             std::function<void(RemoteOutcome)> done) {
  if (!canSend()) {
    done(RemoteOutcome::Unreachable);
    return;
  }
  if (showsAlready(set)) {
    done(RemoteOutcome::AlreadyThere);
    return;
  }
  // Entered before it is queued, so finishRemote() finds the tag however soon the answer comes.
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
  // A tag cancelled or already failed with the line has no entry, so a late answer calls nothing.
  if (it == m_remote.end())
    return;
  // The callback is moved out and its entry erased first, because done may itself request or
  // cancel a set and change m_remote.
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
  // After an interruption showsAlready() must wait for a new status reply, even if the last one is
  // only seconds old.
  m_lastStatus.invalidate();
  m_link->clearBehind();
  // Taken into a local list so that a callback asking for a new set cannot disturb the loop.
  auto failed = std::move(m_remote);
  m_remote.clear();
  for (Pending &p : failed)
    p.done(RemoteOutcome::Unreachable);
}
