#include "Session.h"

#include "AppLog.h"

#include "BandWindow.h"
#include "BroadcastBands.h"
#include "Dialogs.h"
#include "EndOnSignals.h"
#include "HistoryWindow.h"
#include "Language.h"
#include "LogWindow.h"
#include "PortChoice.h"
#include "ScanWindow.h"
#include "ScheduleImport.h"
#include "ScheduleKeeper.h"
#include "ScheduleWindow.h"
#include "Screenshot.h"
#include "StationPanel.h"
#include "TimerDialog.h"
#include "TimersWindow.h"

#include <QApplication>
#include <QDateTime>
#include <QDesktopServices>
#include <QDir>
#include <QFileInfo>
#include <QMessageBox>
#include <QPointer>
#include <QTimer>
#include <QUrl>

Session::Session(const CommandLine &cmd) : Session(cmd, nullptr) {}

Session::Session(const CommandLine &cmd, std::unique_ptr<EkdPort> port)
    : m_core(cmd, std::move(port)), m_levels(m_core.receiver.get()), m_scan(m_core.receiver.get()) {
  inform = [this](const QString &title, const QString &text) {
    QMessageBox::information(m_panel.get(), title, text);
  };
  confirmNetwork = [this](const QString &where) {
    return Dialogs::confirmNetwork(m_panel.get(), where);
  };
  askAccessMove = [](const QString &path) { return Dialogs::askAccessMove(nullptr, path); };
  askRescuePath = [this](const QString &why) {
    return Dialogs::askRescuePath(m_panel.get(), why, QFileInfo(m_core.file.path()).fileName());
  };

  qCDebug(lcApp, "receiver on %s, station list %s", qPrintable(m_core.receiver->portName()),
          qPrintable(Settings::stationFilePath()));
  m_core.openList();

  m_panel = std::make_unique<FrontPanel>(m_core.receiver.get());
  if (cmd.screenshot.isEmpty()) // a picture is taken unattended: stderr has the reason
    m_panel->warnPort = [this](const QString &why) {
      QMessageBox::warning(m_panel.get(), tr("Schnittstelle"), why);
    };
  m_stationPanel = new StationPanel(m_panel.get(), &m_core.records);
  m_stationPanel->scan = [this](const std::vector<Station> &list) { startScan(list); };
  m_stationPanel->rescue = [this](const QString &why) { return rescueList(why); };
  m_stationPanel->recordLater = [this](const Station &st) {
    recordLater(TimerDialog::startingSoon(st.station, st.qrg.value_or(0), st.m.toInt(),
                                          st.b.toInt(), QDateTime::currentDateTimeUtc()));
  };
  connect(m_panel.get(), &FrontPanel::requested, this, &Session::handle);
  connect(m_panel.get(), &FrontPanel::fileDropped, this, &Session::takeFile);
  m_panel->showLanguage(
      Language::choose(cmd.language, m_core.settings.language(), Language::systemLocale()));
  connect(m_panel.get(), &FrontPanel::languageRequested, this, [this](const QString &language) {
    m_core.settings.setLanguage(language);
    m_panel->showLanguage(language);
    inform(QStringLiteral("Sprache / Language"),
           QStringLiteral("Die Sprache wechselt beim nächsten Start.\nThe language changes at "
                          "the next start."));
  });
  connect(&m_core.onAir, &OnAirMatcher::changed, this, &Session::showOnAir);
  m_panel->installEventFilter(this);
  setUpTimers();
  setUpServers();
}

