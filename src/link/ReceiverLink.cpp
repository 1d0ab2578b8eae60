#include "ReceiverLink.h"

#include "EkdPort.h"

#include <QCoreApplication>
#include <QElapsedTimer>

ReceiverLink::ReceiverLink(EkdPort *port, QObject *parent) : QObject(parent), m_port(port) {
  m_senden.setInterval(PacerIntervalMs);
  m_senden.setTimerType(Qt::PreciseTimer);
  m_totmann.setInterval(TotmannIntervalMs);
  connect(&m_senden, &QTimer::timeout, this, &ReceiverLink::tickSenden);
  connect(&m_totmann, &QTimer::timeout, this, &ReceiverLink::tickTotmann);
  connect(m_port, &EkdPort::onComm, this, &ReceiverLink::dispatch);
  connect(m_port, &EkdPort::portLost, this, [this] { setColour(LinkColour::Hellgruen); });
  m_state.portOpen = m_port->portOpen();
  m_state.ctsHolding = m_port->ctsHolding();
  m_pause = [this](double s) { waitOnEvents(s); };
  m_totmann.start();
}

void ReceiverLink::queueCommand(const QString &text) {
  m_befehl = text;
  m_befehlNeu = true;
  ++m_queued;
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
  m_sendepuffer = text;
  m_sendezeiger = 1;
  m_senden.start();
}

void ReceiverLink::tickSenden() {
  if (!m_port->portOpen())
    return; // hold: text and position stay until the port is back or a request replaces them
  if (m_sendezeiger < 1) {
    // ENTER switched the pacer on before any transmission: nothing to send from.
    m_senden.stop();
    return;
  }
  const qsizetype i = m_sendezeiger - 1;
  if (i < m_sendepuffer.size() && m_sendepuffer.at(i) == QLatin1Char(','))
    m_sendepuffer[i] = QLatin1Char('.');
  if (i < m_sendepuffer.size())
    m_port->output(QString(m_sendepuffer.at(i)));
  if (m_sendezeiger < m_sendepuffer.size()) {
    ++m_sendezeiger;
    return;
  }
  m_sendepuffer.clear();
  m_senden.stop();
}

bool ReceiverLink::getFRQ() {
  m_totmann.start();
  m_senden.stop();
  if (!m_port->ctsHolding())
    return false;
  setColour(LinkColour::Gruen);
  m_port->setRThreshold(10);
  m_port->discardInput();
  m_sent = m_queued;
  startTransmission(m_befehl);
  return true;
}

void ReceiverLink::getFST() {
  m_totmann.start();
  m_senden.stop();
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
  m_sendepuffer = QStringLiteral("A01");
  m_port->setRThreshold(0);
  m_sendezeiger = 1;
  m_senden.start();
  warten(PauseAfterStatus);
  m_port->discardInput();
  getFST();
}

void ReceiverLink::warten(double seconds) { m_pause(seconds); }

// Blocks on the event queue until an event comes or the deadline passes; never spins.
void ReceiverLink::waitOnEvents(double seconds) {
  const qint64 ms = static_cast<qint64>(seconds * 1000.0);
  QElapsedTimer elapsed;
  elapsed.start();
  QTimer wake;
  wake.setSingleShot(true);
  wake.setTimerType(Qt::PreciseTimer);
  wake.start(static_cast<int>(ms));
  while (elapsed.elapsed() < ms) {
    QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents);
    if (!m_port->portOpen())
      return;
  }
}

void ReceiverLink::dispatch() {
  switch (m_port->commEvent()) {
  case EkdPort::EvReceive:
    m_buffer = m_port->input();
    switch (m_port->rThreshold()) {
    case 10:
      m_totmann.stop();
      if (m_sent == m_queued)
        m_befehlNeu = false;
      m_state.status = StatusReply::decode(m_buffer);
      ++m_state.statusReplies;
      announce(ReceiverState::Status);
      afterStatus();
      break;
    case 3:
      m_totmann.stop();
      m_state.meter.reading(m_buffer);
      ++m_state.levelReadings;
      announce(ReceiverState::Level);
      if (m_befehlNeu)
        getFRQ();
      else
        getFST();
      break;
    default:
      break;
    }
    break;
  case EkdPort::EvCts:
    if (m_port->ctsHolding()) {
      setColour(LinkColour::Gruen);
      m_sendepuffer.clear();
      m_befehl = QStringLiteral("C01");
      getFRQ();
      announce(ReceiverState::CtsRaised);
    } else {
      setColour(LinkColour::Rot);
    }
    break;
  default:
    break;
  }
}

void ReceiverLink::tickTotmann() {
  ++m_totmannZaehler;
  if (m_totmannZaehler > 1) {
    // A request that went out stays guarded, so a second lost reply cannot stall the link;
    // only a request that found no CTS (or no port) lets the timer rest.
    if (!getFRQ())
      m_totmann.stop();
  }
}

bool ReceiverLink::clickRs232() {
  m_port->setPortOpen(!m_port->portOpen());
  if (m_port->portOpen()) {
    setColour(LinkColour::Rot);
    m_befehl = QStringLiteral("C01");
    m_totmann.start();
    return true;
  }
  setColour(LinkColour::Hellgruen);
  return false;
}
