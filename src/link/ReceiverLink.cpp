#include "ReceiverLink.h"

#include "EkdPort.h"

#include <QCoreApplication>
#include <QElapsedTimer>

ReceiverLink::ReceiverLink(EkdPort *port, QObject *parent) : QObject(parent), m_port(port) {
  Senden.setInterval(PacerIntervalMs);
  Senden.setTimerType(Qt::PreciseTimer);
  totmann.setInterval(DeadManIntervalMs);
  connect(&Senden, &QTimer::timeout, this, &ReceiverLink::Senden_Timer);
  connect(&totmann, &QTimer::timeout, this, &ReceiverLink::totmann_Timer);
  connect(m_port, &EkdPort::onComm, this, &ReceiverLink::EKD_Port_OnComm);
  connect(m_port, &EkdPort::portLost, this, [this] { setColour(LinkColour::Hellgruen); });
  m_state.portOpen = m_port->portOpen();
  m_state.ctsHolding = m_port->ctsHolding();
  m_pause = [this](double s) { waitOnEvents(s); };
  totmann.start();
}

quint64 ReceiverLink::queueCommand(const QString &text) {
  v.Befehl = text;
  v.Befehl_neu = true;
  return ++m_queued;
}

void ReceiverLink::queueBehind(quint64 id, const QString &text) { m_behind.emplace_back(id, text); }

void ReceiverLink::dropBehind(quint64 id) {
  std::erase_if(m_behind, [id](const auto &entry) { return entry.first == id; });
}

void ReceiverLink::clearBehind() {
  m_behind.clear();
  m_fedId = 0;
  m_fedNumber = 0;
}

void ReceiverLink::announce(unsigned what) {
  m_state.portOpen = m_port->portOpen();
  m_state.ctsHolding = m_port->ctsHolding();
  Q_EMIT stateChanged(m_state, what);
}

void ReceiverLink::setColour(LinkColour colour, unsigned also) {
  m_state.colour = colour;
  announce(ReceiverState::Line | also);
}

void ReceiverLink::startTransmission(const QString &text) {
  v.Sendepuffer = text;
  v.Sendezeiger = 1;
  Senden.start();
}

void ReceiverLink::Senden_Timer() {
  if (!m_port->portOpen())
    return; // hold: text and position stay until the port is back or a request replaces them
  if (v.Sendezeiger < 1) {
    // ENTER switched the pacer on before any transmission: nothing to send from.
    Senden.stop();
    return;
  }
  // Commands carry the receiver's decimal point already (CommandSet): nothing to repair here.
  const qsizetype i = v.Sendezeiger - 1;
  if (i < v.Sendepuffer.size())
    m_port->output(QString(v.Sendepuffer.at(i)));
  if (v.Sendezeiger < v.Sendepuffer.size()) {
    ++v.Sendezeiger;
    return;
  }
  v.Sendepuffer.clear();
  Senden.stop();
}

bool ReceiverLink::get_FRQ() {
  totmann.start();
  Senden.stop();
  if (!m_port->ctsHolding())
    return false;
  setColour(LinkColour::Gruen);
  m_port->setRThreshold(10);
  m_port->discardInput();
  m_sent = m_queued;
  startTransmission(v.Befehl);
  return true;
}

void ReceiverLink::get_FST() {
  totmann.start();
  Senden.stop();
  if (m_port->ctsHolding()) {
    m_port->setRThreshold(3);
    m_port->discardInput();
    startTransmission(QStringLiteral("e"));
  } else {
    // Grey says "open, but the receiver is silent"; a port closed during the pause stays
    // light green.
    setColour(m_port->portOpen() ? LinkColour::Grau : LinkColour::Hellgruen);
  }
}

void ReceiverLink::afterStatus() {
  v.Sendepuffer = QStringLiteral("A01");
  m_port->setRThreshold(0);
  v.Sendezeiger = 1;
  Senden.start();
  warten(PauseAfterStatus);
  m_port->discardInput();
  get_FST();
}

