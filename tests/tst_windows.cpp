// The session that wires the receiver, the station file, the models and the windows: the
// level history kept before its window is ever opened, F11/F12 and the reception log, what is
// on the air named in the panel's title and tooltip, the schedule window tuning, dropped files
// going where they belong.
#include "AccessReader.h"
#include "Adif.h"
#include "Announcer.h"
#include "BandWindow.h"
#include "BroadcastBands.h"
#include "ControlNames.h"
#include "Dialogs.h"
#include "EndOnSignals.h"
#include "FakePort.h"
#include "FakeStationQuestions.h"
#include "Farbe.h"
#include "FrequencyDisplay.h"
#include "HistoryWindow.h"
#include "Language.h"
#include "LogWindow.h"
#include "PanelControls.h"
#include "ReceiverRig.h"
#include "RecordingFile.h"
#include "ScanWindow.h"
#include "ScheduleEntry.h"
#include "ScheduleWindow.h"
#include "Session.h"
#include "SoundPackets.h"
#include "StationPanel.h"
#include "TimerDialog.h"
#include "TimerFeature.h"
#include "TimersWindow.h"

#include <QAbstractButton>
#include <QAbstractScrollArea>
#include <QAccessible>
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QGroupBox>
#include <QImage>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QPainter>
#include <QProcess>
#include <QPushButton>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QScrollBar>
#include <QSet>
#include <QSettings>
#include <QTableWidget>
#include <QTcpServer>
#include <QTemporaryDir>
#include <QTimeEdit>
#include <QTimer>
#include <QWebSocket>

#ifdef Q_OS_UNIX
#include <csignal>
#endif
#include <QWheelEvent>
#include <QtTest>

namespace {
// The station frame's summaries go where the session's messages go.
struct ToldQuestions : FakeStationQuestions {
  explicit ToldQuestions(QStringList &into) : m_into(into) {}
  void report(const QString &summary) override { m_into << summary; }

private:
  QStringList &m_into;
};
} // namespace

namespace {
// A session on a hand-driven port in a folder of its own, the panel shown.
struct SessionRig {
  QTemporaryDir dir;
  QString before = QDir::currentPath();
  std::unique_ptr<Session> session;
  FakePort *port = nullptr;
  QStringList told;

  explicit SessionRig(const CommandLine &cmd = {}) {
    QDir::setCurrent(dir.path());
    auto fake = std::make_unique<FakePort>();
    port = fake.get();
    session = std::make_unique<Session>(cmd, std::move(fake));
    session->receiver().link().setPause([](double) {});
    session->inform = [this](const QString &, const QString &text) { told << text; };
    session->stationPanel().setQuestions(std::make_unique<ToldQuestions>(told));
    session->panel().warnPort = [this](const QString &text) { told << text; };
    FrontPanel &panel = session->panel();
    panel.show();
    QApplication::setActiveWindow(&panel);
    [[maybe_unused]] const bool active = QTest::qWaitForWindowActive(&panel);
  }
  ~SessionRig() {
    session.reset();
    QDir::setCurrent(before);
  }
  ReceiverLink &link() { return session->receiver().link(); }
  // A sound input as good as the capture's: the stream runs, fed by the test (here nobody has
  // a sound card).
  void soundInput() {
    SoundStream &stream = session->sound().stream();
    QObject::disconnect(&stream, &SoundStream::demandChanged, nullptr, nullptr);
    stream.setState({true, QStringLiteral("Prüfeingang"), {}});
  }
  QString tip() const { return session->panel().controls().RS232_switch->toolTip(); }
  QString sendAll() { return ::sendAll(link(), *port); }
  void bringUp() { ::bringUp(link(), *port); }
  QString write(const char *name, const QByteArray &bytes) {
    const QString path = dir.filePath(QLatin1String(name));
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly) || f.write(bytes) != bytes.size())
      qFatal("cannot write %s", name);
    return path;
  }
};

// Every text a user reads in a window: titles, captions, tooltips, placeholders, list items,
// column headers and the entries of its menus, each with where it stands.
void collectTexts(QWidget *root, QList<std::pair<QString, QString>> &out) {
  auto add = [&out](const QObject *o, const char *what, const QString &text) {
    if (!text.trimmed().isEmpty())
      out.append({o->objectName() + QLatin1Char('.') + QLatin1String(what), text});
  };
  QList<QWidget *> all = root->findChildren<QWidget *>();
  all.prepend(root);
  for (QWidget *w : std::as_const(all)) {
    if (w->isWindow())
      add(w, "title", w->windowTitle());
    add(w, "tooltip", w->toolTip());
    if (auto *b = qobject_cast<QAbstractButton *>(w))
      add(w, "text", b->text());
    if (auto *l = qobject_cast<QLabel *>(w))
      add(w, "text", l->text());
    if (auto *g = qobject_cast<QGroupBox *>(w))
      add(w, "title", g->title());
    if (auto *e = qobject_cast<QLineEdit *>(w))
      add(w, "placeholder", e->placeholderText());
    if (auto *c = qobject_cast<QComboBox *>(w)) {
      add(w, "placeholder", c->placeholderText());
      for (int i = 0; i < c->count(); ++i)
        add(w, "item", c->itemText(i));
    }
    if (auto *v = qobject_cast<QAbstractItemView *>(w); v && v->model()) {
      for (int i = 0; i < v->model()->columnCount(); ++i)
        add(w, "header", v->model()->headerData(i, Qt::Horizontal).toString());
    }
    for (QAction *a : w->actions()) {
      add(w, "action", a->text());
      if (a->menu())
        collectTexts(a->menu(), out);
    }
  }
}

// The entries of a context menu: asked for as a right click would, read while it is open.
void collectMenu(QWidget *owner, QList<std::pair<QString, QString>> &out) {
  QTimer::singleShot(0, owner, [&out] {
    if (QWidget *popup = QApplication::activePopupWidget()) {
      collectTexts(popup, out);
      popup->close();
    }
  });
  Q_EMIT owner->customContextMenuRequested(QPoint(1, 1));
}

// All the session's windows and menus.
QList<std::pair<QString, QString>> sessionTexts(SessionRig &r) {
  QList<std::pair<QString, QString>> out;
  Session &s = *r.session;
  TimerDialog dialog(RecordingTimer{});
  QWidget *windows[] = {&s.panel(),      &s.scheduleWindow(), &s.historyWindow(), &s.logWindow(),
                        &s.scanWindow(), &s.bandWindow(),     &s.timersWindow(),  &dialog};
  for (QWidget *w : windows)
    collectTexts(w, out);
  for (QWidget *w : s.panel().findChildren<QWidget *>()) {
    if (w->contextMenuPolicy() == Qt::CustomContextMenu)
      collectMenu(w, out);
  }
  return out;
}

const QByteArray Season =
    "kHz:75;Time(UTC):93;Days:59;ITU:49;Station:201;Lng:49;Target:62;Remarks:135;P:35;"
    "Start:60;Stop:60\n980;0000-2400;;D;Radio Nacht;G;Eu;;1;;\n"
    "981;0000-2400;;D;Nachbar;E;Eu;;1;;\n7300;0000-2400;;D;Weit weg;E;Eu;;1;;\n";
} // namespace

class TestWindows : public QObject {
  Q_OBJECT
  QTemporaryDir m_config;

private Q_SLOTS:
  // The session remembers things (windows' places, the network server): not in the user's own
  // settings.
  void initTestCase() { qputenv("XDG_CONFIG_HOME", QFile::encodeName(m_config.path())); }

  // A window comes back where it was left.
  void windowsKeepTheirPlace() {
    {
      SessionRig r;
      r.session->historyWindow().setGeometry(100, 120, 640, 300);
    }
    SessionRig r;
    QCOMPARE(r.session->historyWindow().geometry().size(), QSize(640, 300));
  }

  // Closing the front panel ends the program, whatever other window is open: nothing goes on
  // polling the port or holding the station file.
  void closingThePanelEndsTheProgram() {
    SessionRig r;
    r.session->historyWindow().open();
    r.session->logWindow().open();
    QTRY_VERIFY(r.session->logWindow().isVisible());
    bool hung = false;
    QTimer::singleShot(0, &r.session->panel(), [&r] { r.session->panel().close(); });
    // Its own timer, gone with the test: a single shot on the application would fire into a
    // later test's wait, onto this one's stack.
    QTimer guard;
    guard.setSingleShot(true);
    connect(&guard, &QTimer::timeout, qApp, [&hung] {
      hung = true;
      QApplication::quit();
    });
    guard.start(5000);
    QApplication::exec();
    QVERIFY(!hung);
    QVERIFY(!r.session->historyWindow().isVisible());
    QVERIFY(!r.session->logWindow().isVisible());
  }

  // The language chosen in the RS-232 button's menu is remembered for the next start.
  void languageChosenInTheMenu() {
    SessionRig r;
    Q_EMIT r.session->panel().languageRequested(QStringLiteral("en"));
    QCOMPARE(QSettings().value(QStringLiteral("language")).toString(), QStringLiteral("en"));
    QVERIFY(r.told.value(0).contains(QLatin1String("next start")));
    QSettings().remove(QStringLiteral("language"));
  }

  // The sound input chosen in the RS-232 button's menu is kept for the next start; an input
  // that is not there, while a page listens, is said in the button's tooltip.
  void soundInputChosenInTheMenu() {
    SessionRig r;
    Q_EMIT r.session->panel().featureMoved(FeatureStatus::Feature::Sound,
                                           QStringLiteral("USB Audio pulled out"));
    QCOMPARE(QSettings().value(QStringLiteral("sound/input")).toString(),
             QStringLiteral("USB Audio pulled out"));
    QList<std::pair<QString, QString>> menu;
    QPushButton *rs232 = r.session->panel().controls().RS232_switch;
    collectMenu(rs232, menu);
    const auto entry = [&menu](const QString &text) {
      return std::any_of(menu.begin(), menu.end(),
                         [&text](const auto &e) { return e.second.contains(text); });
    };
    QVERIFY(entry(QStringLiteral("Toneingang")));
    QVERIFY(entry(QStringLiteral("USB Audio pulled out (fehlt)")));
    r.session->sound().stream().listen(SoundPackets::Codec::Opus); // a page listens
    QTRY_VERIFY(rs232->toolTip().contains(QStringLiteral("„USB Audio pulled out“ fehlt")));
    r.session->sound().stream().unlisten(SoundPackets::Codec::Opus);
    QSettings().remove(QStringLiteral("sound"));
  }

