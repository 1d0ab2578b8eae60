#include "Service.h"

#include "AppLog.h"
#include "PortChoice.h"

#include <QCoreApplication>
#include <QSocketNotifier>

#ifdef Q_OS_UNIX
#include <csignal>
#include <unistd.h>
#endif

namespace {
#ifdef Q_OS_UNIX
int signalPipe[2] = {-1, -1};

// A signal handler may do next to nothing: it writes a byte that the event loop reads.
void onSignal(int) {
  const char byte = 1;
  [[maybe_unused]] const auto written = ::write(signalPipe[1], &byte, 1);
}

// SIGTERM (systemd's stop) and SIGINT (Ctrl+C) end the event loop, so that everything is closed
// in order rather than cut off.
void quitOnSignals(QObject *owner) {
  if (::pipe(signalPipe) != 0) {
    qCWarning(lcApp, "no pipe for signals: SIGTERM ends the service without closing it");
    return;
  }
  auto *notifier = new QSocketNotifier(signalPipe[0], QSocketNotifier::Read, owner);
  QObject::connect(notifier, &QSocketNotifier::activated, owner, [notifier] {
    char byte = 0;
    [[maybe_unused]] const auto got = ::read(signalPipe[0], &byte, 1);
    notifier->setEnabled(false);
    QCoreApplication::quit();
  });
  struct sigaction action {};
  action.sa_handler = onSignal;
  sigemptyset(&action.sa_mask);
  action.sa_flags = SA_RESTART;
  sigaction(SIGTERM, &action, nullptr);
  sigaction(SIGINT, &action, nullptr);
}
#endif
} // namespace

Service::Service(const CommandLine &cmd)
    : m_cmd(cmd), m_receiver(std::make_unique<Receiver>(choosePort(cmd, m_settings))),
      m_onAir(m_receiver.get(), &m_schedule), m_rigctl(m_receiver.get(), m_settings.rigctl()),
      m_web({m_receiver.get(), &m_records, &m_schedule, &m_onAir}, m_settings.web()) {
  if (!cmd.simulate)
    connect(m_receiver.get(), &Receiver::portOpened, this,
            [this](const QString &name) { m_settings.setPort(name); });
  connect(m_receiver.get(), &Receiver::portLost, this,
          [](const QString &reason) { qCWarning(lcApp, "%s", qPrintable(reason)); });
  connect(&m_rigctl, &ServerFeature::settingsChanged, this,
          [this] { m_settings.setRigctl(m_rigctl.settings()); });
  connect(&m_web, &ServerFeature::settingsChanged, this,
          [this] { m_settings.setWeb(m_web.settings()); });
}

Service::~Service() {
  m_web.page().close();
  m_rigctl.server().close();
  if (m_receiver->portOpen())
    m_receiver->switchPort();
}

int Service::run() {
  m_file.open(Settings::stationFilePath());
  if (!m_file.problem().isEmpty())
    qCWarning(lcApp, "%s", qPrintable(m_file.problem()));
  m_records.load();
  m_schedules.reload();
  qCInfo(
      lcApp, "%s",
      qPrintable(tr("Stationsliste %1: %n Station(en)", nullptr, int(m_records.stations().size()))
                     .arg(Settings::stationFilePath())));
  const Receiver::Switched opened = m_receiver->switchPort();
  if (opened.open)
    qCInfo(lcApp, "%s", qPrintable(tr("Empfänger an %1").arg(m_receiver->portName())));
  // A port that did not open is said by the link itself; the servers run all the same, and the
  // page tells its visitors that the port is closed.
  m_rigctl.start(m_cmd.rigctld, m_cmd.rigctldNetwork);
  m_web.start({m_cmd.web, m_cmd.webCertificate, m_cmd.webKey, m_cmd.webHosts, {}, {}});
  if (!m_rigctl.status().listening && !m_web.status().listening)
    qCWarning(lcApp, "%s",
              qPrintable(tr("Weder rigctld-Server noch Web-Seite laufen: mit --rigctld oder --web "
                            "einschalten.")));
#ifdef Q_OS_UNIX
  quitOnSignals(this);
#endif
  const int rc = QCoreApplication::exec();
  qCInfo(lcApp, "%s", qPrintable(tr("Beendet.")));
  return rc;
}
