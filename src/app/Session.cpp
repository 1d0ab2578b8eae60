#include "Session.h"

#include "Counted.h"

#include "AccessReader.h"
#include "BandWindow.h"
#include "HistoryWindow.h"
#include "Language.h"
#include "LogWindow.h"
#include "ScanWindow.h"
#include "ScheduleImport.h"
#include "ScheduleTable.h"
#include "ScheduleWindow.h"
#include "SerialDevicePort.h"
#include "SimulatedPort.h"
#include "StationExchange.h"
#include "StationPanel.h"

#include <QApplication>
#include <QDateTime>
#include <QFileDialog>
#include <QFileInfo>
#include <QMessageBox>
#include <QPushButton>
#include <QShortcut>
#include <QTextStream>
#include <QTimer>

#include <cmath>

Session::Session(const CommandLine &cmd) : Session(cmd, nullptr) {}

Session::Session(const CommandLine &cmd, std::unique_ptr<EkdPort> port)
    : m_cmd(cmd), m_receiver(std::make_unique<Receiver>(port ? std::move(port) : makePort())),
      m_onAir(m_receiver.get(), &m_schedule), m_levels(m_receiver.get()), m_scan(m_receiver.get()),
      m_server(m_receiver.get()), m_web({m_receiver.get(), &m_records, &m_schedule, &m_onAir}) {
  inform = [this](const QString &title, const QString &text) {
    QMessageBox::information(m_panel.get(), title, text);
  };
  confirmNetwork = [this](const QString &where) {
    return QMessageBox::question(
               m_panel.get(), tr("Netzwerk-Server"),
               tr("Der Netzwerk-Server (rigctld) soll auf %1 lauschen: von dort aus "
                  "kann jeder, der den Rechner erreicht, ohne Anmeldung den "
                  "Empfänger abstimmen.\n\nWirklich vom Netz aus erreichbar "
                  "machen?")
                   .arg(where),
               QMessageBox::Yes | QMessageBox::No, QMessageBox::No) == QMessageBox::Yes;
  };
  if (!cmd.simulate) {
    connect(m_receiver.get(), &Receiver::portOpened, this,
            [this](const QString &name) { m_settings.setPort(name); });
  }

  askAccessMove = [](const QString &path) {
    return QMessageBox::question(
               nullptr, tr("Stationsliste des alten Programms"),
               tr("%1 ist die Access-Datenbank des alten EKD-500-Programms.\n\nSollen "
                  "ihre Stationen in eine neue Stationsliste übernommen werden? Die "
                  "Access-Datei bleibt Byte für Byte erhalten und heißt danach "
                  "ekd500-access.mdb.")
                   .arg(path)) == QMessageBox::Yes;
  };

  askRescuePath = [this](const QString &why) {
    QMessageBox box(QMessageBox::Warning, tr("Stationsliste"), why, QMessageBox::NoButton,
                    m_panel.get());
    QPushButton *elsewhere = box.addButton(tr("Woanders speichern …"), QMessageBox::AcceptRole);
    box.addButton(tr("Später"), QMessageBox::RejectRole);
    box.setDefaultButton(elsewhere);
    box.exec();
    if (box.clickedButton() != elsewhere)
      return QString();
    return QFileDialog::getSaveFileName(m_panel.get(), tr("Stationsliste speichern"),
                                        QFileInfo(m_file.path()).fileName(),
                                        tr("Stationsliste (*.mdb);;Alle Dateien (*)"));
  };

  m_file.open(Settings::stationFilePath());
  m_records.load();
  m_schedule.set(ScheduleTable::load(m_file));

  m_panel = std::make_unique<FrontPanel>(m_receiver.get());
  if (cmd.screenshot.isEmpty()) // a picture is taken unattended: stderr has the reason
    m_panel->warnPort = [this](const QString &why) {
      QMessageBox::warning(m_panel.get(), tr("Schnittstelle"), why);
    };
  m_stationPanel = new StationPanel(m_panel.get(), &m_records);
  m_stationPanel->scan = [this](const std::vector<Station> &list) { startScan(list); };
  m_stationPanel->rescue = [this](const QString &why) { return rescueList(why); };
  connect(m_panel.get(), &FrontPanel::requested, this, &Session::handle);
  connect(m_panel.get(), &FrontPanel::fileDropped, this, &Session::takeFile);
  connect(m_panel.get(), &FrontPanel::remoteSwitchRequested, this, &Session::switchRemoteFromMenu);
  m_panel->showLanguage(
      Language::choose(cmd.language, m_settings.language(), Language::systemLocale()));
  connect(m_panel.get(), &FrontPanel::languageRequested, this, [this](const QString &language) {
    m_settings.setLanguage(language);
    m_panel->showLanguage(language);
    inform(QStringLiteral("Sprache / Language"),
           QStringLiteral("Die Sprache wechselt beim nächsten Start.\nThe language changes at "
                          "the next start."));
  });
  connect(&m_onAir, &OnAirMatcher::changed, this, &Session::showOnAir);
  connect(&m_server, &RigctlServer::clientsChanged, this, &Session::showRemote);
  connect(m_panel.get(), &FrontPanel::webSwitchRequested, this, &Session::switchWebFromMenu);
  connect(&m_web, &WebPanel::channelsChanged, this, &Session::showWeb);
  m_panel->installEventFilter(this);
  setUpRemote();
  setUpWeb();
}

