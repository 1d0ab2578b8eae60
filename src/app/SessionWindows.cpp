// The session's extra windows, each made when first asked for and wired to the core; their
// places are kept by WindowPlaces.
#include "Session.h"

#include "BandWindow.h"
#include "HistoryWindow.h"
#include "LogWindow.h"
#include "ScanWindow.h"
#include "ScheduleKeeper.h"
#include "ScheduleWindow.h"
#include "SoundCapture.h"
#include "StationPanel.h"
#include "TimerDialog.h"
#include "TimersWindow.h"

#include <QDesktopServices>
#include <QDir>
#include <QUrl>

// The window is made once; later calls return the same object, which the session owns. Its
// callbacks capture the session and look into the core when they fire, so they see the list, the
// schedule and the clock as they are then, not as they were when the window was made.
ScheduleWindow &Session::scheduleWindow() {
  if (!m_scheduleWindow) {
    m_scheduleWindow =
        std::make_unique<ScheduleWindow>(m_core.receiver.get(), &m_core.schedule, &m_core.onAir);
    setUpWindow(m_scheduleWindow.get(), "schedule");
    m_scheduleWindow->removeSource = [this](const QString &source) {
      // The window follows the schedule it shows.
      if (const StorageResult removed = m_core.schedules.remove(source); !removed)
        inform(tr("Sendeplan"), removed.message());
    };
    // The band window is fetched inside the callback, so it is made only when a band is first
    // asked for. The band is set before the window opens.
    m_scheduleWindow->showBand = [this](int band) {
      bandWindow().showBand(band);
      bandWindow().open();
    };
    m_scheduleWindow->addStation = [this](const Station &s) { return m_stationPanel->addFound(s); };
    // The entry becomes a prefilled timer. The time comes from the timers' own clock, so the
    // dialog and the running timers share one idea of now.
    m_scheduleWindow->recordLater = [this](const ScheduleEntry &e) {
      recordLater(TimerDialog::fromSchedule(e, Schedule::describe(e), m_core.timers.now()));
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
        // The schedule is asked for the moment under the mouse, not for the present: ms counts
        // from the epoch in UTC, so 0 would be 1970-01-01 00:00 UTC.
        const auto then = m_core.schedule.onAirAt(khz, OnAirMatcher::toleranceKhz(0),
                                                  QDateTime::fromMSecsSinceEpoch(ms, Qt::UTC));
        // Several broadcasts can match; the first one names the point. With none the name stays
        // empty.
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
    m_logWindow = std::make_unique<LogWindow>(m_core.receiver.get(), &m_core.log);
    setUpWindow(m_logWindow.get(), "log");
    // The station the panel shows: the selected one where it is at the frequency (two list
    // entries may share one), else none, and the schedule's names the broadcast.
    m_logWindow->stationAt = [this](double khz) { return m_core.records.currentNameAt(khz); };
    m_logWindow->rescue = [this](const QString &why) { return rescueList(why); };
    // An empty text means nothing is known on the air here; the test must come before front(),
    // which needs an element.
    m_logWindow->scheduleNow = [this] {
      const auto &here = m_core.onAir.here();
      return here.empty() ? QString() : Schedule::describe(*here.front());
    };
  }
  return *m_logWindow;
}

BandWindow &Session::bandWindow() {
  if (!m_bandWindow) {
    m_bandWindow = std::make_unique<BandWindow>(m_core.receiver.get(), &m_core.schedule);
    setUpWindow(m_bandWindow.get(), "band");
    m_bandWindow->view()->now = [this] { return m_core.onAir.now(); };
    m_bandWindow->view()->recordLater = [this](const ScheduleEntry &e) {
      recordLater(TimerDialog::fromSchedule(e, Schedule::describe(e), m_core.timers.now()));
    };
    // Built anew at each call, so edits to the station list show up without a signal. Stations
    // without a frequency are left out; two entries on one frequency give it twice.
    m_bandWindow->view()->stationKhz = [this] {
      std::vector<double> khz;
      for (const Station &s : m_core.records.stations()) {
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
    m_scanWindow = std::make_unique<ScanWindow>(&m_scan, m_core.receiver.get());
    setUpWindow(m_scanWindow.get(), "scan");
    // Logging results makes the log window if it does not exist yet, and hands its answer back to
    // the scan window.
    m_scanWindow->logResults = [this](const std::vector<StationScan::Result> &results) {
      return logWindow().logScan(results);
    };
  }
  return *m_scanWindow;
}

TimersWindow &Session::timersWindow() {
  if (!m_timersWindow) {
    m_timersWindow = std::make_unique<TimersWindow>(&m_core.timers.book());
    setUpWindow(m_timersWindow.get(), "timers");
    m_timersWindow->cannotRecord = [this] { return soundMissing(); };
    m_timersWindow->newTimer = [this] {
      const ReceiverState &s = m_core.receiver->state();
      // A value the receiver has not reported becomes 0. With 0 kHz no station name is looked up,
      // so the dialog starts with an empty name instead of a wrong one.
      const double khz = s.frequencyKhz().value_or(0);
      return TimerDialog::startingSoon(khz > 0 ? m_core.records.nameAt(khz) : QString(), khz,
                                       s.mode().value_or(0), s.bandwidth().value_or(0),
                                       m_core.timers.now());
    };
    // The folder is made first, with its parents, so the button also works before anything was
    // recorded; mkpath leaves an existing folder as it is.
    m_timersWindow->openFolder = [this] {
      QDir().mkpath(m_core.recordings.folder());
      QDesktopServices::openUrl(QUrl::fromLocalFile(m_core.recordings.folder()));
    };
  }
  return *m_timersWindow;
}

// What a recording would find missing now; asked only when timers are shown, so that a run
// without timers never talks to the sound server.
QString Session::soundMissing() const {
  const QString input = m_core.sound.settings().input;
  if (input == QLatin1String("off"))
    return tr("Der Ton ist ausgeschaltet (--audio-input off): die Timer nehmen nichts auf.");
  const QList<SoundCapture::Input> all = SoundCapture::inputs();
  // Tested before the name, because an empty name accepts any input and would otherwise need at
  // least one to exist.
  if (all.isEmpty())
    return tr("Kein Toneingang: die Timer nehmen nichts auf, bis der Rechner einen meldet.");
  // No name means any input will do. A name must equal an input's id or its description in full:
  // "USB" does not find "USB Audio".
  const bool found =
      input.isEmpty() || std::any_of(all.begin(), all.end(), [&input](const auto &i) {
        return QString::fromUtf8(i.id) == input || i.description == input;
      });
  return found ? QString()
               : tr("Der Toneingang „%1“ fehlt: die Timer nehmen nichts auf, bis er wieder da "
                    "ist.")
                     .arg(input);
}

// The timers window is made even if the operator then declines the timer, but it is opened only
// once one was made.
bool Session::recordLater(const RecordingTimer &t) {
  TimersWindow &window = timersWindow();
  const bool made = window.create(t);
  if (made)
    window.open();
  return made;
}
