/*
 * Drives the receiver's web page on behalf of the server features and keeps the settings it is
 * served with. start, request and moveTo all lead to switchOn when the page is to be served; it
 * listens at m_at and stores that address only after listening has succeeded, so a failed attempt
 * leaves the remembered one alone. A failure sets a problem and, where a free port was found, an
 * alternative that status passes on.
 */
#include "WebFeature.h"

#include "FeatureLog.h"
#include "PortHolder.h"

WebFeature::WebFeature(const WebPanel::Sources &sources, const WebSettings &settings,
                       QObject *parent)
    : ServerFeature(parent), m_page(sources), m_settings(settings) {
  connect(&m_page, &WebPanel::channelsChanged, this, &ServerFeature::statusChanged);
}

void WebFeature::start(const WebSettings &asked) {
  clearProblems();
  WebSettings s = asked;
  // With an address asked for, the old value stands in for now, so the comparison below sees no
  // change of address; "off" passes through and is remembered at once.
  if (asked.listen != Off)
    s.listen = m_settings.listen; // an address is remembered once it is served
  if (s.certificate != m_settings.certificate || s.key != m_settings.key ||
      s.hosts != m_settings.hosts || s.listen != m_settings.listen)
    remember(s);
  m_page.setHostNames(s.hosts.split(QLatin1Char(','), Qt::SkipEmptyParts));
  m_page.setPasswords(s.operatePassword, s.listenPassword);
  // m_at is handed over as a pointer because switchOn takes its address from there, not from an
  // argument.
  if (!meansOn(asked.listen, &m_at)) {
    m_page.close();
    Q_EMIT statusChanged();
    return;
  }
  switchOn(true);
}

void WebFeature::stop() {
  m_page.close();
  Q_EMIT statusChanged();
}

void WebFeature::remember(const WebSettings &settings) {
  m_settings = settings;
  Q_EMIT settingsChanged();
}

// The setting changes only when the page is served (or switched off).
void WebFeature::switchOn(bool on) {
  clearProblems();
  // An offer from an earlier failure must not outlive a new attempt.
  m_instead.clear();
  if (!on) {
    m_page.close();
    WebSettings s = m_settings;
    s.listen = QString(Off);
    remember(s);
    Q_EMIT statusChanged();
    return;
  }
  // Certificate and key come from m_settings, which is why start remembers new ones before it
  // calls switchOn.
  if (!m_page.listen(m_at.address, m_at.port, {m_settings.certificate, m_settings.key})) {
    QString why = m_page.error();
    // Taken by another program: who, and a free port to take instead (offered in the menu).
    if (PortHolder::taken(m_at.address, m_at.port)) {
      // 0 stands for no free port; m_instead then stays empty.
      const quint16 free = PortHolder::freeNear(m_at.address, m_at.port);
      why += QLatin1Char(' ') + PortHolder::advice(m_at.port, PortHolder::holder(m_at.port), free,
                                                   QStringLiteral("--web"));
      if (free)
        m_instead = ListenAddress{m_at.address, free}.text();
    }
    setProblem(why);
    Q_EMIT statusChanged();
    return;
  }
  WebSettings s = m_settings;
  s.listen = m_at.text();
  remember(s);
  qCInfo(lcFeatures, "%s", qPrintable(tr("Web-Seite: %1").arg(m_page.url())));
  if (!m_at.address.isLoopback() && !m_page.tls())
    setWarning(tr("Achtung: die Web-Seite auf %1 ist nicht verschlüsselt: Passwörter und "
                  "alles, was sie zeigt, gehen lesbar durchs Netz. Mit --web-cert und "
                  "--web-key über TLS anbieten.")
                   .arg(m_page.url()));
  Q_EMIT statusChanged();
}

// The answer is the problem when serving failed, a warning when it is served unencrypted beyond
// loopback, and empty otherwise.
QString WebFeature::request(bool on) {
  switchOn(on);
  if (on && !m_page.isListening())
    return error();
  return on ? warning() : QString();
}

ServerFeature::Status WebFeature::status() const {
  Status s;
  s.feature = Status::Feature::Web;
  s.listening = s.wanted = m_page.isListening();
  s.where = s.listening ? m_page.url() : m_at.text();
  s.clients = m_page.channelCount();
  s.problem = problem();
  s.instead = s.listening ? QString() : m_instead;
  return s;
}

// A text that does not parse leaves a running page untouched. After that the old place is closed
// first, and m_at keeps the new one even when listening there fails, so status shows the address
// last tried.
QString WebFeature::moveTo(const QString &where) {
  const auto at = ListenAddress::parse(where);
  if (!at)
    return tr("„%1“ ist keine Adresse mit Port.").arg(where);
  m_page.close();
  m_at = *at;
  return request(true);
}