// Closing the front panel ends the program, as the original's one window did; the other
// windows close with it (their places are kept when the session ends).
bool Session::eventFilter(QObject *watched, QEvent *event) {
  if (watched == m_panel.get() && event->type() == QEvent::Close) {
    for (const auto &[window, name] : extraWindows())
      window->close();
    QCoreApplication::quit();
  }
  return QObject::eventFilter(watched, event);
}

// The extra windows come back where the operator left them.
Session::~Session() {
  for (const auto &[window, name] : extraWindows())
    m_settings.setGeometry(QLatin1String(name), window->saveGeometry());
}

std::vector<std::pair<QWidget *, const char *>> Session::extraWindows() const {
  const std::pair<QWidget *, const char *> all[] = {{m_scheduleWindow.get(), "schedule"},
                                                    {m_historyWindow.get(), "history"},
                                                    {m_logWindow.get(), "log"},
                                                    {m_scanWindow.get(), "scan"},
                                                    {m_bandWindow.get(), "band"}};
  std::vector<std::pair<QWidget *, const char *>> made;
  for (const auto &w : all) {
    if (w.first)
      made.push_back(w);
  }
  return made;
}

void Session::reloadSchedule() {
  m_schedule.set(ScheduleTable::load(m_file));
  m_onAir.refresh();
}

// Every window comes back where the operator left it, and takes the panel's free keys: F9 to
// F12 work wherever the program has the focus.
void Session::setUpWindow(QWidget *window, const char *name) {
  window->restoreGeometry(m_settings.geometry(QLatin1String(name)));
  const std::pair<QKeySequence, FrontPanel::Request> keys[] = {
      {QKeySequence(Qt::Key_F9), FrontPanel::Request::ShowSchedule},
      {QKeySequence(Qt::SHIFT | Qt::Key_F9), FrontPanel::Request::ShowBand},
      {QKeySequence(Qt::Key_F10), FrontPanel::Request::ShowHistory},
      {QKeySequence(Qt::Key_F11), FrontPanel::Request::LogNow},
      {QKeySequence(Qt::Key_F12), FrontPanel::Request::ShowLog}};
  for (const auto &[key, request] : keys) {
    auto *shortcut = new QShortcut(key, window);
    // Queued, as on the panel: a dialog opened inside the key's delivery would take it again.
    connect(
        shortcut, &QShortcut::activated, this, [this, r = request] { handle(r); },
        Qt::QueuedConnection);
  }
}

std::unique_ptr<EkdPort> Session::makePort() const {
  std::unique_ptr<EkdPort> port;
  if (m_cmd.simulate) {
    auto sim = std::make_unique<SimulatedPort>();
    sim->receiver().setFade(35 * 120, 20); // a signal that fades over two minutes
    if (const auto d = Delivery::parse(m_cmd.simDelivery.isEmpty() ? QStringLiteral("whole")
                                                                   : m_cmd.simDelivery))
      sim->setDelivery(*d);
    port = std::move(sim);
  } else {
    QString device = m_cmd.port;
    if (device.isEmpty())
      device = m_settings.port();
    if (device.isEmpty())
      device = SerialDevicePort::defaultDevice();
    port = std::make_unique<SerialDevicePort>(SerialDevicePort::Options{device, m_cmd.threeWire});
  }
  if (m_cmd.quietMs >= 0)
    port->setQuietMs(m_cmd.quietMs);
  return port;
}

