#include "WebFeature.h"

#include "FeatureLog.h"

#include <QFileInfo>

WebFeature::WebFeature(const WebPanel::Sources &sources, const WebSettings &settings,
                       QObject *parent)
    : ServerFeature(parent), m_page(sources), m_settings(settings) {
  connect(&m_page, &WebPanel::channelsChanged, this, &ServerFeature::statusChanged);
}

void WebFeature::start(const WebSettings &commandLine) {
  WebSettings s = m_settings;
  if (commandLine.certificate == Off) {
    s.certificate.clear();
    s.key.clear();
  } else if (!commandLine.certificate.isEmpty()) {
    s.certificate = QFileInfo(commandLine.certificate).absoluteFilePath();
    s.key = QFileInfo(commandLine.key).absoluteFilePath();
  }
  if (!commandLine.hosts.isEmpty())
    s.hosts = commandLine.hosts == Off ? QString() : commandLine.hosts;
  const bool fromCommandLine = !commandLine.listen.isEmpty();
  const QString asked = fromCommandLine ? commandLine.listen : s.listen;
  if (asked == Off && fromCommandLine)
    s.listen = asked;
  if (s.certificate != m_settings.certificate || s.key != m_settings.key ||
      s.hosts != m_settings.hosts || s.listen != m_settings.listen)
    remember(s);
  m_page.setHostNames(s.hosts.split(QLatin1Char(','), Qt::SkipEmptyParts));
  m_page.setPasswords(s.operatePassword, s.listenPassword);
  if (!meansOn(asked, &m_at)) {
    Q_EMIT statusChanged();
    return;
  }
  switchOn(true);
}

void WebFeature::remember(const WebSettings &settings) {
  m_settings = settings;
  Q_EMIT settingsChanged();
}

// The setting changes only when the page is served (or switched off).
void WebFeature::switchOn(bool on) {
  clearProblems();
  if (!on) {
    m_page.close();
    WebSettings s = m_settings;
    s.listen = QString(Off);
    remember(s);
    Q_EMIT statusChanged();
    return;
  }
  if (!m_page.listen(m_at.address, m_at.port, {m_settings.certificate, m_settings.key})) {
    setProblem(m_page.error());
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

QString WebFeature::request(bool on) {
  switchOn(on);
  if (on && !m_page.isListening())
    return error();
  return on ? warning() : QString();
}

ServerFeature::Status WebFeature::status() const {
  const bool listening = m_page.isListening();
  return {listening, listening ? m_page.url() : m_at.text(), m_page.channelCount(), problem()};
}