// The timers as the operator meets them: asked before a retune takes the receiver from one,
// warned a minute ahead, told of the runs missed; the windows follow what they change.
void Session::setUpTimers() {
  askRetuneWhileBusy = [this](const QString &why) {
    return QMessageBox::question(
               m_panel.get(), tr("Aufnahme läuft"),
               why + QStringLiteral("\n\n") +
                   tr("Trotzdem umstimmen? Die Aufnahme läuft weiter und nimmt auf, was dann "
                      "zu hören ist."),
               QMessageBox::Yes | QMessageBox::No, QMessageBox::No) == QMessageBox::Yes;
  };
  askWhileBusy = [this](const QString &why, const QString &question) {
    return QMessageBox::question(
               m_panel.get(), tr("Aufnahme läuft"), why + QStringLiteral("\n\n") + question,
               QMessageBox::Yes | QMessageBox::No, QMessageBox::No) == QMessageBox::Yes;
  };
  m_core.receiver->setOperator(this);
  warnAhead = [this](const QString &message) {
    QWidget *box = showTimerNote(QMessageBox::Information, message);
    if (!box)
      return;
    QTimer::singleShot(2 * TimerFeature::WarnAheadS * 1000, box, &QWidget::close);
    // What it warned of has begun: nothing left to say.
    connect(&m_core.timers, &TimerFeature::started, box, &QWidget::close);
  };
  connect(&m_core.timers, &TimerFeature::comingUp, this,
          [this](const QString &message) { warnAhead(message); });
  connect(&m_core.timers, &TimerFeature::missed, this,
          [this](const RecordingTimer &, const RecordingTimer::Run &, const QString &message) {
            if (!m_running && !m_panel->isVisible()) {
              m_missed << message;
              return;
            }
            // The minute's warning is no longer true: the run failed, said where it was.
            showTimerNote(QMessageBox::Warning, message);
          });
  connect(&m_core, &ProgramCore::recordingFound, this, [this](const QString &message) {
    if (!m_running)
      m_missed << message;
  });
  auto follow = [this] {
    if (m_timersWindow && m_timersWindow->isVisible())
      m_timersWindow->refill();
  };
  connect(&m_core.timers, &TimerFeature::timersChanged, this, follow);
  connect(&m_core.timers, &TimerFeature::started, this, follow);
  connect(&m_core.timers, &TimerFeature::finished, this, follow);
  connect(&m_core.timers, &TimerFeature::missed, this, follow);
  connect(&m_core, &ProgramCore::logged, this, [this] {
    if (m_logWindow && m_logWindow->isVisible())
      m_logWindow->refill();
  });
}

// The timers' word on the panel, in place of the one before; not modal: nobody may be there to
// answer, and the timer goes on either way. None where the panel is not shown.
QWidget *Session::showTimerNote(int icon, const QString &message) {
  if (m_timerNote)
    m_timerNote->close();
  if (!m_panel->isVisible() || !m_core.cmd.screenshot.isEmpty())
    return nullptr;
  auto *box = new QMessageBox(QMessageBox::Icon(icon), tr("Timer"), message, QMessageBox::Ok,
                              m_panel.get());
  box->setAttribute(Qt::WA_DeleteOnClose);
  box->setModal(false);
  box->show();
  m_timerNote = box;
  return box;
}

// Closing the front panel ends the program, as the original's one window did; the other
// windows close with it (their places are kept when the session ends).
bool Session::eventFilter(QObject *watched, QEvent *event) {
  // The event is only watched, not swallowed: it goes on to the base class and the panel closes as
  // usual. quit() makes exec() in run() return.
  if (watched == m_panel.get() && event->type() == QEvent::Close) {
    m_places.closeAll();
    QCoreApplication::quit();
  }
  return QObject::eventFilter(watched, event);
}

// The panel's words for what the receiver asks while a timer has it.
bool Session::allows(const ReceiverRequest &request, const QString &why) {
  using K = ReceiverRequest::Kind;
  if (request.retunes())
    return askRetuneWhileBusy && askRetuneWhileBusy(why);
  QString question;
  if (request.kind == K::RecordStop || request.kind == K::RecordStart)
    question = tr("Die Aufnahme des Timers beenden? Sie wird dann nicht fortgesetzt.");
  else if (request.kind == K::Port)
    question = tr("Die Schnittstelle trotzdem schließen oder wechseln? Der Timer kann den "
                  "Empfänger dann nicht mehr stimmen.");
  else
    question = tr("Trotzdem?");
  return askWhileBusy && askWhileBusy(why, question);
}

Session::~Session() {
  m_places.keepAll();
  // The core ends after the windows: what it still reports on the way (a recording closed, a
  // timer's run finished, the sound stopping) has no window left to show it in.
  for (QObject *source : std::initializer_list<QObject *>{
           &m_core, m_core.receiver.get(), &m_core.onAir, &m_core.rigctl, &m_core.web,
           &m_core.sound, &m_core.recordings, &m_core.timers, &m_core.icecast})
    QObject::disconnect(source, nullptr, this, nullptr);
  m_core.receiver->setOperator(nullptr);
}

void Session::setUpWindow(QWidget *window, const char *name) {
  m_places.adopt(window, QLatin1String(name), [this](FrontPanel::Request r) { handle(r); });
  m_panel->takeKeysFrom(window);
}

void Session::offerAccessMove() {
  // The schedules live in the station file too, so after a move the copy in memory is read again.
  if (m_care.offerAccessMove(askAccessMove, inform))
    m_core.schedules.reload();
}

// The hooks are passed at the time of the call, so one replaced after construction is the one
// used.
bool Session::rescueList(const QString &why) { return m_care.rescue(why, askRescuePath, inform); }