// The old program's Access file where the list belongs: offer to bring its stations over.
void Session::offerAccessMove() {
  if (m_file.problemKind() != StationFile::Problem::NotStationFile ||
      !AccessReader::isAccessFile(m_file.path()))
    return;
  const QFileInfo info(m_file.path());
  const QString fingerprint = QStringLiteral("%1|%2|%3")
                                  .arg(info.absoluteFilePath())
                                  .arg(info.size())
                                  .arg(info.lastModified().toMSecsSinceEpoch());
  if (m_settings.accessRefused() == fingerprint)
    return; // it could not be read before, and it has not changed since
  if (!askAccessMove(m_file.path()))
    return;
  QString keptAs;
  qsizetype copied = 0;
  const QString error = StationExchange::moveAccessAside(m_file.path(), &keptAs, &copied);
  if (!error.isEmpty()) {
    m_settings.setAccessRefused(fingerprint);
    inform(tr("Stationsliste"), error);
    return;
  }
  m_settings.setAccessRefused(QString());
  m_file.open(m_file.path());
  m_records.load();
  reloadSchedule();
  inform(tr("Stationsliste"),
         tr("%1 übernommen. Die Access-Datei liegt unverändert als %2 daneben.")
             .arg(Counted::stations(copied), keptAs));
}

bool Session::rescueList(const QString &why) {
  const QString path = askRescuePath(why);
  if (path.isEmpty())
    return false;
  const StorageResult saved = m_file.saveAs(path);
  if (!saved) {
    inform(tr("Stationsliste"), saved.message());
    return false;
  }
  inform(tr("Stationsliste"),
         tr("Die Stationsliste liegt jetzt in %1; dort wird weiter gespeichert. Beim "
            "nächsten Start öffnet das Programm wieder %2: die Datei dorthin "
            "kopieren, um mit ihr weiterzuarbeiten.")
             .arg(path, Settings::stationFilePath()));
  return true;
}

// The rigctld server: off unless asked for, now or at an earlier start. An address beyond
// loopback is served only when confirmed (--rigctld-network, or the menu's question), and then
// named in a warning at every start.
void Session::setUpRemote() {
  const bool fromCommandLine = !m_cmd.rigctld.isEmpty();
  const QString listen = fromCommandLine ? m_cmd.rigctld : m_settings.rigctld();
  if (listen == QLatin1String("off") && fromCommandLine)
    m_settings.setRigctld(listen);
  if (listen.isEmpty() || listen == QLatin1String("off") ||
      !RigctlServer::parseListen(listen, &m_remoteAddress, &m_remotePort)) {
    showRemote();
    return;
  }
  const bool confirmed = m_cmd.rigctldNetwork || (!fromCommandLine && m_settings.rigctldNetwork());
  if (!m_remoteAddress.isLoopback() && !confirmed) {
    m_remoteError = tr("Der Netzwerk-Server (rigctld) wurde nicht gestartet: %1 ist "
                       "vom Netz aus erreichbar, und das Protokoll kennt keine "
                       "Anmeldung. Mit --rigctld-network bestätigen oder über einen "
                       "SSH-Tunnel auf 127.0.0.1 gehen.")
                        .arg(remoteWhere());
    QTextStream(stderr) << "ekd500: " << m_remoteError << '\n';
    showRemote();
    return;
  }
  switchRemote(true, confirmed);
}

QString Session::remoteWhere() const {
  return QStringLiteral("%1:%2")
      .arg(m_remoteAddress.toString())
      .arg(m_server.isListening() ? m_server.port() : m_remotePort);
}

// From the RS-232 button's menu: an address beyond loopback is asked about first.
void Session::switchRemoteFromMenu(bool on) {
  bool confirmed = m_remoteAddress.isLoopback() || m_settings.rigctldNetwork();
  if (on && !confirmed) {
    confirmed = confirmNetwork(remoteWhere());
    if (!confirmed) {
      showRemote();
      return;
    }
  }
  switchRemote(on, confirmed);
  if (on && !m_server.isListening())
    inform(tr("Netzwerk-Server"), m_remoteError);
}