void ReceiverLink::warten(double seconds) { m_pause(seconds); }

// Blocks on the event queue until the deadline passes; never spins.
void ReceiverLink::waitOnEvents(double seconds) {
  QElapsedTimer elapsed;
  elapsed.start();
  waitForEvents(
      static_cast<qint64>(seconds * 1000.0), [&elapsed] { return elapsed.elapsed(); },
      [this] { return !m_port->portOpen(); });
}

// A wake-up is always set while it waits: a timer may come a little before the deadline by this
// clock (on Windows its milliseconds are counted by another clock), and a wait with nothing set
// would last until something else happened.
void ReceiverLink::waitForEvents(qint64 ms, const std::function<qint64()> &elapsedMs,
                                 const std::function<bool()> &cancelled) {
  QTimer wake;
  wake.setSingleShot(true);
  wake.setTimerType(Qt::PreciseTimer);
  for (qint64 left = ms - elapsedMs(); left > 0; left = ms - elapsedMs()) {
    if (!wake.isActive())
      wake.start(static_cast<int>(left));
    QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents);
    if (cancelled())
      return;
  }
}

void ReceiverLink::EKD_Port_OnComm() {
  switch (m_port->commEvent()) {
  case EkdPort::EvReceive:
    v.Buffer = m_port->input();
    switch (m_port->rThreshold()) {
    case 10: {
      totmann.stop();
      if (m_sent == m_queued)
        v.Befehl_neu = false;
      m_answered = m_sent;
      m_state.status = StatusReply::decode(v.Buffer);
      ++m_state.statusReplies;
      announce(ReceiverState::Status | heard());
      if (m_fedNumber != 0 && m_sent == m_fedNumber) {
        const quint64 answered = m_fedId;
        m_fedId = m_fedNumber = 0;
        Q_EMIT behindAnswered(answered);
      }
      afterStatus();
      break;
    }
    case 3:
      totmann.stop();
      m_state.meter.reading(v.Buffer);
      ++m_state.levelReadings;
      announce(ReceiverState::Level | heard());
      if (!v.Befehl_neu && !m_behind.empty()) {
        // Nothing of the operator's waits: the oldest command of another program goes now.
        v.Befehl = m_behind.front().second;
        v.Befehl_neu = true;
        m_fedId = m_behind.front().first;
        m_fedNumber = ++m_queued;
        m_behind.pop_front();
      }
      if (v.Befehl_neu)
        get_FRQ();
      else
        get_FST();
      break;
    default:
      break;
    }
    break;
  case EkdPort::EvCts:
    if (m_port->ctsHolding()) {
      setColour(LinkColour::Gruen);
      v.Sendepuffer.clear();
      v.Befehl = QStringLiteral("C01");
      ++m_queued;
      get_FRQ();
      announce(ReceiverState::CtsRaised);
    } else {
      setColour(LinkColour::Rot);
    }
    break;
  default:
    break;
  }
}

void ReceiverLink::totmann_Timer() {
  ++v.Totmann_Zaehler;
  if (v.Totmann_Zaehler > 1) {
    // A request that went out stays guarded, so a second lost reply cannot stall the link;
    // only a request that found no CTS (or no port) lets the timer rest.
    if (!get_FRQ()) {
      totmann.stop();
    } else {
      ++m_state.unanswered;
      announce(ReceiverState::Silence);
    }
  }
}

// A reply came: the receiver is no longer silent.
unsigned ReceiverLink::heard() {
  if (m_state.unanswered == 0)
    return 0;
  m_state.unanswered = 0;
  return ReceiverState::Silence;
}

bool ReceiverLink::clickRs232() {
  m_port->setPortOpen(!m_port->portOpen());
  m_state.unanswered = 0;
  if (m_port->portOpen()) {
    setColour(LinkColour::Rot);
    v.Befehl = QStringLiteral("C01");
    ++m_queued;
    totmann.start();
    return true;
  }
  setColour(LinkColour::Hellgruen);
  return false;
}