  // Shift+F11 (or the display's menu) records now and ends it again: the title shows it with its
  // length, the display's tooltip names the file, the file is in the recordings folder.
  void recordFromThePanel() {
    QTemporaryDir folder;
    CommandLine cmd;
    cmd.recordings = folder.path();
    SessionRig r(cmd);
    r.session->panel().showRecording({});
    // Without a sound input nothing begins: the panel says why, and no file, no entry is left.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_F11, Qt::ShiftModifier);
    QTRY_VERIFY(!r.told.isEmpty());
    QVERIFY2(r.told.last().contains(QStringLiteral("Keine Aufnahme")), qPrintable(r.told.last()));
    QVERIFY(!r.session->panel().windowTitle().contains(QStringLiteral("●")));
    QVERIFY(QDir(folder.path()).entryList(QDir::Files).isEmpty());
    QVERIFY(r.session->log().all().empty());
    r.soundInput();
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_F11, Qt::ShiftModifier);
    QTRY_VERIFY(r.session->panel().windowTitle().contains(QStringLiteral("● 0:00")));
    QVERIFY(r.session->panel().controls().EKD_Frequenz_Anzeige->toolTip().contains(
        QStringLiteral("Aufnahme läuft")));
    const QStringList files = QDir(folder.path()).entryList({QStringLiteral("*.opus")});
    QCOMPARE(files.size(), 1);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_F11, Qt::ShiftModifier);
    QTRY_VERIFY(!r.session->panel().windowTitle().contains(QStringLiteral("●")));
    QVERIFY(QFileInfo(folder.filePath(files.first())).size() > 0);
    QSettings().remove(QStringLiteral("recordings"));
  }

  // A timer's recording that names no broadcast (a timer from the list) gets the schedule's on
  // the air then in its log entry, as F11 would have named it.
  void recordingEntryNamesTheBroadcast() {
    QTemporaryDir folder;
    CommandLine cmd;
    cmd.recordings = folder.path();
    SessionRig r(cmd);
    r.soundInput();
    QString summary;
    QVERIFY(r.session->loadSchedule(r.write("sked-b26.csv", Season), &summary));
    RecordingTags t;
    t.startUtc = QDateTime::currentDateTimeUtc();
    t.khz = 980;
    t.mode = QStringLiteral("A3");
    t.modeDigit = 2;
    t.bandwidthDigit = 5;
    QVERIFY(r.session->recordings().record(t, QStringLiteral("Timer „Nachts“")));
    r.session->recordings().stop();
    const std::vector<ReceptionLog::Entry> logged = r.session->log().recordings();
    QCOMPARE(logged.size(), size_t(1));
    QVERIFY2(logged.front().schedule.contains(QStringLiteral("Radio Nacht")),
             qPrintable(logged.front().schedule));
  }

  // A recording the log does not name (the program was killed before it could log it) is found
  // at the start: logged with its length, its station, its levels and how it ended, and said
  // once; one just being written, or a file of another program, is left alone.
  void lostRecordingFoundAtTheStart() {
    QTemporaryDir folder;
    RecordingTags t;
    t.startUtc = QDateTime(QDate(2026, 12, 13), QTime(21, 0), Qt::UTC);
    t.khz = 6005.5;
    t.mode = QStringLiteral("A3");
    t.station = QStringLiteral("Radio Nacht");
    const QString path = folder.filePath(recordingFileName(t));
    {
      RecordingFile file;
      QVERIFY(file.open(path, t));
      std::vector<qint16> silence(RecordingFile::Rate * 4);
      QVERIFY(file.write(silence.data(), qsizetype(silence.size())));
      QVERIFY(file.close());
      QFile levels(recordingLevelsPath(path));
      QVERIFY(levels.open(QIODevice::WriteOnly));
      levels.write("utc;min_dbuv;max_dbuv;held_dbuv\n2026-12-13T21:00:01Z;30;41;44\n"
                   "2026-12-13T21:00:02Z;35;47;49\n");
    }
    // Written a moment ago, as by a program killed just now (a service restarted at once): found
    // all the same. One another program is still writing is left alone.
    RecordingFile busy;
    RecordingTags other = t;
    other.startUtc = t.startUtc.addDays(1);
    QVERIFY(busy.open(folder.filePath(recordingFileName(other)), other));
    std::vector<qint16> second(RecordingFile::Rate);
    QVERIFY(busy.write(second.data(), qsizetype(second.size())));
    QFile foreign(folder.filePath(QStringLiteral("Mitschnitt.opus")));
    QVERIFY(foreign.open(QIODevice::WriteOnly));
    foreign.close();

    CommandLine cmd;
    cmd.recordings = folder.path();
    SessionRig r(cmd);
    std::vector<ReceptionLog::Entry> logged = r.session->log().recordings();
    QCOMPARE(logged.size(), size_t(1));
    const ReceptionLog::Entry &e = logged.front();
    QCOMPARE(e.recording, QFileInfo(path).absoluteFilePath());
    QCOMPARE(e.utc, QStringLiteral("2026-12-13T21:00:00Z"));
    QCOMPARE(e.khz, 6005.5);
    QCOMPARE(e.station, QStringLiteral("Radio Nacht"));
    QVERIFY(std::abs(e.seconds - 4) < 0.05);
    QCOMPARE(e.level, 47.0);
    QCOMPARE(e.held, 49.0);
    QVERIFY2(e.remark.contains(QStringLiteral("unerwartet")), qPrintable(e.remark));
    QCOMPARE(r.session->missedAtStart().size(), 1);
    QVERIFY(r.session->missedAtStart().front().contains(QFileInfo(path).fileName()));
  }

  // The minute's warning stands until the run it warned of begins, and closes itself then.
  void warningClosesWhenTheRunBegins() {
    SessionRig r;
    r.session->panel().show();
    QVERIFY(QTest::qWaitForWindowExposed(&r.session->panel()));
    r.session->warnAhead(QStringLiteral("In einer Minute: Radio Nacht"));
    const auto warning = [] {
      for (QWidget *w : QApplication::topLevelWidgets()) {
        if (auto *box = qobject_cast<QMessageBox *>(w);
            box && box->isVisible() && box->text().contains(QLatin1String("Radio Nacht")))
          return box;
      }
      return static_cast<QMessageBox *>(nullptr);
    };
    QTRY_VERIFY(warning());
    Q_EMIT r.session->timers().started(QStringLiteral("Radio Nacht läuft"));
    QTRY_VERIFY(!warning());
  }

  // "Aufnehmen …" on a broadcast of the band view: the timer comes filled from the schedule
  // (station, frequency, times, its days, to its season's end), is kept, and the timers window
  // shows its next run; one from the station list that meets it is shown as an overlap; deleting
  // asks first.
  void timersFromTheBandViewAndTheList() {
    SessionRig r;
    ScheduleEntry e;
    e.khz = 6005;
    e.startMin = 1260;
    e.endMin = 1320;
    e.days = 0x7f;
    e.station = QStringLiteral("Radio Nacht");
    e.seasonEnd = QDate(2027, 3, 28);
    TimersWindow &w = r.session->timersWindow();
    std::optional<RecordingTimer> asked;
    w.edit = [&asked](const RecordingTimer &t) {
      asked = t;
      return std::optional(t);
    };
    r.session->timers().now = [] { return QDateTime(QDate(2026, 12, 14), QTime(12, 0), Qt::UTC); };
    r.session->bandWindow().view()->recordLater(e);
    QVERIFY(asked);
    QCOMPARE(asked->name, QStringLiteral("Radio Nacht"));
    QCOMPARE(asked->khz, 6005.0);
    QCOMPARE(asked->startMin, 1260);
    QCOMPARE(asked->stopMin, 1320);
    QCOMPARE(asked->days, RecordingTimer::Daily);
    QCOMPARE(asked->last, QDate(2027, 3, 28));
    QCOMPARE(asked->beforeS, 15);
    QVERIFY(asked->schedule.contains(QStringLiteral("Radio Nacht")));
    QCOMPARE(r.session->timers().timers().size(), size_t(1));
    QVERIFY(w.isVisible());
    QCOMPARE(w.table()->rowCount(), 1);
    QCOMPARE(w.table()->item(0, TimersWindow::Next)->text(), QStringLiteral("2026-12-14 21:00"));
    QVERIFY(w.table()->item(0, TimersWindow::Overlap)->text().isEmpty());

    // From the station list: once, today, from the next quarter hour; moved onto the first.
    Station s;
    s.station = QStringLiteral("Kurzwelle");
    s.qrg = 7005;
    s.m = QStringLiteral("2");
    s.b = QStringLiteral("5");
    w.edit = [](const RecordingTimer &t) {
      RecordingTimer moved = t;
      moved.first = QDate(2026, 12, 14);
      moved.startMin = 1290;
      moved.stopMin = 1350;
      return std::optional(moved);
    };
    r.session->stationPanel().recordLater(s);
    QCOMPARE(r.session->timers().timers().size(), size_t(2));
    QCOMPARE(w.table()->rowCount(), 2);
    for (int row = 0; row < 2; ++row)
      QVERIFY(!w.table()->item(row, TimersWindow::Overlap)->text().isEmpty());
    QVERIFY(w.table()->item(1, TimersWindow::Overlap)->text().contains(QStringLiteral("21:29")));

    bool confirmed = false;
    w.confirm = [&confirmed](const QString &) { return confirmed; };
    QVERIFY(!w.deleteRow(1));
    QCOMPARE(r.session->timers().timers().size(), size_t(2));
    confirmed = true;
    QVERIFY(w.deleteRow(1));
    QCOMPARE(w.table()->rowCount(), 1);
    QVERIFY(w.table()->item(0, TimersWindow::Overlap)->text().isEmpty());
  }

  // The dialog shows a timer and gives it back unchanged; one that cannot run keeps it open
  // with the reason.
  void timerDialogGivesBackWhatItShows() {
    RecordingTimer t;
    t.id = 7;
    t.name = QStringLiteral("Radio Nacht");
    t.khz = 9420.5;
    t.mode = 4;
    t.bandwidth = 7;
    t.startMin = 1410;
    t.stopMin = 30;
    t.days = 1 | 4;
    t.first = QDate(2026, 12, 14);
    t.last = QDate(2027, 3, 28);
    t.beforeS = 30;
    t.afterS = 60;
    t.schedule = QStringLiteral("Radio Nacht, Deutsch");
    TimerDialog d(t);
    const RecordingTimer back = d.timer();
    QCOMPARE(back.id, t.id);
    QCOMPARE(back.name, t.name);
    QCOMPARE(back.khz, t.khz);
    QCOMPARE(back.mode, t.mode);
    QCOMPARE(back.bandwidth, t.bandwidth);
    QCOMPARE(back.startMin, t.startMin);
    QCOMPARE(back.stopMin, t.stopMin);
    QCOMPARE(back.days, t.days);
    QCOMPARE(back.first, t.first);
    QCOMPARE(back.last, t.last);
    QCOMPARE(back.beforeS, t.beforeS);
    QCOMPARE(back.afterS, t.afterS);
    QCOMPARE(back.schedule, t.schedule);

    RecordingTimer none = t;
    none.khz = 0;
    TimerDialog refused(none);
    refused.show();
    QMetaObject::invokeMethod(&refused, "accept");
    QVERIFY(refused.isVisible());
    bool said = false;
    for (QLabel *l : refused.findChildren<QLabel *>())
      said = said || l->text().contains(QStringLiteral("Frequenz"));
    QVERIFY(said);
  }

  // Typed as a listener types: the frequency with the session's decimal sign or the other one,
  // shown with the session's; a start time typed whole into the field it was tabbed or
  // clicked into.
  void timerDialogTakesWhatIsTyped_data() {
    QTest::addColumn<QString>("language");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<double>("khz");
    QTest::addColumn<QString>("shown");
    QTest::newRow("de, comma") << "de"
                               << "5940,5" << 5940.5 << "5940,50 kHz";
    QTest::newRow("de, point") << "de"
                               << "5940.5" << 5940.5 << "5940,50 kHz";
    QTest::newRow("en, point") << "en"
                               << "5940.5" << 5940.5 << "5940.50 kHz";
    QTest::newRow("en, comma") << "en"
                               << "5940,25" << 5940.25 << "5940.25 kHz";
  }
  void timerDialogTakesWhatIsTyped() {
    QFETCH(QString, language);
    QFETCH(QString, typed);
    QFETCH(double, khz);
    QFETCH(QString, shown);
    Language::install(*qApp, language);
    const auto back = qScopeGuard([] { Language::install(*qApp, QStringLiteral("de")); });
    RecordingTimer t;
    t.khz = 6005;
    t.startMin = 1260;
    t.stopMin = 1320;
    TimerDialog d(t);
    d.show();
    QVERIFY(QTest::qWaitForWindowExposed(&d));
    auto spins = d.findChildren<QDoubleSpinBox *>();
    QCOMPARE(spins.size(), 1);
    QDoubleSpinBox *f = spins.front();
    QCOMPARE(f->text(), language == QLatin1String("de") ? QStringLiteral("6005,00 kHz")
                                                        : QStringLiteral("6005.00 kHz"));
    f->setFocus();
    f->selectAll();
    QTest::keyClicks(f, typed);
    f->clearFocus();
    QCOMPARE(f->value(), khz);
    QCOMPARE(f->text(), shown);
    auto times = d.findChildren<QTimeEdit *>();
    QCOMPARE(times.size(), 2);
    QTimeEdit *start = times.front();
    QTest::mouseClick(start, Qt::LeftButton, {}, QPoint(start->width() / 2, start->height() / 2));
    QApplication::processEvents();
    QTest::keyClicks(start, QStringLiteral("01:10"));
    start->clearFocus();
    QCOMPARE(start->time(), QTime(1, 10));
    QCOMPARE(d.timer().startMin, 70);
    QCOMPARE(d.timer().khz, khz);
  }

  // A broadcast from the schedule becomes a timer the dialog takes: one round the clock gets the
  // next full hour (the day's last hour runs to 24:00, the one after starts tomorrow) and says so.
  void timerFromTheScheduleCanRun() {
    struct Case {
      int start, end;
      QDateTime now;
      int wantStart, wantStop;
      QDate wantDay;
      bool note;
    };
    const QDate day(2026, 12, 14);
    const auto at = [&](int h, int m) { return QDateTime(day, QTime(h, m), Qt::UTC); };
    const Case cases[] = {
        {1200, 1300, at(9, 5), 1200, 1300, day, false},
        {1380, 60, at(9, 5), 1380, 60, day, false},
        {0, 1440, at(9, 5), 600, 660, day, true},
        {0, 1440, at(22, 59), 1380, 1440, day, true},
        {0, 1440, at(23, 30), 0, 60, day.addDays(1), true},
        {360, 360, at(0, 0), 60, 120, day, true},
    };
    for (const Case &c : cases) {
      ScheduleEntry e;
      e.khz = 6005;
      e.station = QStringLiteral("Radio Nacht");
      e.startMin = c.start;
      e.endMin = c.end;
      const RecordingTimer t = TimerDialog::fromSchedule(e, QStringLiteral("Radio Nacht"), c.now);
      const QByteArray row = QByteArray::number(c.start) + "-" + QByteArray::number(c.end);
      QVERIFY2(t.invalid().isEmpty(), row + ": " + t.invalid().toUtf8());
      QCOMPARE(t.startMin, c.wantStart);
      QCOMPARE(t.stopMin, c.wantStop);
      QCOMPARE(t.first, c.wantDay);
      QCOMPARE(!t.note.isEmpty(), c.note);
      TimerDialog d(t);
      bool shown = false;
      for (QLabel *l : d.findChildren<QLabel *>())
        shown = shown || (c.note && l->text() == t.note && !l->isHidden());
      QCOMPARE(shown, c.note);
      QVERIFY(d.timer().invalid().isEmpty());
    }
  }

  // While a timer records, a retune from the panel asks first: no keeps the timer's frequency.
  // A recording's log entry plays its file, opens its folder and shows its level history; a file
  // gone is said.
  void busyReceiverAndTheRecordingsLogEntry() {
    SessionRig r;
    r.bringUp();
    QStringList asked;
    r.session->askRetuneWhileBusy = [&asked](const QString &why) {
      asked << why;
      return false;
    };
    r.session->receiver().submit(RequestOrigin::Timer,
                                 ReceiverRequest::hold(QStringLiteral("Timer X")));
    const QString before = r.link().variables().Befehl;
    r.session->panel().controls().QRG->setText(QStringLiteral("7000"));
    QTest::mouseClick(r.session->panel().controls().ENTER, Qt::LeftButton);
    QCOMPARE(asked, QStringList{QStringLiteral("Timer X")});
    QCOMPARE(r.link().variables().Befehl, before);
    r.session->receiver().submit(RequestOrigin::Timer, ReceiverRequest::release());

    const QString file = r.write("20261214T210000Z_6005kHz_A3_Radio-Nacht.opus", "OggS");
    r.write("20261214T210000Z_6005kHz_A3_Radio-Nacht.levels.csv",
            "utc;min_dbuv;max_dbuv;held_dbuv\n2026-12-14T20:59:45Z;40;45;0\n"
            "2026-12-14T20:59:46Z;50;52;52\n");
    ReceptionLog::Entry e;
    e.utc = QStringLiteral("2026-12-14T20:59:45Z");
    e.khz = 6005;
    e.mode = QStringLiteral("2");
    e.bandwidth = QStringLiteral("6");
    e.station = QStringLiteral("Radio Nacht");
    e.recording = file;
    e.seconds = 3735;
    QVERIFY(r.session->log().add(e));
    LogWindow &log = r.session->logWindow();
    log.open();
    QCOMPARE(log.shown().size(), size_t(1));
    QCOMPARE(log.shown().front().recording, file);
    QStringList opened, told;
    log.openUrl = [&opened](const QUrl &url) {
      opened << url.toLocalFile();
      return true;
    };
    log.tell = [&told](const QString &m) { told << m; };
    QVERIFY(log.playRecording(0));
    QVERIFY(log.openRecordingFolder(0));
    QCOMPARE(opened, (QStringList{file, QFileInfo(file).absolutePath()}));
    QVERIFY(log.showRecordingLevels(0));
    // No file manager, no player: said, with where the file lies.
    log.openUrl = [](const QUrl &) { return false; };
    QVERIFY(!log.openRecordingFolder(0));
    QVERIFY2(told.last().contains(QFileInfo(file).absolutePath()), qPrintable(told.last()));
    QVERIFY(!log.playRecording(0));
    QVERIFY2(told.last().contains(file), qPrintable(told.last()));
    log.openUrl = [&opened](const QUrl &url) {
      opened << url.toLocalFile();
      return true;
    };
    QVERIFY(QFile::remove(file));
    QVERIFY(!log.playRecording(0));
    QVERIFY(told.last().contains(QStringLiteral("nicht mehr da")));
    // An entry without a recording offers none; the remark's tooltip is its whole text.
    ReceptionLog::Entry plain = e;
    plain.utc = QStringLiteral("2026-12-14T22:00:00Z");
    plain.recording.clear();
    plain.remark = QStringLiteral("Aufnahme (Timer); Keine Aufnahme: Kein Toneingang: der Rechner "
                                  "meldet keinen Eingang für den Empfängerton.");
    QVERIFY(r.session->log().add(plain));
    log.refill();
    auto *table = log.findChild<QTableWidget *>();
    const auto actionNamed = [table](const QString &text) {
      for (QAction *a : table->actions()) {
        if (a->text() == text)
          return a;
      }
      return static_cast<QAction *>(nullptr);
    };
    QAction *play = actionNamed(QStringLiteral("Aufnahme abspielen"));
    QAction *folder = actionNamed(QStringLiteral("Ordner der Aufnahme öffnen"));
    QVERIFY(play && folder);
    for (int row = 0; row < 2; ++row) {
      table->setCurrentCell(row, 0);
      const bool has = !table->item(row, LogWindow::RecordingColumn)->text().isEmpty();
      QCOMPARE(play->isEnabled(), has);
      QCOMPARE(folder->isEnabled(), has);
      if (!has)
        QCOMPARE(table->item(row, ReceptionLog::Remark)->toolTip(), plain.remark);
    }
    QVERIFY(
        table->columnWidth(ReceptionLog::Remark) >
        QFontMetrics(table->font()).horizontalAdvance(QStringLiteral("Aufnahme (Timer); Keine")));
    // The ADIF export names the file, never its folder.
    QVERIFY(log.saveAdif(r.dir.filePath(QStringLiteral("log.adi"))));
    QFile adif(r.dir.filePath(QStringLiteral("log.adi")));
    QVERIFY(adif.open(QIODevice::ReadOnly));
    const QByteArray text = adif.readAll();
    QVERIFY(text.contains("<APP_EKD500_RECORDING:44>20261214T210000Z_6005kHz_A3_Radio-Nacht.opus"));
    QVERIFY(!text.contains(r.dir.path().toUtf8()));
  }

  // The panel closed while a recording runs: the recording ends with the session, as a whole
  // file with its log entry, and nothing it reports on the way reaches a window already gone.
  void closedWhileRecording() {
    QTemporaryDir folder;
    CommandLine cmd;
    cmd.recordings = folder.path();
    {
      SessionRig r(cmd);
      r.soundInput();
      r.session->logWindow().open();
      r.session->timersWindow().open();
      QVERIFY(r.session->recordings().record());
      std::vector<qint16> second(48000, 500);
      r.session->sound().stream().feed(second.data(), qsizetype(second.size()), 0);
      r.session.reset();
      StationFile file;
      file.open(r.dir.filePath(QStringLiteral("ekd500.mdb")));
      const auto logged = ReceptionLog(&file).all();
      QCOMPARE(logged.size(), size_t(1));
      QVERIFY(logged.front().recording.startsWith(folder.path()));
      QCOMPARE(logged.front().seconds, 1.0);
    }
    const QStringList files = QDir(folder.path()).entryList({QStringLiteral("*.opus")});
    QCOMPARE(files.size(), 1);
    QVERIFY(QFileInfo(folder.filePath(files.first())).size() > 0);
    QSettings().remove(QStringLiteral("recordings"));
  }

  // Shift+F11 during a timer's recording asks first: no leaves it running, yes ends it and its
  // log entry says who ended it.
  void recordKeyDuringATimersRecording() {
    QTemporaryDir folder;
    CommandLine cmd;
    cmd.recordings = folder.path();
    SessionRig r(cmd);
    r.soundInput();
    QStringList asked;
    bool answer = false;
    r.session->askWhileBusy = [&](const QString &why, const QString &) {
      asked << why;
      return answer;
    };
    r.session->receiver().submit(RequestOrigin::Timer,
                                 ReceiverRequest::hold(QStringLiteral("Timer X")));
    QVERIFY(r.session->recordings().record());
    Q_EMIT r.session->panel().requested(FrontPanel::Request::Record); // Shift+F11
    QTRY_COMPARE(asked, QStringList{QStringLiteral("Timer X")});
    QVERIFY(r.session->recordings().recording());
    answer = true;
    Q_EMIT r.session->panel().requested(FrontPanel::Request::Record); // Shift+F11
    QTRY_VERIFY(!r.session->recordings().recording());
    QCOMPARE(asked.size(), 2);
    const auto logged = r.session->log().all();
    QCOMPARE(logged.size(), size_t(1));
    QVERIFY2(logged.front().remark.contains(QStringLiteral("vom Bediener beendet")),
             qPrintable(logged.front().remark));
    r.session->receiver().submit(RequestOrigin::Timer, ReceiverRequest::release());
    QSettings().remove(QStringLiteral("recordings"));
  }

  // Switched to English, no text a user reads is left in German. A text that reads the same in
  // both languages must be one of the designations and words both share.
  void noTextLeftUntranslated() {
    static const QSet<QString> shared = {
        QStringLiteral("RFT EKD 500"),
        QStringLiteral("EKD 500"),
        QStringLiteral("OFF"),
        QStringLiteral("RFT-Power!"),
        QStringLiteral("&Store"),
        QStringLiteral("Call"),
        QStringLiteral("&Call 99"),
        QStringLiteral("Call 98"),
        QStringLiteral("Mod"),
        QStringLiteral("BW"),
        QStringLiteral("M"),
        QStringLiteral("B"),
        QStringLiteral("M / B"),
        QStringLiteral("OK"),
        QStringLiteral("E"),
        QStringLiteral("QRG"),
        QStringLiteral("Station"),
        QStringLiteral("Filter"),
        QStringLiteral("Text"),
        QStringLiteral("ITU"),
        QStringLiteral("UTC"),
        QStringLiteral("kHz"),
        QStringLiteral("dBµV"),
        QStringLiteral("Max"),
        QStringLiteral("LW"),
        QStringLiteral("MW"),
        QStringLiteral("A3 (AM)"),
        QStringLiteral("Sprache / Language"),
        QStringLiteral("Deutsch"),
        QStringLiteral("English"),
        QStringLiteral(" RS232 "),
        QStringLiteral("SINPO"),
        QStringLiteral("kW"),
        QStringLiteral("F0"),
        QStringLiteral("F+"),
        QStringLiteral("S1 2 3  4  5  6  7  8  9    +10      20      30     40     50      60    "
                       "70     80    90dB")};
    QList<std::pair<QString, QString>> german, english;
    {
      SessionRig r;
      german = sessionTexts(r);
    }
    QVERIFY(Language::install(*qApp, QStringLiteral("en")));
    {
      SessionRig r;
      english = sessionTexts(r);
    }
    Language::install(*qApp, QStringLiteral("de"));
    QVERIFY2(german.size() > 100, qPrintable(QString::number(german.size())));
    QSet<QString> englishTexts;
    for (const auto &[where, text] : std::as_const(english))
      englishTexts << text;
    QStringList left;
    static const QRegularExpression noWords(QStringLiteral("^[^A-Za-zÄÖÜäöüß]*$|^[0-9. ]+ ?m$|"
                                                           "^\\d+ Hz$|^[A-Z][a-z]?\\d\\+?$|"
                                                           "^EKD 500 .* 24007e2$|^(tty|COM)"));
    for (const auto &[where, text] : std::as_const(german)) {
      if (englishTexts.contains(text) && !shared.contains(text) && !noWords.match(text).hasMatch())
        left << where + QStringLiteral(": ") + text;
    }
    left.removeDuplicates();
    QVERIFY2(left.isEmpty(), qPrintable(left.join(QLatin1Char('\n'))));
  }

  // Readings are kept from the start; the window made later shows them and exports them.
  void historyBeforeItsWindow() {
    SessionRig r;
    qint64 clock = 1'800'000'000'000;
    r.session->levels().now = [&clock] { return clock += 30; };
    r.bringUp();
    for (const char *reply : {"L35", "L40", "L10"}) {
      r.port->arriveNow(reply);
      r.sendAll();
    }
    QCOMPARE(r.session->levels().history().size(), size_t(3));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_F10);
    HistoryWindow &w = r.session->historyWindow();
    QTRY_VERIFY(w.isVisible());
    const QString csv = r.dir.filePath(QStringLiteral("h.csv"));
    QVERIFY(w.saveCsv(csv));
    QFile f(csv);
    QVERIFY(f.open(QIODevice::ReadOnly));
    const QList<QByteArray> lines = f.readAll().trimmed().split('\n');
    QCOMPARE(lines.size(), 4);
    QVERIFY2(lines[2].endsWith(";80;80"), lines[2].constData());
    w.view()->setSpan(10000);
    QImage img(400, 200, QImage::Format_RGB32);
    QPainter p(&img);
    w.view()->draw(p, img.rect());
    p.end();
    int green = 0;
    for (int x = 0; x < 400; ++x)
      for (int y = 0; y < 200; ++y)
        green += img.pixelColor(x, y) == QColor(0, 192, 0);
    QVERIFY(green > 0);

    // Under the mouse: the time, the level with its S-unit, the frequency.
    const QString said = w.view()->readout(clock);
    QVERIFY2(said.contains(QStringLiteral("20 dBµV (S6)")) &&
                 said.contains(QLatin1String("980,50 kHz")),
             qPrintable(said));
    QCOMPARE(w.view()->readout(clock + 60000), QString()); // nothing read then
  }

  // The history's axes: round UTC steps that do not crowd, frequency labels that do not overlap
  // (the rest stay ticks), S-units beside dBµV.
  void historyAxes() {
    const qint64 t0 = QDateTime(QDate(2026, 12, 13), QTime(20, 0), Qt::UTC).toMSecsSinceEpoch();
    const struct {
      qint64 span;
      int width;
      const char *first, *second;
    } cases[] = {{5 * 60000, 800, "20:00", "20:01"},
                 {60000, 800, "20:00:00", "20:00:10"},
                 {24 * 3600000LL, 800, "21:00", "00:00"}};
    for (const auto &c : cases) {
      const auto ticks = HistoryAxes::timeTicks(t0 - 1, t0 - 1 + c.span, c.width);
      QVERIFY(ticks.size() >= 2);
      QCOMPARE(ticks[0].text, QLatin1String(c.first));
      QCOMPARE(ticks[1].text, QLatin1String(c.second));
      const double gap = double(ticks[1].ms - ticks[0].ms) / double(c.span) * c.width;
      QVERIFY2(gap >= 90, qPrintable(QString::number(gap)));
    }
    QCOMPARE(HistoryAxes::labelsThatFit({0, 40, 70, 200}, {60, 60, 60, 60}),
             (std::vector<bool>{true, false, true, true}));
    const std::pair<double, const char *> units[] = {
        {34, "S9"}, {28, "S8"}, {10, "S5"}, {54, "S9+20"}, {-20, "< S1"}};
    for (const auto &[dbuv, unit] : units)
      QCOMPARE(HistoryAxes::sUnit(dbuv), QLatin1String(unit));
  }

  // F11 on the panel logs the receiver's state with the station of the list and the broadcast
  // on the air; F12 shows the log, which takes an edit in place.
  void logFromThePanel() {
    SessionRig r;
    QString summary;
    QVERIFY(r.session->loadSchedule(r.write("sked-b26.csv", Season), &summary));
    // Two list entries at the frequency: the one selected (and shown) is the one logged.
    for (const char *name : {"Radio X", "Radio Y"}) {
      r.session->records().addNew();
      r.session->records().setText(RecordSet::FStation, QLatin1String(name));
      r.session->records().setText(RecordSet::FQrg, QStringLiteral("980,50"));
      r.session->records().setText(RecordSet::FM, QStringLiteral("2"));
      r.session->records().setText(RecordSet::FB, QStringLiteral("6"));
      QVERIFY(r.session->records().update());
    }

    LogWindow &w = r.session->logWindow();
    w.tell = [](const QString &m) { QFAIL(qPrintable(m)); };
    int asked = 0;
    QString shown;
    w.askRemark = [&asked, &shown](const QString &what) {
      shown = what;
      ++asked;
      // As a dialog would: the focus leaves the panel while the key is still on its way.
      if (QApplication::focusWidget())
        QApplication::focusWidget()->clearFocus();
      return std::optional<LogWindow::Asked>({QStringLiteral("weak"), QStringLiteral("3 4 3 3 3")});
    };
    r.bringUp();
    r.port->arriveNow("L35");
    r.sendAll();
    // Both lie exactly at the frequency: the search kept the one shown (the last added); the
    // operator picks the other in the grid.
    RecordSet &records = r.session->records();
    QCOMPARE(records.at(records.currentRow()).station, QStringLiteral("Radio Y"));
    auto *grid = r.session->panel().controls().Tabelle;
    grid->setCurrentIndex(grid->model()->index(records.currentRow() - 1, 0));
    QCOMPARE(records.at(records.currentRow()).station, QStringLiteral("Radio X"));
    r.port->arriveNow("L35");
    r.sendAll();
    r.session->panel().activateWindow();
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_F11);
    QTRY_COMPARE(asked, 1);
    QTest::qWait(50);
    QCOMPARE(asked, 1); // asked once, not again as the key travels on
    QVERIFY2(shown.startsWith(QStringLiteral("980,50 kHz, A3, 3100 Hz, 70 dBµV")),
             qPrintable(shown));
    // The dialog names what the row will: the station and the broadcast.
    QVERIFY2(shown.contains(QStringLiteral("\nRadio X")) &&
                 shown.contains(QStringLiteral("\nRadio Nacht, Deutsch → Europa")),
             qPrintable(shown));
    auto entries = r.session->log().all();
    QCOMPARE(entries.size(), size_t(1));
    QCOMPARE(entries[0].station, QStringLiteral("Radio X"));
    QCOMPARE(entries[0].schedule, QStringLiteral("Radio Nacht, Deutsch → Europa"));
    QCOMPARE(entries[0].held, 70.0);
    QCOMPARE(entries[0].remark, QStringLiteral("weak"));
    QCOMPARE(entries[0].sinpo, QStringLiteral("34333")); // typed with blanks, kept bare
    r.session->panel().controls().ENTER->setFocus();
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_F12);
    QTRY_VERIFY(w.isVisible());
    auto *table = w.findChild<QTableWidget *>();
    QCOMPARE(table->rowCount(), 1);
    table->item(0, ReceptionLog::Station)->setText(QStringLiteral("Radio Z"));
    QCOMPARE(r.session->log().all().front().station, QStringLiteral("Radio Z"));

    // The time is corrected as typed, in UTC; a word is refused and the time stays.
    QStringList told;
    w.tell = [&told](const QString &m) { told << m; };
    table->item(0, ReceptionLog::Utc)->setText(QStringLiteral("2026-12-13 21:05"));
    QCOMPARE(r.session->log().all().front().utc, QStringLiteral("2026-12-13T21:05:00Z"));
    table->item(0, ReceptionLog::Utc)->setText(QStringLiteral("gestern"));
    QCOMPARE(told.size(), 1);
    QCOMPARE(r.session->log().all().front().utc, QStringLiteral("2026-12-13T21:05:00Z"));
    QCOMPARE(table->item(0, ReceptionLog::Utc)->text(), QStringLiteral("2026-12-13 21:05:00"));
    // SINPO: a code is kept bare, anything else refused with the scales' rule.
    table->item(0, ReceptionLog::Sinpo)->setText(QStringLiteral("4-5-4-4-4"));
    QCOMPARE(r.session->log().all().front().sinpo, QStringLiteral("45444"));
    QTRY_COMPARE(table->item(0, ReceptionLog::Sinpo)->text(), QStringLiteral("45444"));
    table->item(0, ReceptionLog::Sinpo)->setText(QStringLiteral("46"));
    QCOMPARE(told.size(), 2);
    QVERIFY2(told[1].contains(QStringLiteral("SINPO")), qPrintable(told[1]));
    QCOMPARE(r.session->log().all().front().sinpo, QStringLiteral("45444"));

    // Entf deletes the marked entries after asking.
    QStringList questions;
    w.confirm = [&questions](const QString &q) {
      questions << q;
      return true;
    };
    w.activateWindow();
    QApplication::setActiveWindow(&w);
    table->setFocus();
    table->selectRow(0);
    QTest::keyClick(table, Qt::Key_Delete);
    QCOMPARE(questions.size(), 1);
    QVERIFY(r.session->log().all().empty());
    QCOMPARE(table->rowCount(), 0);
  }

  // The log's table made a view by another tool: F11 says so in the program's words and keeps
  // the entry with its remark; the file is left as it was.
  void logEntryKeptWhenItCannotBeStored() {
    SessionRig first; // makes the list, then it is changed behind the program's back
    const QString list = first.dir.filePath(QStringLiteral("ekd500.mdb"));
    first.session.reset();
    QProcess sql;
    sql.start(QStringLiteral("sqlite3"),
              {list, QStringLiteral("DROP TABLE reception_log; CREATE VIEW reception_log AS "
                                    "SELECT 1 AS utc")});
    if (!sql.waitForFinished(10000) || sql.exitCode() != 0)
      QSKIP("no sqlite3 shell to change the file with");
    first.session = std::make_unique<Session>(CommandLine{}, std::make_unique<FakePort>());
    first.port = static_cast<FakePort *>(first.session->receiver().port());
    first.session->receiver().link().setPause([](double) {});
    LogWindow &w = first.session->logWindow();
    QStringList told;
    w.tell = [&told](const QString &m) { told << m; };
    w.askRemark = [](const QString &) {
      return std::optional<LogWindow::Asked>({QStringLiteral("schwach, Fading"), QString()});
    };
    first.bringUp();
    QVERIFY(!w.logNow());
    QCOMPARE(told.size(), 1);
    QVERIFY2(told[0].contains(QStringLiteral("anderer Art")) &&
                 told[0].contains(QStringLiteral("schwach, Fading")),
             qPrintable(told[0]));
    QCOMPARE(w.unsaved().size(), size_t(1));
    QCOMPARE(w.unsaved().front().remark, QStringLiteral("schwach, Fading"));
  }

  // The station file deleted while the panel runs: a record being typed and an F11 remark are
  // neither lost nor answered with the database's words; the list goes on where it is saved.
  void fileDeletedWhileRunning() {
#ifdef Q_OS_WIN
    QSKIP("Windows does not let an open file be removed");
#endif
    SessionRig r;
    const QString list = r.dir.filePath(QStringLiteral("ekd500.mdb"));
    QStringList why;
    QString rescueTo = r.dir.filePath(QStringLiteral("rescued.mdb"));
    r.session->askRescuePath = [&why, &rescueTo](const QString &reason) {
      why << reason;
      return rescueTo;
    };
    QVERIFY(QFile::remove(list));

    const auto &c = r.session->panel().controls();
    c.newdate->click();
    c.DB_Stationsname->setText(QStringLiteral("Radio Loft"));
    c.DB_Frequenz->setText(QStringLiteral("6070"));
    c.DB_MOD->setText(QStringLiteral("3"));
    c.DB_BW->setText(QStringLiteral("5"));
    c.newdate->click(); // leaves the record: it is stored, here or elsewhere
    QCOMPARE(why.size(), 1);
    QVERIFY2(why[0].contains(QStringLiteral("nicht mehr da")), qPrintable(why[0]));
    QVERIFY2(!why[0].startsWith(QLatin1String("Speichern: attempt")), qPrintable(why[0]));
    QCOMPARE(r.session->records().count(), 1);
    QCOMPARE(r.session->records().store()->path(), rescueTo);

    QVERIFY(QFile::remove(rescueTo));
    rescueTo = r.dir.filePath(QStringLiteral("again.mdb"));
    LogWindow &w = r.session->logWindow();
    w.tell = [&r](const QString &m) { r.told << m; };
    w.askRemark = [](const QString &) {
      return std::optional<LogWindow::Asked>({QStringLiteral("S9, kein Fading"), QString()});
    };
    r.bringUp();
    r.port->arriveNow("L35");
    r.sendAll();
    QVERIFY(w.logNow());
    QCOMPARE(why.size(), 2);
    QCOMPARE(r.session->log().all().size(), size_t(1));
    QCOMPARE(r.session->log().all().front().remark, QStringLiteral("S9, kein Fading"));
    QVERIFY(w.unsaved().empty());
  }

  void scanDuration_data() {
    QTest::addColumn<double>("seconds");
    QTest::addColumn<QString>("shown");
    QTest::newRow("seconds") << 40.4 << "40 s";
    QTest::newRow("minutes") << 250.0 << "4 min 10 s";
    QTest::newRow("hours") << 62838.0 << "17 h 27 min";
    QTest::newRow("negative") << -3.0 << "0 s";
  }
  void scanDuration() {
    QFETCH(double, seconds);
    QFETCH(QString, shown);
    QCOMPARE(ScanWindow::duration(seconds), shown);
  }

  // A long scan is asked about before it starts; a result tunes on a double-click.
  void scanAsksAndTunes() {
    SessionRig r;
    ScanWindow &w = r.session->scanWindow();
    QStringList asked;
    w.confirm = [&asked](const QString &q) {
      asked << q;
      return false;
    };
    std::vector<Station> many;
    for (int i = 0; i < 1000; ++i)
      many.push_back({0,
                      QStringLiteral("S%1").arg(i),
                      1000.0 + i,
                      QStringLiteral("2"),
                      QStringLiteral("5"),
                      {}});
    r.session->stationPanel().scan(many);
    QCOMPARE(asked.size(), 1);
    QVERIFY2(asked[0].contains(QLatin1String("1000 Stationen")) &&
                 asked[0].contains(QLatin1String("10 min 50 s")),
             qPrintable(asked[0]));
    QVERIFY(!r.session->scan().running());

    r.bringUp();
    r.session->stationPanel().scan(
        {{0, QStringLiteral("Radio A"), 594.0, QStringLiteral("2"), QStringLiteral("5"), {}},
         {0, QStringLiteral("Radio B"), 6005.0, QStringLiteral("3"), QStringLiteral("6"), {}}});
    QCOMPARE(asked.size(), 1); // a short scan starts at once
    QVERIFY(r.session->scan().running());
    r.session->scan().timeout();
    r.session->scan().timeout();
    QVERIFY(!r.session->scan().running());
    auto *table = w.findChild<QTableWidget *>();
    QCOMPARE(table->rowCount(), 2);
    r.link().queueCommand(QStringLiteral("C01"));
    Q_EMIT table->cellDoubleClicked(1, 0);
    QCOMPARE(r.link().variables().Befehl, QStringLiteral("D01f6005.00em3b6C01"));

    // Into the log: neither answered, so nothing is written and the log says why.
    QStringList told;
    r.session->logWindow().tell = [&told](const QString &m) { told << m; };
    QVERIFY(!w.logShown());
    QCOMPARE(told, QStringList{QStringLiteral("Der Suchlauf hat keine Station gehört.")});
    QVERIFY(r.session->log().all().empty());
    // Stations heard go in with their levels, once.
    const QDateTime t(QDate(2026, 12, 13), QTime(21, 0), Qt::UTC);
    QVERIFY(r.session->logWindow().logScan({{{QStringLiteral("Radio A"), 594, 2, 5}, 55.0, t},
                                            {{QStringLiteral("Radio B"), 6005, 3, 6}, 20.0, t}}));
    QCOMPARE(r.session->log().all().size(), size_t(2));
  }

  // A scan of four stations, two of them silent (the receiver's 0 dBµV): only the two heard
  // go into the log, the threshold shown one S-unit above the floor it measured.
  void scanLogsOnlyWhatItHeard() {
    SessionRig r;
    ScanWindow &w = r.session->scanWindow();
    r.bringUp();
    std::vector<Station> stations;
    for (const auto &[name, khz] :
         {std::pair{"A", 594.0}, {"B", 775.0}, {"C", 981.0}, {"D", 6005.0}})
      stations.push_back(
          {0, QLatin1String(name), khz, QStringLiteral("2"), QStringLiteral("5"), {}});
    r.session->stationPanel().scan(stations);
    r.port->arriveNow("L10"); // the level in progress ends; the first tune command goes
    QString sent = r.sendAll();
    for (const auto &[khz, level] :
         {std::pair{"594.00", "L30"}, {"775.00", "L00"}, {"981.00", "L00"}, {"6005.00", "L40"}}) {
      QVERIFY2(sent.startsWith(QStringLiteral("D01f") + QLatin1String(khz)), qPrintable(sent));
      r.port->arriveNow(statusReplyFor(QLatin1String(khz)));
      r.sendAll();
      for (int i = 0; i < StationScan::Readings; ++i) {
        r.port->arriveNow(level);
        sent = r.sendAll();
      }
    }
    QVERIFY(!r.session->scan().running());
    QCOMPARE(w.threshold(), 6.0);
    QVERIFY(w.logShown());
    QStringList logged;
    for (const auto &e : r.session->log().all())
      logged << e.station;
    logged.sort();
    QCOMPARE(logged, (QStringList{"A", "D"}));
    QVERIFY(!w.logShown()); // once
  }

  // The log's filters (text, band, days) choose what is shown and what is exported; the ADIF
  // file holds the entries shown, and an entry's report names it.
  void logFiltersAndExports() {
    SessionRig r;
    LogWindow &w = r.session->logWindow();
    const QDateTime now(QDate(2026, 12, 13), QTime(21, 0), Qt::UTC);
    w.now = [now] { return now; };
    std::vector<ReceptionLog::Entry> entries = {
        {0, QStringLiteral("2026-12-13T20:00:00Z"), 6005, QStringLiteral("2"), QStringLiteral("5"),
         60, 60, QStringLiteral("Radio 6005"), QString(), QStringLiteral("gut"),
         QStringLiteral("45444")},
        {0, QStringLiteral("2026-12-10T20:00:00Z"), 9410, QStringLiteral("2"), QStringLiteral("5"),
         50, 50, QStringLiteral("BBC"), QString(), QString(), QString()},
        {0, QStringLiteral("2026-10-01T20:00:00Z"), 6070, QStringLiteral("2"), QStringLiteral("5"),
         40, 40, QStringLiteral("Channel 292"), QString(), QString(), QString()}};
    QVERIFY(r.session->log().addAll(entries).isOk());
    w.open();
    auto shownStations = [&w] {
      QStringList names;
      for (const auto &e : w.shown())
        names << e.station;
      return names;
    };
    QCOMPARE(shownStations().size(), 3);
    int band49 = -1;
    for (int i = 0; i < int(std::size(BroadcastBands::All)); ++i) {
      if (QLatin1String(BroadcastBands::All[i].name) == QLatin1String("49 m"))
        band49 = i;
    }
    w.setFilters(QString(), band49, 0);
    QCOMPARE(shownStations(), (QStringList{"Channel 292", "Radio 6005"}));
    w.setFilters(QString(), band49, 7);
    QCOMPARE(shownStations(), QStringList{"Radio 6005"});
    w.setFilters(QString(), 0, 1); // today (UTC)
    QCOMPARE(shownStations(), QStringList{"Radio 6005"});
    w.setFilters(QStringLiteral("bbc"), 0, 0);
    QCOMPARE(shownStations(), QStringList{"BBC"});
    w.setFilters(QString(), band49, 30);
    const QString adi = r.dir.filePath(QStringLiteral("log.adi"));
    QVERIFY(w.saveAdif(adi));
    QFile f(adi);
    QVERIFY(f.open(QIODevice::ReadOnly));
    const Adif::File read = Adif::read(f.readAll());
    QCOMPARE(read.records.size(), size_t(1));
    QCOMPARE(read.records.front().value(QStringLiteral("RST_SENT")), QStringLiteral("45444"));
    QVERIFY(w.saveCsv(r.dir.filePath(QStringLiteral("log.csv"))));
    QStringList told;
    w.tell = [&told](const QString &m) { told << m; };
    QVERIFY(!w.saveAdif(r.dir.filePath(QStringLiteral("no/such/dir/log.adi"))));
    QCOMPARE(told.size(), 1);
  }

  // Two schedule files at once: both shown with their seasons, a season that is over warned
  // about, and one removed again leaves the other.
  void severalSchedules() {
    SessionRig r;
    r.session->takeFile(r.write("sked-a26.csv", Season));
    r.session->takeFile(r.write(
        "other.csv", "kHz;Time(UTC);Days;ITU;Station;Lng;Target;Remarks;P;Start;Stop;Site;Power\n"
                     "6070;0000-2400;;CAN;CFRX;E;NAm;;;;;Toronto;1\n"));
    QCOMPARE(r.session->schedule().entries().size(), size_t(4));
    ScheduleWindow &w = r.session->scheduleWindow();
    w.today = [] { return QDate(2026, 12, 14); };
    w.open();
    const QString text = w.sourcesText();
    QVERIFY2(text.contains(QStringLiteral(
                 "sked-a26.csv, Saison A26 (2026-03-29 bis 2026-10-25): 3 Sendungen")) &&
                 text.contains(QStringLiteral("other.csv: 1 Sendung")) &&
                 text.contains(QStringLiteral("ist vorbei")),
             qPrintable(text));
    // Only the ended season is red, not the line with the current file beside it.
    const QString html = w.sourcesHtml();
    const QRegularExpression red(QStringLiteral("<span style=\"color: #c00000;\">([^<]*)</span>"));
    QStringList marked;
    for (auto m = red.globalMatch(html); m.hasNext();)
      marked << m.next().captured(1);
    QCOMPARE(marked.size(), 2);
    QVERIFY2(marked[0].startsWith(QStringLiteral("sked-a26.csv")), qPrintable(html));
    QVERIFY2(marked[1].contains(QStringLiteral("vorbei")), qPrintable(html));
    QVERIFY(html.contains(QStringLiteral("other.csv: 1 Sendung")));
    auto *table = w.findChild<QTableWidget *>();
    QVERIFY(!table->isColumnHidden(ScheduleWindow::SiteColumn)); // the other file has sites
    w.removeSource(QStringLiteral("sked-a26.csv"));
    QCOMPARE(r.session->schedule().entries().size(), size_t(1));
    QCOMPARE(r.session->schedule().entries().front().site, QStringLiteral("Toronto"));
    QVERIFY(!w.sourcesText().contains(QStringLiteral("vorbei")));
  }

  // The schedule window while the receiver runs: three seasons loaded, an ended one neither on
  // the air nor listed unless asked for, one broadcast from two files once; a file removed
  // from its menu (after asking) and one loaded from the panel while it is open are followed
  // at once, with no row left pointing at entries that are gone.
  void scheduleWindowFollowsItsFiles() {
    SessionRig r;
    r.session->onAir().now = [] { return QDateTime(QDate(2026, 12, 14), QTime(20, 0), Qt::UTC); };
    for (const char *name : {"sked-a25.csv", "sked-a26.csv", "sked-b26.csv"})
      r.session->takeFile(r.write(name, Season));
    r.bringUp();
    FrontPanel &panel = r.session->panel();
    const QString tip =
        panel.findChild<QLabel *>(QStringLiteral("EKD_Frequenz_Anzeige"))->toolTip();
    QCOMPARE(tip.count(QLatin1String("Radio Nacht")), 1);
    ScheduleWindow &w = r.session->scheduleWindow();
    w.today = [] { return QDate(2026, 12, 14); };
    w.open();
    auto *table = w.findChild<QTableWidget *>();
    auto *nowOnly = [&w] {
      for (auto *c : w.findChildren<QCheckBox *>())
        if (c->text() == QLatin1String("jetzt auf Sendung"))
          return c;
      return static_cast<QCheckBox *>(nullptr);
    }();
    auto *ended = [&w] {
      for (auto *c : w.findChildren<QCheckBox *>())
        if (c->text() == QLatin1String("beendete Saisons"))
          return c;
      return static_cast<QCheckBox *>(nullptr);
    }();
    QVERIFY(nowOnly && ended && !ended->isHidden());
    QCOMPARE(table->rowCount(), 3);
    nowOnly->setChecked(false);
    QCOMPARE(table->rowCount(), 3);
    ended->setChecked(true);
    QCOMPARE(table->rowCount(), 9);
    int greyed = 0;
    for (int row = 0; row < table->rowCount(); ++row)
      greyed += table->item(row, 3)->foreground() ==
                w.palette().color(QPalette::Disabled, QPalette::Text);
    QCOMPARE(greyed, 6);

    auto removeFirst = [&w](bool answer) {
      QStringList asked;
      w.confirm = [&asked, answer](const QString &q) {
        asked << q;
        return answer;
      };
      QMenu *menu = nullptr;
      for (auto *b : w.findChildren<QPushButton *>())
        if (b->text() == QStringLiteral("Sendepläne"))
          menu = b->menu();
      Q_ASSERT(menu);
      Q_EMIT menu->aboutToShow();
      menu->actions().front()->trigger();
      return asked;
    };
    QCOMPARE(removeFirst(false).size(), 1);
    QCOMPARE(r.session->schedule().entries().size(), size_t(9));
    QCOMPARE(removeFirst(true).value(0), QStringLiteral("Alle Sendungen aus „sked-a25.csv“ "
                                                        "entfernen?"));
    QCOMPARE(r.session->schedule().entries().size(), size_t(6));
    QCOMPARE(table->rowCount(), 6); // followed, not on the next reopening
    r.port->arriveNow("L35");
    r.sendAll(); // a status reply: the window chooses the nearest row among what is left
    QCOMPARE(table->currentRow(), 0);
    r.session->takeFile(r.write("other.csv", "kHz;Time(UTC);Days;ITU;Station;Lng;Target;Remarks;"
                                             "P;Start;Stop\n6070;0000-2400;;CAN;CFRX;E;NAm;;;;\n"));
    QCOMPARE(table->rowCount(), 7);
    ended->setChecked(false);
    QCOMPARE(table->rowCount(), 4);
    QVERIFY(removeFirst(true).size() == 1 && ended->isHidden());
    QCOMPARE(table->rowCount(), 4);
  }

  // One language, one way to write numbers: the log's cells (and its CSV header) in German and
  // in English; the receiver's mode and filter by name, the time as people read it.
  void logSpeaksOneForm_data() {
    QTest::addColumn<QString>("language");
    QTest::addColumn<QStringList>("cells"); // UTC, kHz, M, B, level, held
    QTest::addColumn<QString>("csvHeader");
    QTest::newRow("de")
        << "de" << QStringList{"2026-12-13 20:00:00", "6005,50", "J3", "3000+", "62,3", "70"}
        << "UTC;kHz;M;B;Pegel dBuV;Max dBuV;SINPO;Station;Sendeplan;Bemerkung;Betriebsart;"
           "Bandbreite";
    QTest::newRow("en")
        << "en" << QStringList{"2026-12-13 20:00:00", "6005.50", "J3", "3000+", "62.3", "70"}
        << "UTC;kHz;M;B;Level dBuV;Max dBuV;SINPO;Station;Schedule;Remark;Mode;Bandwidth";
  }
  void logSpeaksOneForm() {
    QFETCH(QString, language);
    QFETCH(QStringList, cells);
    QFETCH(QString, csvHeader);
    QVERIFY(Language::install(*qApp, language));
    SessionRig r;
    std::vector<ReceptionLog::Entry> entries = {{0, QStringLiteral("2026-12-13T20:00:00Z"), 6005.5,
                                                 QStringLiteral("4"), QStringLiteral("7"), 62.3, 70,
                                                 QStringLiteral("Radio X"), QString(), QString(),
                                                 QString()}};
    QVERIFY(r.session->log().addAll(entries).isOk());
    LogWindow &w = r.session->logWindow();
    w.open();
    auto *table = w.findChild<QTableWidget *>();
    QStringList shown;
    for (int c = 0; c < 6; ++c)
      shown << table->item(0, c)->text();
    const QString header = QString::fromUtf8(ReceptionLog::toCsv({}));
    Language::install(*qApp, QStringLiteral("de"));
    QCOMPARE(shown, cells);
    QCOMPARE(header.trimmed(), csvHeader);
    QVERIFY(!(table->item(0, ReceptionLog::Mode)->flags() & Qt::ItemIsEditable));
  }

  // A port that does not open is said where the eye is, once for the same reason; the
  // tooltip keeps it.
  void badPortSaidOnClick() {
    SessionRig r;
    r.port->failOpen = true;
    QPushButton *rs232 = r.session->panel().controls().RS232_switch;
    rs232->click();
    QCOMPARE(r.told.size(), 1);
    QVERIFY2(r.tip().contains(r.told.front()), qPrintable(r.tip()));
    rs232->click();
    QCOMPARE(r.told.size(), 1); // the same reason again: the tooltip has it
    r.port->failOpen = false;
    rs232->click(); // opens
    rs232->click(); // closes
    r.port->failOpen = true;
    rs232->click();
    QCOMPARE(r.told.size(), 2);
  }

  // F9 to F12 and Shift+F9 work from every window of the program, not only the panel.
  void freeKeysInEveryWindow() {
    SessionRig r;
    Session &s = *r.session;
    const std::pair<QWidget *, const char *> windows[] = {{&s.scheduleWindow(), "schedule"},
                                                          {&s.bandWindow(), "band"},
                                                          {&s.historyWindow(), "history"},
                                                          {&s.logWindow(), "log"},
                                                          {&s.scanWindow(), "scan"}};
    const struct {
      Qt::Key key;
      Qt::KeyboardModifiers modifiers;
      QWidget *opens;
    } keys[] = {{Qt::Key_F9, Qt::NoModifier, &s.scheduleWindow()},
                {Qt::Key_F9, Qt::ShiftModifier, &s.bandWindow()},
                {Qt::Key_F10, Qt::NoModifier, &s.historyWindow()},
                {Qt::Key_F12, Qt::NoModifier, &s.logWindow()}};
    QStringList told;
    s.logWindow().tell = [&told](const QString &m) { told << m; };
    int rounds = 0;
    for (const auto &[from, name] : windows) {
      for (const auto &k : keys) {
        for (const auto &[w, n] : windows)
          w->hide();
        from->show();
        QApplication::setActiveWindow(from);
        QVERIFY(QTest::qWaitForWindowActive(from));
        QTest::keyClick(from, k.key, k.modifiers);
        QTRY_VERIFY2(k.opens->isVisible(), name);
      }
      QTest::keyClick(from, Qt::Key_F11); // no frequency yet: the log says so
      ++rounds;
      QTRY_COMPARE(told.size(), rounds);
    }
  }

  // For a screen reader: in each window, every control that takes the focus has a name, and
  // none shares it with another, in both languages.
  void windowsAreNamed_data() {
    QTest::addColumn<QString>("language");
    QTest::newRow("de") << "de";
    QTest::newRow("en") << "en";
  }
  void windowsAreNamed() {
    QFETCH(QString, language);
    QVERIFY(Language::install(*qApp, language));
    const auto back = qScopeGuard([] { Language::install(*qApp, QStringLiteral("de")); });
    SessionRig r;
    Session &s = *r.session;
    const std::pair<QWidget *, const char *> windows[] = {
        {&s.scheduleWindow(), "schedule"}, {&s.bandWindow(), "band"},
        {&s.historyWindow(), "history"},   {&s.logWindow(), "log"},
        {&s.scanWindow(), "scan"},         {&s.timersWindow(), "timers"}};
    QStringList faults;
    for (const auto &[window, what] : windows) {
      window->show();
      QHash<QString, QString> named;
      for (const auto &[w, name] : controlNames(window)) {
        const QString who = QStringLiteral("%1: %2 %3")
                                .arg(QLatin1String(what),
                                     QLatin1String(w->metaObject()->className()), w->objectName());
        if (name.trimmed().isEmpty())
          faults << who + QStringLiteral(" has no name");
        else if (named.contains(name))
          faults << who + QStringLiteral(" is \"%1\" as %2 is").arg(name, named.value(name));
        named.insert(name, who);
      }
      window->hide();
    }
    QVERIFY2(faults.isEmpty(), qPrintable(faults.join(QLatin1Char('\n'))));
  }

  // Shift+F9 opens the receiver's band: the one it lies in, else the nearest.
  void receiversBand() {
    const struct {
      double khz;
      const char *band;
    } rows[] = {{6005, "49 m"}, {981, "MW"},  {7010, "41 m"}, {26500, "11 m"},
                {50, "LW"},     {2000, "MW"}, {2200, "120 m"}};
    for (const auto &r : rows)
      QCOMPARE(BroadcastBands::name(BroadcastBands::All[BroadcastBands::nearest(r.khz)]),
               QLatin1String(r.band));
  }

  // The band view: Shift+F9 opens it on the receiver's band (MW here); a transmission under the
  // mouse is named, a click tunes it through the queue; the wheel zooms about the mouse and
  // dragging pans.
  void bandViewShowsAndTunes() {
    SessionRig r;
    r.session->takeFile(r.write("sked-b26.csv", Season));
    r.session->onAir().now = [] { return QDateTime(QDate(2026, 12, 14), QTime(20, 0), Qt::UTC); };
    r.bringUp();
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_F9, Qt::ShiftModifier);
    BandWindow &w = r.session->bandWindow();
    QTRY_VERIFY(w.isVisible());
    BandView *v = w.view();
    QCOMPARE(v->fromKhz(), 300.0); // the receiver is at 980.50 kHz: MW
    QCOMPARE(v->toKhz(), 1800.0);
    QVERIFY(!r.session->scheduleWindow().isVisible()); // Shift+F9 is not F9
    // 981 kHz on MW: the band's range, and the bar at 20:00 under the mouse.
    w.showBand(2);
    v->setRange(970, 990);
    const QRect area = v->plotArea();
    const QPoint at(area.left() + int(area.width() * (981.0 - 970) / 20),
                    area.top() + area.height() * 20 / 24);
    const ScheduleEntry *e = v->entryAt(at);
    QVERIFY(e);
    QCOMPARE(e->station, QStringLiteral("Nachbar"));
    QVERIFY2(BandView::describe(*e).contains(QStringLiteral("Englisch → Europa")),
             qPrintable(BandView::describe(*e)));
    QTest::mouseClick(v, Qt::LeftButton, {}, at);
    QCOMPARE(r.link().variables().Befehl, QStringLiteral("D01f981.00em2b6C01"));
    // A click on nothing tunes nothing.
    r.link().queueCommand(QStringLiteral("C01"));
    QTest::mouseClick(v, Qt::LeftButton, {}, QPoint(area.left() + 2, area.top() + 2));
    QCOMPARE(r.link().variables().Befehl, QStringLiteral("C01"));
    // The wheel: a notch in makes the span 20 % smaller about the mouse's frequency.
    const QPoint middle = area.center();
    const double before =
        BandPlan::khzAt(middle.x() - area.left(), {v->fromKhz(), v->toKhz(), area.size(), {}});
    QWheelEvent wheel(middle, v->mapToGlobal(middle), QPoint(), QPoint(0, 120), Qt::NoButton,
                      Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(v, &wheel);
    QCOMPARE(v->toKhz() - v->fromKhz(), 16.0);
    const double after =
        BandPlan::khzAt(middle.x() - area.left(), {v->fromKhz(), v->toKhz(), area.size(), {}});
    QVERIFY(std::abs(after - before) < 0.01);
    // Dragging right by a quarter of the plot shows a quarter of the span lower.
    const double from = v->fromKhz();
    QTest::mousePress(v, Qt::LeftButton, {}, middle);
    QMouseEvent move(QEvent::MouseMove, middle + QPoint(area.width() / 4, 0),
                     v->mapToGlobal(middle + QPoint(area.width() / 4, 0)), Qt::NoButton,
                     Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(v, &move);
    QTest::mouseRelease(v, Qt::LeftButton, {}, middle + QPoint(area.width() / 4, 0));
    QVERIFY2(std::abs(v->fromKhz() - (from - 4.0)) < 0.1,
             qPrintable(QString::number(v->fromKhz())));
    // A picture of the whole: the receiver's line and a bar on the air are drawn.
    QImage img(v->size(), QImage::Format_RGB32);
    v->render(&img);
    QVERIFY(!img.isNull());
  }

  // What is on the air at the receiver's frequency names the panel's title and tooltip; the
  // schedule window lists the season and a double-click tunes through the queue.
  void onAirNamedAndTuned() {
    SessionRig r;
    r.session->takeFile(r.write("sked-b26.csv", Season)); // dropped: a schedule
    QVERIFY2(r.told.value(0).startsWith(QLatin1String("3 Sendungen")), qPrintable(r.told.value(0)));
    QCOMPARE(r.session->records().count(), 0); // nothing went into the station list
    r.bringUp();
    FrontPanel &panel = r.session->panel();
    QCOMPARE(panel.windowTitle(), QStringLiteral("RFT EKD 500 — Radio Nacht, Deutsch → Europa"));
    const QString tip =
        panel.findChild<QLabel *>(QStringLiteral("EKD_Frequenz_Anzeige"))->toolTip();
    QVERIFY2(tip.contains(QLatin1String("Radio Nacht")) && tip.contains(QLatin1String("Nachbar")) &&
                 !tip.contains(QLatin1String("Weit weg")),
             qPrintable(tip));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_F9);
    ScheduleWindow &w = r.session->scheduleWindow();
    QTRY_VERIFY(w.isVisible());
    auto *table = w.findChild<QTableWidget *>();
    QCOMPARE(table->rowCount(), 3);
    QStringList said;
    connect(panel.findChild<Announcer *>(), &Announcer::announced, &w,
            [&said](const QString &s) { said << s; });
    Q_EMIT table->cellDoubleClicked(2, 0);
    QCOMPARE(r.link().variables().Befehl, QStringLiteral("D01f7300.00em2b6C01"));
    QVERIFY(r.link().variables().Befehl_neu);
    // Once the receiver has it, the tune is said with what is on the air there.
    r.port->arriveNow("L35");
    r.sendAll();
    r.port->arriveNow(statusReplyFor(QStringLiteral("07300.00")));
    QCOMPARE(said,
             QStringList{QStringLiteral("7300,00 kHz, A3, 3100 Hz, Weit weg, Englisch → Europa")});

    // Enter tunes as the double-click does.
    r.link().queueCommand(QStringLiteral("C01"));
    table->setCurrentCell(1, 0);
    w.activateWindow();
    QApplication::setActiveWindow(&w);
    table->setFocus();
    QTest::keyClick(table, Qt::Key_Return);
    QCOMPARE(r.link().variables().Befehl, QStringLiteral("D01f981.00em2b6C01"));

    // "Zu meinen Stationen" twice: one station, and the second click says it is there.
    said.clear();
    w.tell = [&said](const QString &m) { said << m; };
    auto *add = [&w] {
      for (auto *b : w.findChildren<QPushButton *>())
        if (b->text() == QLatin1String("Zu meinen Stationen"))
          return b;
      return static_cast<QPushButton *>(nullptr);
    }();
    QVERIFY(add);
    add->click();
    add->click();
    QCOMPARE(r.session->records().count(), 1);
    QCOMPARE(said.size(), 2);
    QVERIFY2(said[0].contains(QLatin1String("steht jetzt")), qPrintable(said[0]));
    QVERIFY2(said[1].contains(QLatin1String("steht schon")), qPrintable(said[1]));
  }

  // An address beyond loopback is served only when confirmed, remembered only then, and named
  // in a warning while it is served; the menu asks before it opens one.
  void rigctldBeyondLoopback() {
    QTcpServer probe; // a free port for the test
    QVERIFY(probe.listen(QHostAddress::AnyIPv4, 0));
    const QString listen = QStringLiteral("0.0.0.0:%1").arg(probe.serverPort());
    probe.close();
    {
      CommandLine cmd;
      cmd.rigctld = listen;
      SessionRig r(cmd);
      QVERIFY(!r.session->rigctld().isListening());
      QVERIFY2(r.tip().contains(QLatin1String("--rigctld-network")), qPrintable(r.tip()));
      QCOMPARE(QSettings().value(QStringLiteral("rigctld/listen")).toString(), QString());
    }
    {
      CommandLine cmd;
      cmd.rigctld = listen;
      cmd.rigctldNetwork = true;
      SessionRig r(cmd);
      QVERIFY(r.session->rigctld().isListening());
      QVERIFY2(r.tip().contains(QLatin1String("Achtung")), qPrintable(r.tip()));
    }
    {
      SessionRig r; // as remembered, confirmed: served again, with the warning
      QVERIFY(r.session->rigctld().isListening());
      QVERIFY2(r.tip().contains(QLatin1String("Achtung")), qPrintable(r.tip()));
      r.session->switchFromMenu(FeatureStatus::Feature::Rigctl, false);
      QVERIFY(!r.session->rigctld().isListening());
    }
    QSettings().setValue(QStringLiteral("rigctld/listen"), listen);
    QSettings().setValue(QStringLiteral("rigctld/network-confirmed"), false);
    SessionRig r;
    QVERIFY(!r.session->rigctld().isListening()); // never confirmed: not served
    QStringList asked;
    r.session->confirmNetwork = [&asked](const QString &where) {
      asked << where;
      return false;
    };
    r.session->switchFromMenu(FeatureStatus::Feature::Rigctl, true);
    QCOMPARE(asked.size(), 1);
    QVERIFY(!r.session->rigctld().isListening());
    QSettings().setValue(QStringLiteral("rigctld/listen"), QStringLiteral("off"));
  }

  // The web page in the session: switched on by the command line and remembered, named in the
  // RS-232 button's tip with its pages; a key pressed on the page goes into the receiver's queue
  // and lights on the panel as on the page once the receiver answers; switched off from the menu.
  // Beyond loopback without a password it is not served, and the tip says why.