// The setting changes only when the server listens (or is switched off).
void Session::switchRemote(bool on, bool confirmed) {
  m_remoteError.clear();
  m_remoteWarning.clear();
  if (!on) {
    m_server.close();
    m_settings.setRigctld(QStringLiteral("off"));
    showRemote();
    return;
  }
  if (!m_server.listen(m_remoteAddress, m_remotePort)) {
    m_remoteError = m_server.error(); // the remote log has it on stderr too
    showRemote();
    return;
  }
  m_settings.setRigctld(QStringLiteral("%1:%2").arg(m_remoteAddress.toString()).arg(m_remotePort));
  QTextStream(stderr) << "ekd500: " << tr("rigctld-Server: %1").arg(remoteWhere()) << '\n';
  m_settings.setRigctldNetwork(!m_remoteAddress.isLoopback() && confirmed);
  if (!m_remoteAddress.isLoopback()) {
    m_remoteWarning = tr("Achtung: der Netzwerk-Server (rigctld) ist auf %1 vom Netz "
                         "aus erreichbar, ohne Anmeldung: wer ihn erreicht, kann den "
                         "Empfänger abstimmen.")
                          .arg(remoteWhere());
    QTextStream(stderr) << "ekd500: " << m_remoteWarning << '\n';
  }
  showRemote();
}

void Session::showRemote() {
  FrontPanel::RemoteStatus status;
  status.available = true;
  status.listening = m_server.isListening();
  status.where = remoteWhere();
  status.clients = m_server.clientCount();
  status.error = m_remoteError.isEmpty() ? m_remoteWarning : m_remoteError;
  m_panel->showRemote(status);
}

// The web page: off unless asked for, now or at an earlier start. Beyond loopback it needs a
// password (the page refuses to start without one) and warns, once a start, when it has no TLS.
void Session::setUpWeb() {
  const bool fromCommandLine = !m_cmd.web.isEmpty();
  const QString listen = fromCommandLine ? m_cmd.web : m_settings.web();
  if (m_cmd.webCertificate == QLatin1String("off")) {
    m_settings.setWebTls(QString(), QString());
  } else if (!m_cmd.webCertificate.isEmpty()) {
    m_settings.setWebTls(QFileInfo(m_cmd.webCertificate).absoluteFilePath(),
                         QFileInfo(m_cmd.webKey).absoluteFilePath());
  }
  m_webTls = {m_settings.webCertificate(), m_settings.webKey()};
  if (!m_cmd.webHosts.isEmpty())
    m_settings.setWebHosts(m_cmd.webHosts == QLatin1String("off") ? QString() : m_cmd.webHosts);
  m_web.setHostNames(m_settings.webHosts().split(QLatin1Char(','), Qt::SkipEmptyParts));
  m_web.setPasswords(m_settings.webPassword(QStringLiteral("operate")),
                     m_settings.webPassword(QStringLiteral("listen")));
  if (listen == QLatin1String("off") && fromCommandLine)
    m_settings.setWeb(listen);
  if (listen.isEmpty() || listen == QLatin1String("off") ||
      !RigctlServer::parseListen(listen, &m_webAddress, &m_webPort)) {
    showWeb();
    return;
  }
  switchWeb(true);
}

// The setting changes only when the page is served (or switched off).
void Session::switchWeb(bool on) {
  m_webError.clear();
  m_webWarning.clear();
  if (!on) {
    m_web.close();
    m_settings.setWeb(QStringLiteral("off"));
    showWeb();
    return;
  }
  if (!m_web.listen(m_webAddress, m_webPort, m_webTls)) {
    m_webError = m_web.error();
    QTextStream(stderr) << "ekd500: " << m_webError << '\n';
    showWeb();
    return;
  }
  m_settings.setWeb(QStringLiteral("%1:%2").arg(m_webAddress.toString()).arg(m_webPort));
  QTextStream(stderr) << "ekd500: " << tr("Web-Seite: %1").arg(m_web.url()) << '\n';
  if (!m_webAddress.isLoopback() && !m_web.tls()) {
    m_webWarning = tr("Achtung: die Web-Seite auf %1 ist nicht verschlüsselt: Passwörter und "
                      "alles, was sie zeigt, gehen lesbar durchs Netz. Mit --web-cert und "
                      "--web-key über TLS anbieten.")
                       .arg(m_web.url());
    if (!m_webWarned)
      QTextStream(stderr) << "ekd500: " << m_webWarning << '\n';
    m_webWarned = true;
  }
  showWeb();
}

void Session::switchWebFromMenu(bool on) {
  switchWeb(on);
  if (on && !m_web.isListening()) {
    inform(tr("Web-Seite"), m_webError);
  } else if (on && !m_webWarning.isEmpty()) {
    inform(tr("Web-Seite"), m_webWarning);
  }
}