// Each feature beside the panel shows itself there as it tells of itself.
void Session::setUpServers() {
  m_core.rigctl.confirmNetwork = [this](const QString &where) { return confirmNetwork(where); };
  m_panel->offerSoundInputs([] {
    QList<QPair<QString, QString>> list;
    for (const SoundCapture::Input &i : SoundCapture::inputs())
      list.append({QString::fromUtf8(i.id), i.description});
    return list;
  });
  for (ServerFeature *feature : m_core.shownFeatures())
    connect(feature, &ServerFeature::statusChanged, this,
            [this, feature] { m_panel->showFeature(feature->status()); });
  connect(m_panel.get(), &FrontPanel::featureSwitched, this, &Session::switchFromMenu);
  connect(m_panel.get(), &FrontPanel::featureMoved, this,
          [this](FeatureStatus::Feature feature, const QString &where) {
            if (feature == FeatureStatus::Feature::Sound)
              m_core.sound.choose(where);
            else if (const QString said = m_core.web.moveTo(where); !said.isEmpty())
              inform(tr("Web-Seite"), said);
          });
  connect(&m_core.recordings, &ServerFeature::statusChanged, this,
          [this] { m_panel->showRecording(m_core.recordings.recordingStatus()); });
  m_core.startServers();
}

void Session::switchFromMenu(FeatureStatus::Feature feature, bool on) {
  using F = FeatureStatus::Feature;
  QString said;
  QString title;
  switch (feature) {
  case F::Rigctl:
    said = m_core.rigctl.request(on);
    title = tr("Netzwerk-Server");
    break;
  case F::Web:
    said = m_core.web.request(on);
    title = tr("Web-Seite");
    break;
  case F::Icecast:
    m_core.icecast.request(on);
    break;
  case F::Sound:
  case F::Recording:
    break;
  }
  if (!said.isEmpty())
    inform(title, said);
}

void Session::showOnAir() {
  m_panel->showOnAir(m_core.onAir.title(), m_core.onAir.lines().join(QLatin1Char('\n')));
}

QString Session::stationAt(double khz) const { return m_core.records.nameAt(khz); }

void Session::startScan(const std::vector<Station> &stations) {
  scanWindow().start(StationScan::targetsOf(stations));
}

bool Session::loadSchedule(const QString &path, QString *summary) {
  return m_core.schedules.load(path, summary);
}

void Session::takeFile(const QString &path) {
  if (ScheduleImport::isScheduleFile(path)) {
    QString summary;
    // The result can be ignored because the summary is filled on failure as well, and the operator
    // reads there how it went.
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
    const QString path = Dialogs::askSchedulePath(m_panel.get());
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
    // The receiver's band, where the listener is; 49 m until the receiver says where it is.
    bandWindow().open();
    if (const auto khz = m_core.receiver->state().frequencyKhz())
      bandWindow().showBand(BroadcastBands::nearest(*khz));
    break;
  case FrontPanel::Request::Record: {
    // A key that starts or ends: what it means now follows what runs.
    const RequestOutcome done = m_core.receiver->submit(
        RequestOrigin::Panel, m_core.receiver->recording() ? ReceiverRequest::stopRecording()
                                                           : ReceiverRequest::record());
    if (done.kind == RequestOutcome::Kind::Failed && inform)
      inform(tr("Aufnahme"), done.why); // no input, no room, no folder: nothing began
    break;
  }
  case FrontPanel::Request::ShowTimers:
    timersWindow().open();
    break;
  }
}

int Session::run() {
  // A logout or a service manager's stop closes the panel as its close box does, from the
  // start on.
  endOnSignals(this, [this] {
    m_ending = true;
    Dialogs::closeAllWhileEnding(this);
    m_panel->close();
  });
  if (m_core.cmd.screenshot.isEmpty())
    offerAccessMove();
  if (m_ending)
    return 0; // asked to end before the panel was shown
  m_panel->show();
  QStringList problems;
  if (!m_core.file.problem().isEmpty())
    problems << m_core.file.problem(); // the storage log has it too
  problems << m_missed;
  m_running = true;
  for (const char *table : {"schedule", "reception_log", "timers"}) {
    if (const StorageResult ready = m_core.file.tableReady(QLatin1String(table)); !ready)
      problems << ready.message();
  }
  if (!problems.isEmpty())
    m_stationPanel->questions().tell(problems.join(QStringLiteral("\n\n")));
  int rc = 0;
  if (!m_core.cmd.screenshot.isEmpty())
    takeScreenshotLater(m_panel.get(), m_core.cmd.screenshot, &rc);
  const int loop = QApplication::exec();
  return rc != 0 ? rc : loop;
}