#ifdef Q_OS_UNIX
  // SIGTERM (a logout, systemd) while a question is open, a dialog inside it and a menu inside
  // that: each closes as its close box would, and so does what a caller shows once its dialog
  // has returned; the nested event loops let the end through.
  void endingClosesEveryDialog() {
    QObject owner;
    int ends = 0;
    endOnSignals(&owner, [&] {
      ++ends;
      Dialogs::closeAllWhileEnding(&owner);
    });
    QWidget top;
    top.show();
    int dialogResult = -1;
    bool menuReturned = false, toldAfter = false;
    QAction unset;
    QAction *chosen = &unset;
    QTimer::singleShot(0, &top, [&] {
      QDialog dialog(&top);
      QTimer::singleShot(0, &dialog, [&] {
        QMenu menu(&dialog);
        menu.addAction(QStringLiteral("Record"));
        QTimer::singleShot(200, [] { ::raise(SIGTERM); });
        chosen = menu.exec(QPoint(10, 10));
        menuReturned = true;
      });
      dialogResult = dialog.exec();
      QMessageBox::information(&top, QStringLiteral("Log"), QStringLiteral("Not saved."));
      toldAfter = true;
    });
    // Should they stay open, the test fails rather than hangs.
    QTimer unstick;
    connect(&unstick, &QTimer::timeout, &top, [] {
      if (QWidget *w = QApplication::activePopupWidget() ? QApplication::activePopupWidget()
                                                         : QApplication::activeModalWidget())
        w->hide();
    });
    unstick.start(5000);
    QElapsedTimer t;
    t.start();
    const auto answer = QMessageBox::question(&top, QStringLiteral("Old list"),
                                              QStringLiteral("Carry the stations over?"));
    QVERIFY2(t.elapsed() < 3000, qPrintable(QString::number(t.elapsed())));
    QCOMPARE(ends, 1);
    QVERIFY(menuReturned);
    QCOMPARE(chosen, nullptr);
    QCOMPARE(dialogResult, int(QDialog::Rejected));
    QVERIFY(toldAfter);
    QCOMPARE(answer, QMessageBox::No);
    QCOMPARE(QApplication::activeModalWidget(), nullptr);
  }