void Session::showWeb() {
  FrontPanel::RemoteStatus status;
  status.available = true;
  status.listening = m_web.isListening();
  status.where = status.listening
                     ? m_web.url()
                     : QStringLiteral("%1:%2").arg(m_webAddress.toString()).arg(m_webPort);
  status.clients = m_web.channelCount();
  status.error = m_webError.isEmpty() ? m_webWarning : m_webError;
  m_panel->showWeb(status);
}

void Session::showOnAir() {
  m_panel->showOnAir(m_onAir.title(), m_onAir.lines().join(QLatin1Char('\n')));
}

QString Session::stationAt(double khz) const { return m_records.nameAt(khz); }

ScheduleWindow &Session::scheduleWindow() {
  if (!m_scheduleWindow) {
    m_scheduleWindow = std::make_unique<ScheduleWindow>(m_receiver.get(), &m_schedule, &m_onAir);
    setUpWindow(m_scheduleWindow.get(), "schedule");
    m_scheduleWindow->removeSource = [this](const QString &source) {
      if (const StorageResult removed = ScheduleTable::remove(m_file, source); !removed) {
        inform(tr("Sendeplan"), removed.message());
        return;
      }
      reloadSchedule(); // the window follows the schedule it shows
    };
    m_scheduleWindow->showBand = [this](int band) {
      bandWindow().showBand(band);
      bandWindow().open();
    };
    m_scheduleWindow->addStation = [this](const Station &s) {
      const QString where = tr("„%1“ auf %2 kHz").arg(s.station, Language::decimal(*s.qrg, 2));
      for (const Station &have : m_records.stations()) {
        if (have.station == s.station && have.qrg && s.qrg && std::abs(*have.qrg - *s.qrg) < 0.005)
          return tr("%1 steht schon in der Stationsliste.").arg(where);
      }
      if (!m_stationPanel->leaveRecord())
        return tr("%1 wurde nicht übernommen: ein geänderter Datensatz wartet.").arg(where);
      m_records.addNew();
      m_records.setText(RecordSet::FStation, s.station);
      m_records.setText(RecordSet::FQrg, formatQrg(s.qrg));
      m_records.setText(RecordSet::FM, s.m);
      m_records.setText(RecordSet::FB, s.b);
      if (m_records.update())
        return tr("%1 steht jetzt in der Stationsliste.").arg(where);
      const QString why = m_records.error();
      m_records.cancelPending();
      return tr("%1 ließ sich nicht übernehmen: %2").arg(where, why);
    };
  }
  return *m_scheduleWindow;
}

HistoryWindow &Session::historyWindow() {
  if (!m_historyWindow) {
    m_historyWindow = std::make_unique<HistoryWindow>(&m_levels);
    setUpWindow(m_historyWindow.get(), "history");
    // Under the mouse: the station of the list there, else what the schedule had on the air.
    m_historyWindow->view()->stationAt = [this](double khz, qint64 ms) {
      QString name = stationAt(khz);
      if (name.isEmpty()) {
        const auto then = m_schedule.onAirAt(khz, OnAirMatcher::toleranceKhz(0),
                                             QDateTime::fromMSecsSinceEpoch(ms, Qt::UTC));
        if (!then.empty())
          name = Schedule::describe(*then.front());
      }
      return name;
    };
  }
  return *m_historyWindow;
}

LogWindow &Session::logWindow() {
  if (!m_logWindow) {
    m_logWindow = std::make_unique<LogWindow>(m_receiver.get(), &m_log);
    setUpWindow(m_logWindow.get(), "log");
    // The station the panel shows: the selected one where it is at the frequency (two list
    // entries may share one), else none, and the schedule's names the broadcast.
    m_logWindow->stationAt = [this](double khz) { return m_records.currentNameAt(khz); };
    m_logWindow->rescue = [this](const QString &why) { return rescueList(why); };
    m_logWindow->scheduleNow = [this] {
      const auto &here = m_onAir.here();
      return here.empty() ? QString() : Schedule::describe(*here.front());
    };
  }
  return *m_logWindow;
}

