/*
 * Keeps one rigctld server on the address and port in m_at. start() parses the asked address into
 * m_at and turns down an unconfirmed one beyond loopback, while request() puts that question to
 * the operator; both then go through switchOn(), which listens and remembers. m_at outlives a
 * switch-off, so the menu brings the server back at the address last parsed.
 */
#include "RigctlFeature.h"

#include "FeatureLog.h"
#include "PortHolder.h"

RigctlFeature::RigctlFeature(Receiver *receiver, const RigctlSettings &settings, QObject *parent)
    : ServerFeature(parent), m_server(receiver), m_settings(settings) {
  connect(&m_server, &RigctlServer::clientsChanged, this, &ServerFeature::statusChanged);
}

void RigctlFeature::start(const RigctlSettings &asked) {
  clearProblems();
  if (asked.listen == Off && m_settings.listen != Off)
    remember({asked.listen, m_settings.network});
  // meansOn() writes m_at only when the text parses, so "off", empty or unreadable text leaves the
  // former address for a later request(true).
  if (!meansOn(asked.listen, &m_at)) {
    m_server.close();
    Q_EMIT statusChanged();
    return;
  }
  const bool sure = asked.network;
  if (!m_at.address.isLoopback() && !sure) {
    setProblem(tr("Der Netzwerk-Server (rigctld) wurde nicht gestartet: %1 ist "
                  "vom Netz aus erreichbar, und das Protokoll kennt keine "
                  "Anmeldung. Mit --rigctld-network bestätigen oder über einen "
                  "SSH-Tunnel auf 127.0.0.1 gehen.")
                   .arg(where()));
    Q_EMIT statusChanged();
    return;
  }
  switchOn(true, sure);
}

void RigctlFeature::stop() {
  m_server.close();
  Q_EMIT statusChanged();
}

QString RigctlFeature::where() const {
  ListenAddress at = m_at;
  if (m_server.isListening())
    at.port = m_server.port();
  return at.text();
}

void RigctlFeature::remember(const RigctlSettings &settings) {
  m_settings = settings;
  Q_EMIT settingsChanged();
}

// From the menu: an address beyond loopback is asked about first.
QString RigctlFeature::request(bool on) {
  bool confirmed = m_at.address.isLoopback() || m_settings.network;
  if (on && !confirmed) {
    // With no confirmNetwork set the answer is no, and the server stays as it was.
    confirmed = confirmNetwork && confirmNetwork(where());
    if (!confirmed) {
      Q_EMIT statusChanged();
      return QString();
    }
  }
  switchOn(on, confirmed);
  // error() rather than problem(), which would fall back to the network warning and make a
  // successful start look failed.
  return on && !m_server.isListening() ? error() : QString();
}

// The setting changes only when the server listens (or is switched off).
void RigctlFeature::switchOn(bool on, bool confirmed) {
  clearProblems();
  if (!on) {
    m_server.close();
    // The network confirmation survives a switch-off, so switching on again at the same address
    // does not ask anew.
    remember({QString(Off), m_settings.network});
    Q_EMIT statusChanged();
    return;
  }
  if (!m_server.listen(m_at.address, m_at.port)) {
    QString why = m_server.error();
    if (PortHolder::taken(m_at.address, m_at.port))
      why += QLatin1Char(' ') + PortHolder::advice(m_at.port, PortHolder::holder(m_at.port),
                                                   PortHolder::freeNear(m_at.address, m_at.port),
                                                   QStringLiteral("--rigctld"));
    // Passed as already logged: setProblem() then only keeps the text for the status.
    setProblem(why, true);
    Q_EMIT statusChanged();
    return;
  }
  remember({m_at.text(), !m_at.address.isLoopback() && confirmed});
  qCInfo(lcFeatures, "%s", qPrintable(tr("rigctld-Server: %1").arg(where())));
  if (!m_at.address.isLoopback())
    setWarning(tr("Achtung: der Netzwerk-Server (rigctld) ist auf %1 vom Netz "
                  "aus erreichbar, ohne Anmeldung: wer ihn erreicht, kann den "
                  "Empfänger abstimmen.")
                   .arg(where()));
  Q_EMIT statusChanged();
}

ServerFeature::Status RigctlFeature::status() const {
  Status s;
  s.feature = Status::Feature::Rigctl;
  s.listening = s.wanted = m_server.isListening();
  s.where = where();
  s.clients = m_server.clientCount();
  s.problem = problem();
  return s;
}