#endif

  // Without a sound input a timer cannot record: the timers window says so as soon as there is
  // a timer, and when its run fails the minute's warning goes and the failure is shown on the
  // panel; the spent one-time timer has no next recording any more.
  void timerWithoutInputSaysSo() {
    CommandLine cmd;
    cmd.audioInput = QStringLiteral("off");
    SessionRig r(cmd);
    QString summary;
    QVERIFY(r.session->loadSchedule(r.write("sked-b26.csv", Season), &summary));
    r.bringUp();
    QDateTime clock(QDate(2026, 12, 14), QTime(20, 58, 30), Qt::UTC);
    TimerFeature &timers = r.session->timers();
    timers.now = [&clock] { return clock; };
    TimersWindow &w = r.session->timersWindow();
    w.open();
    RecordingTimer t;
    t.name = QStringLiteral("Radio Nacht");
    t.khz = 980;
    t.mode = 2;
    t.bandwidth = 6;
    t.startMin = 1260;
    t.stopMin = 1320;
    t.days = RecordingTimer::Once;
    t.first = clock.date();
    QVERIFY(timers.add(t));
    w.refill();
    const QLabel *status = nullptr;
    for (const QLabel *l : w.findChildren<QLabel *>())
      if (l->text().contains(QStringLiteral("ausgeschaltet")))
        status = l;
    QVERIFY2(status, "the window does not say that nothing will be recorded");
    const auto panelBoxes = [&r] {
      QStringList shown;
      for (const QMessageBox *b : r.session->panel().findChildren<QMessageBox *>())
        if (b->isVisible())
          shown << b->text();
      return shown;
    };
    clock = clock.addSecs(30); // a minute before: warned
    timers.check();
    QTRY_COMPARE(panelBoxes().size(), 1);
    clock = clock.addSecs(60); // its start: it cannot record
    timers.check();
    QTRY_COMPARE(panelBoxes().size(), 1);
    QVERIFY2(panelBoxes().front().contains(QStringLiteral("Radio Nacht")) &&
                 panelBoxes().front().contains(QStringLiteral("ausgeschaltet")),
             qPrintable(panelBoxes().join(QLatin1Char('|'))));
    QCOMPARE(w.table()->item(0, TimersWindow::Next)->text(), QStringLiteral("keine mehr"));
    // Its log row names the broadcast that was on the air, as F11 would have.
    const auto entries = r.session->log().all();
    QCOMPARE(entries.size(), size_t(1));
    QCOMPARE(entries[0].schedule, QStringLiteral("Radio Nacht, Deutsch → Europa"));
  }

  // The panel's keys from another window, where they mean nothing to it: modes on F1-F8,
  // bandwidths on 1-8 and a frequency typed on the keypad and sent with its Enter; in a text
  // field the window keeps its digits.
  void panelKeysFromAnotherWindow() {
    SessionRig r;
    r.bringUp();
    ScheduleWindow &w = r.session->scheduleWindow();
    w.open();
    QTableWidget *table = w.findChild<QTableWidget *>();
    QVERIFY(table);
    table->setFocus();
    QTRY_COMPARE(QApplication::focusWidget(), table);
    const auto sent = [&r](const std::function<void()> &keys) {
      const QString before = r.link().variables().Befehl;
      keys();
      const QString now = r.link().variables().Befehl;
      return now != before ? now : QString();
    };
    QCOMPARE(sent([&] { QTest::keyClick(table, Qt::Key_F4); }), QStringLiteral("D01m4C01"));
    QCOMPARE(sent([&] { QTest::keyClick(table, Qt::Key_6); }), QStringLiteral("D01b6C01"));
    QTest::keyClicks(table, QStringLiteral("6005"), Qt::KeypadModifier);
    QCOMPARE(sent([&] { QTest::keyClick(table, Qt::Key_Enter, Qt::KeypadModifier); }),
             QStringLiteral("D01f6005eC01"));
    QCOMPARE(QApplication::focusWidget(), table); // the window keeps the focus
    QLineEdit *text = w.findChild<QLineEdit *>();
    text->setFocus();
    QTRY_COMPARE(QApplication::focusWidget(), text);
    QCOMPARE(sent([&] { QTest::keyClicks(text, QStringLiteral("49")); }), QString());
    QCOMPARE(text->text(), QStringLiteral("49"));
    QCOMPARE(sent([&] { QTest::keyClick(text, Qt::Key_F2); }), QStringLiteral("D01m2C01"));
  }

  // "New" in the timers window starts from what the receiver is on and the next quarter hour,
  // not from nothing at 21:00.
  void newTimerFromTheReceiver() {
    SessionRig r{CommandLine{}};
    r.bringUp(); // 980.50 kHz, A3, 3100 Hz
    r.session->timers().now = [] {
      return QDateTime(QDate(2026, 12, 14), QTime(20, 52, 10), Qt::UTC);
    };
    TimersWindow &w = r.session->timersWindow();
    const RecordingTimer t = w.newTimer();
    QCOMPARE(t.khz, 980.5);
    QCOMPARE(t.mode, 2);
    QCOMPARE(t.bandwidth, 5);
    QCOMPARE(t.startMin, 21 * 60);
    QCOMPARE(t.stopMin, 22 * 60);
    QCOMPARE(t.first, QDate(2026, 12, 14));
  }

  void webPageInTheSession() {
    QTcpServer probe;
    QVERIFY(probe.listen(QHostAddress::LocalHost, 0));
    const quint16 free = probe.serverPort();
    probe.close();
    {
      CommandLine cmd;
      cmd.web = QStringLiteral("0.0.0.0:%1").arg(free);
      SessionRig r(cmd);
      QVERIFY(!r.session->web().isListening());
      QVERIFY2(r.tip().contains(QLatin1String("web-password")), qPrintable(r.tip()));
    }
    CommandLine cmd;
    cmd.web = QStringLiteral("127.0.0.1:%1").arg(free);
    SessionRig r(cmd);
    QVERIFY(r.session->web().isListening());
    QCOMPARE(QSettings().value(QStringLiteral("web/listen")).toString(), cmd.web);
    r.bringUp();
    const QString origin = QStringLiteral("http://127.0.0.1:%1").arg(free);
    QWebSocket page(origin);
    QList<QJsonObject> got;
    connect(&page, &QWebSocket::textMessageReceived, this, [&got](const QString &text) {
      got << QJsonDocument::fromJson(text.toUtf8()).object();
    });
    page.open(QUrl(QStringLiteral("ws://127.0.0.1:%1/live").arg(free)));
    QTRY_COMPARE(page.state(), QAbstractSocket::ConnectedState);
    QTRY_VERIFY2(r.tip().contains(QLatin1String("1 Browser verbunden")), qPrintable(r.tip()));
    // What goes on the line from here: the link's own pacer may begin the command before the
    // hand-driven one does (the page's command reaches the program by a queued call).
    const qsizetype sent = r.port->line.size();
    page.sendTextMessage(QStringLiteral(R"({"op":"mode","digit":4})"));
    QTRY_VERIFY(r.session->receiver().link().variables().Befehl_neu);
    r.port->arriveNow("L35");
    r.sendAll();
    const QString line = r.port->line.mid(sent);
    QVERIFY2(line.contains(QLatin1String("D01m4C01")), qPrintable(line));
    r.port->arriveNow("#05.08900154\r"); // the receiver now in J3
    const QPushButton *j3 =
        r.session->panel().findChild<QPushButton *>(QStringLiteral("EKD_MOD_J3"));
    QTRY_COMPARE(backColour(j3), Farbe_gruen);
    const auto lit = [&got] {
      for (auto it = got.crbegin(); it != got.crend(); ++it) {
        if (it->value(QLatin1String("t")).toString() == QLatin1String("state"))
          return it->value(QLatin1String("mode")).toInt();
      }
      return 0;
    };
    QTRY_COMPARE(lit(), 4);
    r.session->switchFromMenu(FeatureStatus::Feature::Web, false);
    QVERIFY(!r.session->web().isListening());
    QTRY_COMPARE(page.state(), QAbstractSocket::UnconnectedState);
    QCOMPARE(QSettings().value(QStringLiteral("web/listen")).toString(), QStringLiteral("off"));
    // On again, and the session ends with a page still open (the panel goes first).
    r.session->switchFromMenu(FeatureStatus::Feature::Web, true);
    QVERIFY(r.session->web().isListening());
    QWebSocket left(origin);
    left.open(QUrl(QStringLiteral("ws://127.0.0.1:%1/live").arg(free)));
    QTRY_COMPARE(r.session->web().channelCount(), 1);
  }

  // An address in use: said at once in the program's words; the setting stays as it was.
  void rigctldAddressInUse() {
    QTcpServer taken;
    QVERIFY(taken.listen(QHostAddress::LocalHost, 0));
    QSettings().setValue(QStringLiteral("rigctld/listen"), QStringLiteral("off"));
    CommandLine cmd;
    cmd.rigctld = QStringLiteral("127.0.0.1:%1").arg(taken.serverPort());
    SessionRig r(cmd);
    QVERIFY(!r.session->rigctld().isListening());
    QVERIFY2(r.tip().contains(QLatin1String("schon in Gebrauch")), qPrintable(r.tip()));
    QCOMPARE(QSettings().value(QStringLiteral("rigctld/listen")).toString(), QStringLiteral("off"));
    r.session->switchFromMenu(FeatureStatus::Feature::Rigctl,
                              true); // from the menu: a message at once
    QVERIFY2(r.told.value(0).contains(QLatin1String("schon in Gebrauch")),
             qPrintable(r.told.join(QLatin1Char('|'))));
  }

  // The old program's Access file at the list's place: its stations are offered; one that
  // cannot be read is refused with a message and not offered again until it changes.
  void accessFileOfferedOnce() {
    AccessReader::setHelper(QStringLiteral(EKD500_PROGRAM), {QStringLiteral("--read-access")});
    QTemporaryDir dir;
    const QString list = dir.filePath(QStringLiteral("ekd500.mdb"));
    QVERIFY(QFile::copy(QStringLiteral(EKD_FIXTURES "/jet4-stationtable.mdb"), list));
    QFile::setPermissions(list, QFile::ReadOwner | QFile::WriteOwner);
    const QString before = QDir::currentPath();
    QDir::setCurrent(dir.path());
    int asked = 0;
    QStringList told;
    for (int start = 0; start < 2; ++start) {
      Session session(CommandLine{}, std::make_unique<FakePort>());
      session.askAccessMove = [&asked](const QString &) { return ++asked > 0; };
      session.inform = [&told](const QString &, const QString &text) { told << text; };
      session.offerAccessMove();
    }
    QDir::setCurrent(before);
    QCOMPARE(asked, 1); // the second start does not ask again
    QCOMPARE(told.size(), 1);
    QVERIFY2(told[0].contains(QStringLiteral("lässt sich nicht lesen")), qPrintable(told[0]));
    QVERIFY(QFile::exists(list));
    QVERIFY(!QFile::exists(dir.filePath(QStringLiteral("ekd500-access.mdb")))); // nothing moved
  }

  // A dropped station list is imported into the list, not taken for a schedule.
  void droppedStationList() {
    SessionRig r;
    r.session->takeFile(r.write("stationen.csv", "Station;QRG;M;B\nRadio Y;980,00;2;6\n"));
    QCOMPARE(r.session->records().count(), 1);
    QVERIFY(r.session->scheduleWindow().findChild<QTableWidget *>()->rowCount() == 0);
  }
};

QTEST_MAIN(TestWindows)
#include "tst_windows.moc"