BandWindow &Session::bandWindow() {
  if (!m_bandWindow) {
    m_bandWindow = std::make_unique<BandWindow>(m_receiver.get(), &m_schedule);
    setUpWindow(m_bandWindow.get(), "band");
    m_bandWindow->view()->now = [this] { return m_onAir.now(); };
    m_bandWindow->view()->stationKhz = [this] {
      std::vector<double> khz;
      for (const Station &s : m_records.stations()) {
        if (s.qrg)
          khz.push_back(*s.qrg);
      }
      return khz;
    };
  }
  return *m_bandWindow;
}

ScanWindow &Session::scanWindow() {
  if (!m_scanWindow) {
    m_scanWindow = std::make_unique<ScanWindow>(&m_scan, m_receiver.get());
    setUpWindow(m_scanWindow.get(), "scan");
    m_scanWindow->logResults = [this](const std::vector<StationScan::Result> &results) {
      return logWindow().logScan(results);
    };
  }
  return *m_scanWindow;
}

void Session::startScan(const std::vector<Station> &stations) {
  std::vector<StationScan::Target> targets;
  auto digit = [](const QString &t) {
    return t.size() == 1 && t.at(0) >= QLatin1Char('1') && t.at(0) <= QLatin1Char('8')
               ? t.at(0).unicode() - '0'
               : 0;
  };
  // Only stations the receiver can be set to: a frequency, a mode and a bandwidth it knows.
  for (const Station &s : stations) {
    if (s.qrg && digit(s.m) && digit(s.b))
      targets.push_back({s.station, *s.qrg, digit(s.m), digit(s.b)});
  }
  scanWindow().start(std::move(targets));
}

bool Session::loadSchedule(const QString &path, QString *summary) {
  auto outcome = ScheduleImport::importFile(path, &m_file);
  *summary = outcome.summary;
  if (!outcome.ok)
    return false;
  // Every loaded file's entries, this one's new.
  reloadSchedule();
  return true;
}

void Session::takeFile(const QString &path) {
  if (ScheduleImport::isScheduleFile(path)) {
    QString summary;
    loadSchedule(path, &summary);
    inform(tr("Sendeplan"), summary);
    return;
  }
  m_stationPanel->importDropped(path);
}

void Session::handle(FrontPanel::Request request) {
  switch (request) {
  case FrontPanel::Request::ShowSchedule:
    scheduleWindow().open();
    break;
  case FrontPanel::Request::LoadSchedule: {
    const QString path =
        QFileDialog::getOpenFileName(m_panel.get(), tr("Sendeplan laden (EiBi, sked-XNN.csv)"),
                                     QString(), tr("EiBi-Sendeplan (*.csv);;Alle Dateien (*)"));
    QString summary;
    if (!path.isEmpty()) {
      loadSchedule(path, &summary);
      inform(tr("Sendeplan"), summary);
    }
    break;
  }
  case FrontPanel::Request::ShowHistory:
    historyWindow().open();
    break;
  case FrontPanel::Request::LogNow:
    logWindow().logNow();
    break;
  case FrontPanel::Request::ShowLog:
    logWindow().open();
    break;
  case FrontPanel::Request::ShowBand:
    bandWindow().open();
    break;
  }
}

int Session::run() {
  if (m_cmd.screenshot.isEmpty())
    offerAccessMove();
  m_panel->show();
  QStringList problems;
  if (!m_file.problem().isEmpty())
    problems << m_file.problem(); // the storage log has it too
  for (const char *table : {"schedule", "reception_log"}) {
    if (const StorageResult ready = m_file.tableReady(QLatin1String(table)); !ready)
      problems << ready.message();
  }
  if (!problems.isEmpty())
    m_stationPanel->tell(problems.join(QStringLiteral("\n\n")));
  int rc = 0;
  if (!m_cmd.screenshot.isEmpty()) {
    const QString file = m_cmd.screenshot;
    QTimer::singleShot(100, m_panel.get(), [this] { m_panel->controls().RS232_switch->click(); });
    // Six seconds show a few replies; a test on a slow (sanitizer) build may ask for longer.
    const int after = qEnvironmentVariableIntValue("EKD_SCREENSHOT_MS");
    QTimer::singleShot(after > 0 ? after : 6000, m_panel.get(), [this, &rc, file] {
      if (!m_panel->grab().save(file)) {
        QTextStream(stderr) << "ekd500: "
                            << tr("Das Bild ließ sich nicht nach %1 schreiben.").arg(file) << '\n';
        rc = 1;
      }
      QApplication::quit();
    });
  }
  const int loop = QApplication::exec();
  return rc != 0 ? rc : loop;
}
