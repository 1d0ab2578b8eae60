// The station frame on the panel: editing and its commit rule, the sort buttons, tuning from
// the list and the search that follows the receiver.
#include "FakeOperator.h"
#include "FakeStationQuestions.h"
#include "PanelRig.h"
#include "RecordSet.h"
#include "StationPanel.h"
#include "StationStore.h"

#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QScrollBar>
#include <QTableView>
#include <QTemporaryDir>

namespace {
// The list outlives the panel that shows it, as in the program.
struct StationFiles {
  QTemporaryDir dir;
  StationStore store;
  RecordSet rs{&store};
};

struct StationRig : StationFiles, PanelRig {
  StationPanel *sp;
  FakeStationQuestions *questions = nullptr;

  explicit StationRig(const QList<QStringList> &rows = {}) {
    store.open(dir.filePath(QStringLiteral("ekd500.mdb")));
    rs.load();
    for (const auto &r : rows) {
      rs.addNew();
      for (int f = 0; f < 4; ++f)
        rs.setText(RecordSet::Field(f), r.value(f));
      rs.update();
    }
    rs.load();
    sp = new StationPanel(&panel, &rs);
    questions = &FakeStationQuestions::on(*sp);
  }
  QLineEdit *field(const char *n) const { return w<QLineEdit>(n); }
  void type(const char *n, const QString &text) {
    field(n)->setFocus();
    field(n)->setText(text);
  }
  void click(const char *n) { QTest::mouseClick(w<QPushButton>(n), Qt::LeftButton); }
  QStringList order() const {
    QStringList out;
    for (int i = 0; i < rs.count(); ++i)
      out << formatQrg(rs.at(i).qrg);
    return out;
  }
  // The receiver reports `freq` (decimal comma) in a status reply.
  void receiverAt(const QString &freq) {
    if (!port.portOpen())
      bringUp();
    link.queueCommand(QStringLiteral("C01"));
    port.arriveNow("L35");
    sendAll();
    port.arriveNow(statusReplyFor(freq));
    sendAll();
  }
  void chooseRow(int row) {
    auto *grid = w<QTableView>("Tabelle");
    const QRect r = grid->visualRect(grid->model()->index(row, 0));
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, r.center());
  }
};

const QList<QStringList> Three = {{"Radio B", "981,00", "2", "6"},
                                  {"Radio A", "775,00", "2", "5"},
                                  {"Radio A", "594,00", "3", "5"}};
} // namespace

class TestStationPanel : public QObject {
  Q_OBJECT
private Q_SLOTS:
  void fieldsShowTheCurrentRecord() {
    StationRig r(Three);
    QCOMPARE(r.field("DB_Stationsname")->text(), QStringLiteral("Radio B"));
    QCOMPARE(r.field("DB_Frequenz")->text(), QStringLiteral("981,00"));
    QCOMPARE(r.w<QTableView>("Tabelle")->currentIndex().row(), 0);
    QCOMPARE(r.w<QTableView>("Tabelle")->model()->index(1, 1).data().toString(),
             QStringLiteral("775,00"));
  }

  void newRecordIsStoredWhenNameModeAndBandwidthAreFilled() {
    StationRig r(Three);
    r.click("newdate");
    QCOMPARE(r.focus(), QStringLiteral("DB_Stationsname"));
    QVERIFY(r.panel.DB_Fokus);
    r.type("DB_Stationsname", QStringLiteral("Radio D"));
    r.type("DB_Frequenz", QStringLiteral("1422"));
    QCOMPARE(r.rs.count(), 3); // name left with mode and bandwidth empty: nothing stored
    r.type("DB_MOD", QStringLiteral("2"));
    r.type("DB_BW", QStringLiteral("5"));
    QCOMPARE(r.rs.count(), 3);
    r.w<QPushButton>("ENTER")->setFocus(); // leaving the bandwidth field commits
    QCOMPARE(r.rs.count(), 4);
    QVERIFY(!r.panel.DB_Fokus);
    QCOMPARE(r.field("DB_Frequenz")->text(), QStringLiteral("1422,00"));
  }

  // The menu key on the list offers the frame's buttons that Tab passes over; its "New
  // station" does what the button does.
  void theListsMenuKeyReachesTheHiddenButtons() {
    StationRig r(Three);
    auto *grid = r.w<QTableView>("Tabelle");
    grid->setFocus();
    QSignalSpy pressed(r.w<QPushButton>("newdate"), &QPushButton::clicked);
    QStringList offered;
    QTimer::singleShot(0, [&offered] {
      auto *menu = qobject_cast<QMenu *>(QApplication::activePopupWidget());
      QVERIFY(menu);
      for (QAction *a : menu->actions()) {
        offered << a->text();
        if (a->text() == QLatin1String("Neue Station"))
          menu->setActiveAction(a);
      }
      QTest::keyClick(menu, Qt::Key_Return);
    });
    const QPoint at = grid->visualRect(grid->currentIndex()).center();
    QContextMenuEvent key(QContextMenuEvent::Keyboard, at, grid->viewport()->mapToGlobal(at));
    QApplication::sendEvent(grid->viewport(), &key);
    for (const char *text : {"Neue Station", "Neue Station vom Empfänger", "Station löschen",
                             "Nach Stationsname sortieren", "Nach Frequenz sortieren"})
      QVERIFY2(offered.contains(QString::fromUtf8(text)),
               qPrintable(offered.join(QLatin1Char('|'))));
    QCOMPARE(pressed.count(), 1); // as the button itself
  }

  // A station typed in with Tab between the fields keeps its mode and filter where they were
  // typed: M stands left of B, and Tab goes there first.
  void typedWithTab() {
    StationRig r(Three);
    r.click("newdate");
    QCOMPARE(r.focus(), QStringLiteral("DB_Stationsname"));
    for (const char *text : {"Radio Tab", "6070", "4", "7"}) {
      QTest::keyClicks(QApplication::focusWidget(), QLatin1String(text));
      QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    }
    QCOMPARE(r.focus(), QStringLiteral("Tabelle"));
    int row = 0;
    while (row < r.rs.count() && r.rs.at(row).station != QLatin1String("Radio Tab"))
      ++row;
    QVERIFY(row < r.rs.count());
    QCOMPARE(r.rs.at(row).m, QStringLiteral("4"));
    QCOMPARE(r.rs.at(row).b, QStringLiteral("7"));
  }

  void frequencyAloneIsNotCommittedByLeavingIt() {
    StationRig r(Three);
    r.type("DB_Frequenz", QStringLiteral("982"));
    r.w<QPushButton>("ENTER")->setFocus();
    QCOMPARE(r.rs.at(0).qrg.value(), 981.0);
    r.type("DB_Stationsname", QStringLiteral("Radio B"));
    r.w<QPushButton>("ENTER")->setFocus();
    QCOMPARE(r.rs.at(0).qrg.value(), 982.0);
  }

  void badFrequencyIsToldAndKept() {
    StationRig r(Three);
    r.type("DB_Frequenz", QStringLiteral("98x"));
    r.type("DB_Stationsname", QStringLiteral("Radio B"));
    r.w<QPushButton>("ENTER")->setFocus();
    QCOMPARE(r.questions->told.size(), 1);
    QVERIFY(r.questions->told.first().contains(QLatin1String("98x")));
    QCOMPARE(r.field("DB_Frequenz")->text(), QStringLiteral("98x"));
    QCOMPARE(r.rs.at(0).qrg.value(), 981.0);
  }

  void fromTheReceiver() {
    StationRig r(Three);
    r.click("neu_vom_rx"); // port closed: nothing
    QCOMPARE(r.rs.count(), 3);
    r.bringUp(); // status reply: 980,50 A3 3100
    r.click("neu_vom_rx");
    QCOMPARE(r.rs.count(), 4);
    QCOMPARE(r.field("DB_Frequenz")->text(), QStringLiteral("980,50"));
    QCOMPARE(r.field("DB_MOD")->text(), QStringLiteral("2"));
    QCOMPARE(r.field("DB_BW")->text(), QStringLiteral("5"));
    QCOMPARE(r.focus(), QStringLiteral("DB_Stationsname"));
  }

  void deleting() {
    StationRig r(Three);
    r.questions->answerDelete = false;
    r.click("deldate");
    QCOMPARE(r.questions->asked, QStringList{"Radio B löschen?|Datensatz Löschen"});
    QCOMPARE(r.rs.count(), 3);
    QCOMPARE(r.focus(), QStringLiteral("ENTER"));
    r.questions->answerDelete = true;
    r.click("deldate");
    QCOMPARE(r.rs.count(), 2);
    r.click("newdate");
    r.click("deldate");
    QCOMPARE(r.questions->asked.last(), QStringLiteral(" löschen?|Datensatz Löschen"));
    QCOMPARE(r.rs.count(), 2);
  }

  void sortButtons_data() {
    QTest::addColumn<QStringList>("presses");
    QTest::addColumn<QStringList>("order");
    QTest::newRow("QRG once: descending")
        << QStringList{"QRGsort"} << QStringList{"981,00", "775,00", "594,00"};
    QTest::newRow("QRG twice: ascending")
        << QStringList{"QRGsort", "QRGsort"} << QStringList{"594,00", "775,00", "981,00"};
    QTest::newRow("station once") << QStringList{"stationsort"}
                                  << QStringList{"594,00", "775,00", "981,00"};
    QTest::newRow("station twice: names descending")
        << QStringList{"stationsort", "stationsort"} << QStringList{"981,00", "775,00", "594,00"};
    QTest::newRow("station then QRG: ascending")
        << QStringList{"stationsort", "QRGsort"} << QStringList{"594,00", "775,00", "981,00"};
  }
  void sortButtons() {
    QFETCH(QStringList, presses);
    StationRig r(Three);
    r.rs.setCurrentRow(1);
    for (const QString &p : presses)
      r.click(p.toLatin1().constData());
    QTEST(r.order(), "order");
    QCOMPARE(r.field("DB_Frequenz")->text(), QStringLiteral("775,00")); // still current
    QCOMPARE(r.sp->sortReversed(), presses.size() % 2 == 1);
  }

  void choosingARowTunes() {
    StationRig r(Three);
    r.bringUp();
    r.chooseRow(1);
    QCOMPARE(r.link.variables().Befehl, QStringLiteral("D01f775.00em2b5C01"));
    QVERIFY(r.link.variables().Befehl_neu);
    QCOMPARE(r.focus(), QStringLiteral("DB_Stationsname")); // Tabelle_Ereignis on the click
    QCOMPARE(r.sp->nicht_suchen, 0);
    r.port.arriveNow("L35");
    QCOMPARE(r.sendAll(), QStringLiteral("D01f775.00em2b5C01"));
  }

  // The button row above the grid is its header: each column lies under its button, and the
  // last one (B) is not hidden under the scroll bar.
  void columnsLineUpWithTheirButtons() {
    QList<QStringList> many;
    for (int i = 0; i < 60; ++i)
      many << QStringList{QStringLiteral("S%1").arg(i), QStringLiteral("%1,00").arg(600 + i),
                          QStringLiteral("2"), QStringLiteral("5")};
    StationRig r(many);
    auto *grid = r.w<QTableView>("Tabelle");
    QVERIFY(grid->verticalScrollBar()->isVisible());
    const char *buttons[] = {"stationsort", "QRGsort", "dummybutton1(1)", "dummybutton1(2)"};
    for (int c = 0; c < 4; ++c) {
      auto *button = r.w<QPushButton>(buttons[c]);
      QVERIFY2(button, buttons[c]);
      const int left =
          grid->viewport()->mapTo(&r.panel, QPoint(grid->columnViewportPosition(c), 0)).x();
      const int buttonLeft = button->mapTo(&r.panel, QPoint(0, 0)).x();
      QVERIFY2(std::abs(left - buttonLeft) <= 1,
               qPrintable(QStringLiteral("%1: column at %2, button at %3")
                              .arg(buttons[c])
                              .arg(left)
                              .arg(buttonLeft)));
    }
    // M and B are digits: their tooltips name them.
    QCOMPARE(grid->model()->index(0, 2).data(Qt::ToolTipRole).toString(),
             QStringLiteral("M 2: A3 (AM)"));
    QCOMPARE(grid->model()->index(0, 3).data(Qt::ToolTipRole).toString(),
             QStringLiteral("B 5: 3100 Hz"));
    const int rightOfB = grid->columnViewportPosition(3) + grid->columnWidth(3);
    QVERIFY2(rightOfB <= grid->viewport()->width() + 1,
             qPrintable(QStringLiteral("B ends at %1, the view at %2")
                            .arg(rightOfB)
                            .arg(grid->viewport()->width())));
  }

  // A second panel on the same list shows it read-only from the start, and says why, before
  // anyone types a whole record into it.
  void secondPanelIsReadOnlyAtOnce() {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("ekd500.mdb"));
    StationStore first;
    QCOMPARE(first.open(path), StationStore::State::ReadWrite);
    StationStore second;
    QCOMPARE(second.open(path), StationStore::State::ReadOnly);
    RecordSet rs(&second);
    rs.load();
    PanelRig r;
    StationPanel sp(&r.panel, &rs);
    for (const char *field : {"DB_Stationsname", "DB_Frequenz", "DB_MOD", "DB_BW"})
      QVERIFY2(r.w<QLineEdit>(field)->isReadOnly(), field);
    for (const char *button : {"deldate", "newdate", "neu_vom_rx"})
      QVERIFY2(!r.w<QPushButton>(button)->isEnabled(), button);
    QVERIFY(r.w<QPushButton>("suchen")->isEnabled());
    const QString tip = r.w<QWidget>("Frame11")->toolTip();
    QVERIFY2(tip.startsWith(QLatin1String("Nur zum Lesen")) &&
                 tip.contains(QLatin1String("anderen ekd500-Fenster")),
             qPrintable(tip));
    QVERIFY(r.w<QLineEdit>("DB_Stationsname")->toolTip() == tip);

    StationRig writable;
    QVERIFY(!writable.field("DB_Stationsname")->isReadOnly());
    QVERIFY(writable.w<QWidget>("Frame11")->toolTip().isEmpty());
  }

  // The grid's menu (import, export, scan) is no choice of a row: a right click tunes nothing
  // and leaves the current record where it was.
  void rightClickNeverTunes() {
    StationRig r(Three);
    r.bringUp();
    r.chooseRow(1);
    r.link.queueCommand(QStringLiteral("C01"));
    auto *grid = r.w<QTableView>("Tabelle");
    const QRect other = grid->visualRect(grid->model()->index(2, 0));
    QTest::mouseClick(grid->viewport(), Qt::RightButton, {}, other.center());
    QCOMPARE(r.link.variables().Befehl, QStringLiteral("C01"));
    QCOMPARE(r.rs.currentRow(), 1);
    QCOMPARE(grid->currentIndex().row(), 1);
  }

  // Another column of the same row is a row-change notification too: the tune command again.
  void columnChangeRequeuesTheTuneCommand() {
    StationRig r(Three);
    r.bringUp();
    auto *grid = r.w<QTableView>("Tabelle");
    grid->setCurrentIndex(grid->model()->index(1, 0));
    QCOMPARE(r.link.variables().Befehl, QStringLiteral("D01f775.00em2b5C01"));
    r.port.arriveNow("L35");
    r.sendAll();
    r.port.arriveNow("#05.08900152\r");
    QVERIFY(!r.link.variables().Befehl_neu);
    r.sp->nicht_suchen = 0;
    grid->setCurrentIndex(grid->model()->index(1, 2));
    QVERIFY(r.link.variables().Befehl_neu);
    QCOMPARE(r.link.variables().Befehl, QStringLiteral("D01f775.00em2b5C01"));
    QCOMPARE(r.sp->nicht_suchen, -1);
  }

  void rowChangeStopsTheSearchAndTheToggleGatesTuning() {
    StationRig r(Three);
    r.bringUp();
    r.w<QPushButton>("DB_AKTIV")->click();
    QCOMPARE(r.w<QPushButton>("DB_AKTIV")->text(), QStringLiteral("Datenbank inaktiv"));
    r.link.queueCommand(QStringLiteral("C01"));
    r.rs.setCurrentRow(2);
    QCOMPARE(r.link.variables().Befehl, QStringLiteral("C01")); // toggle off: nothing queued
    QCOMPARE(r.sp->nicht_suchen, -1);
  }

  void statusReplyFindsTheStation() {
    StationRig r({{"Radio X", "981,00", "2", "6"},
                  {"Radio Y", "980,00", "2", "5"},
                  {"Radio Z", "594,00", "2", "5"}});
    r.link.setPause([](double) {});
    r.bringUp(); // receiver at 980,50: the 980,00 station, whole kHz
    QCOMPARE(r.field("DB_Stationsname")->text(), QStringLiteral("Radio Y"));
    QCOMPARE(r.order(), (QStringList{"594,00", "980,00", "981,00"}));
    QCOMPARE(r.sp->nicht_suchen, -1); // the search moved the list: it rests now
    QCOMPARE(r.w<QPushButton>("DB_AKTIV")->text(), QStringLiteral("Datenbank aktiv"));
    QCOMPARE(r.link.variables().Befehl, QStringLiteral("C01")); // the search queues no tune command
  }

  // The list following the receiver makes the station exactly at its frequency (to 10 Hz)
  // current, the one clicked where two share it, so that the next edit goes into it; elsewhere
  // the whole kHz, as before.
  void followSearchFindsTheExactStation_data() {
    QTest::addColumn<QString>("clicked"); // a station clicked first (tunes), or none
    QTest::addColumn<QString>("reply");   // then the receiver reports this frequency
    QTest::addColumn<QString>("current");
    QTest::newRow("exact, clicked") << "CW Bake"
                                    << "7010,50"
                                    << "CW Bake";
    QTest::newRow("exact, the one clicked of two") << "DW Test"
                                                   << "7010,50"
                                                   << "DW Test";
    QTest::newRow("exact, none clicked") << ""
                                         << "7010,50"
                                         << "CW Bake";
    QTest::newRow("between: whole kHz") << ""
                                        << "7010,70"
                                        << "Radio Francaise";
    QTest::newRow("exact at the whole kHz") << "CW Bake"
                                            << "7010,00"
                                            << "Radio Francaise";
  }
  void followSearchFindsTheExactStation() {
    QFETCH(QString, clicked);
    QFETCH(QString, reply);
    StationRig r({{"Radio Francaise", "7010,00", "2", "6"},
                  {"CW Bake", "7010,50", "1", "1"},
                  {"DW Test", "7010,50", "2", "5"},
                  {"Deutsche Welle", "6075,00", "2", "6"}});
    r.receiverAt(QStringLiteral("6075,00"));
    if (!clicked.isEmpty()) {
      int row = 0;
      while (r.rs.at(row).station != clicked)
        ++row;
      r.chooseRow(row);
      QCOMPARE(r.field("DB_Stationsname")->text(), clicked);
    }
    r.sp->nicht_suchen = 0; // a click on the current row lets the list follow again
    r.receiverAt(reply);
    QTEST(r.field("DB_Stationsname")->text(), "current");
  }

  // "No" to retuning while a timer has the receiver: the list goes back to what the receiver
  // has, not the station it was not tuned to.
  void declinedRetuneShowsWhatTheReceiverHas() {
    StationRig r(
        {{"Radio Francaise", "7010,00", "2", "6"}, {"Deutsche Welle", "6075,00", "2", "6"}});
    r.bringUp();
    r.sp->nicht_suchen = 0;
    r.receiverAt(QStringLiteral("7010,00"));
    QCOMPARE(r.field("DB_Stationsname")->text(), QStringLiteral("Radio Francaise"));
    int asked = 0;
    FakeOperator op(r.receiver);
    op.answer = [&asked](const ReceiverRequest &, const QString &) {
      ++asked;
      return false;
    };
    r.receiver.submit(RequestOrigin::Timer, ReceiverRequest::hold(QStringLiteral("Timer X")));
    r.chooseRow(r.rs.at(0).station == QLatin1String("Deutsche Welle") ? 0 : 1);
    QCOMPARE(asked, 1);
    QTRY_COMPARE(r.field("DB_Stationsname")->text(), QStringLiteral("Radio Francaise"));
    r.receiver.submit(RequestOrigin::Timer, ReceiverRequest::release());
  }

  void searchButton_data() {
    QTest::addColumn<QString>("suchfrequenz");
    QTest::addColumn<QString>("number");
    QTest::addColumn<QString>("found");
    QTest::newRow("before any reply") << ""
                                      << "0"
                                      << "594,00";
    QTest::newRow("leading zeros") << "0980,00"
                                   << "980"
                                   << "981,00";
    QTest::newRow("nothing above") << "7000,00"
                                   << "7000"
                                   << "";
  }
  void searchButton() {
    QFETCH(QString, suchfrequenz);
    StationRig r(Three);
    if (!suchfrequenz.isEmpty())
      r.receiverAt(suchfrequenz);
    QCOMPARE(r.link.state().status.RX_Frequenz, suchfrequenz);
    QTEST(StationPanel::searchNumber(suchfrequenz), "number");
    r.click("suchen");
    QTEST(r.field("DB_Frequenz")->text(), "found");
    QCOMPARE(r.focus(), QStringLiteral("Tabelle"));
    QCOMPARE(r.sp->sortReversed(), false);
  }

  void searchCommitsTheFieldItLeaves() {
    StationRig r(Three);
    r.type("DB_Stationsname", QStringLiteral("Radio B2"));
    r.sp->suchen();
    QCOMPARE(r.focus(), QStringLiteral("Tabelle"));
    bool found = false;
    for (int i = 0; i < r.rs.count(); ++i)
      found |= r.rs.at(i).station == QLatin1String("Radio B2");
    QVERIFY(found);
  }

  void choosingAnotherRowWithAnIncompleteRecordAsksFirst() {
    StationRig r(Three);
    r.click("newdate");
    r.field("DB_Stationsname")->setText(QStringLiteral("half typed"));
    r.chooseRow(2);
    QCOMPARE(r.questions->asked.size(), 1);
    QCOMPARE(r.rs.count(), 3);
    QCOMPARE(r.field("DB_Frequenz")->text(), QStringLiteral("594,00"));
  }

  // Every action that moves off a record stores a pending edit, or asks before dropping it;
  // answered No, the edit stays and the action is not done.
  void pendingEditMeetsAnAction_data() {
    QTest::addColumn<QString>("action");
    QTest::addColumn<QString>("edit"); // "qrg": a complete record, "name": the name emptied
    QTest::addColumn<bool>("answer");
    QTest::addColumn<QString>("outcome"); // stored, dropped, kept
    for (const char *action : {"newdate", "stationsort", "QRGsort", "suchen", "grid"}) {
      QTest::addRow("%s, frequency changed", action) << action << "qrg" << true << "stored";
      QTest::addRow("%s, name emptied, drop", action) << action << "name" << true << "dropped";
      QTest::addRow("%s, name emptied, keep", action) << action << "name" << false << "kept";
    }
  }
  void pendingEditMeetsAnAction() {
    QFETCH(QString, action);
    QFETCH(QString, edit);
    QFETCH(bool, answer);
    QFETCH(QString, outcome);
    StationRig r(Three); // "Radio B" 981,00 current
    r.questions->answerDiscard = answer;
    if (edit == QLatin1String("qrg"))
      r.type("DB_Frequenz", QStringLiteral("985,00"));
    else
      r.type("DB_Stationsname", QString());
    r.field("DB_MOD")->setFocus(); // leaving the field: a frequency alone is not stored here
    QVERIFY(r.rs.pendingChanges());
    const bool umkehr = r.sp->sortReversed();
    if (action == QLatin1String("grid"))
      r.chooseRow(2);
    else
      r.click(action.toLatin1().constData());

    auto storedQrgs = [&r] {
      StationStore check;
      check.open(r.dir.filePath(QStringLiteral("ekd500.mdb")));
      RecordSet fresh(&check);
      fresh.load();
      QStringList out;
      for (int i = 0; i < fresh.count(); ++i)
        out << fresh.at(i).station + QLatin1Char('@') + formatQrg(fresh.at(i).qrg);
      out.sort();
      return out;
    };
    if (outcome == QLatin1String("stored")) {
      QVERIFY(r.questions->asked.isEmpty());
      QVERIFY(storedQrgs().contains(QStringLiteral("Radio B@985,00")));
    } else {
      QCOMPARE(r.questions->asked.size(), 1);
      QVERIFY(storedQrgs().contains(QStringLiteral("Radio B@981,00")));
    }
    if (outcome == QLatin1String("kept")) {
      QVERIFY(r.rs.pendingChanges());
      QCOMPARE(r.field("DB_Stationsname")->text(), QString());
      QCOMPARE(r.field("DB_Frequenz")->text(), QStringLiteral("981,00"));
      QCOMPARE(r.sp->sortReversed(), umkehr); // no sort happened
      QVERIFY(!r.rs.pendingNew());
    } else {
      QVERIFY(!r.rs.pendingChanges() || action == QLatin1String("newdate"));
      if (action == QLatin1String("newdate"))
        QVERIFY(r.rs.pendingNew());
    }
  }

  // A click whose row change was refused is no Tabelle_Ereignis: nothing is sent again and the
  // focus stays.
  void refusedRowChangeSendsNothing() {
    StationRig r(Three);
    r.bringUp();
    r.questions->answerDiscard = false;
    r.type("DB_Stationsname", QString());
    r.field("DB_MOD")->setFocus();
    QVERIFY(!r.link.variables().Befehl_neu);
    const int row = r.rs.currentRow();
    r.chooseRow(row == 0 ? 1 : 0);
    QCOMPARE(r.questions->asked.size(), 1);
    QVERIFY(!r.link.variables().Befehl_neu);
    QCOMPARE(r.focus(), QStringLiteral("Tabelle"));
    QCOMPARE(r.rs.currentRow(), row);
  }

  // The list does not follow the receiver while an edit is pending (it would store or drop a
  // half-typed record); once the edit is stored it follows again.
  void noAutomaticSearchWhileEditing() {
    StationRig r(Three);
    r.receiverAt(QStringLiteral("594,00"));
    r.sp->nicht_suchen = 0;
    r.type("DB_Frequenz", QStringLiteral("990,00"));
    r.receiverAt(QStringLiteral("775,00"));
    QCOMPARE(r.field("DB_Frequenz")->text(), QStringLiteral("990,00")); // untouched
    QCOMPARE(r.sp->nicht_suchen, 0);
    r.type("DB_Stationsname", r.field("DB_Stationsname")->text());
    r.field("DB_MOD")->setFocus(); // leaving the name field stores the record
    QVERIFY(!r.rs.pendingChanges());
    r.receiverAt(QStringLiteral("775,00"));
    QCOMPARE(r.field("DB_Frequenz")->text(), QStringLiteral("775,00"));
  }

  // Keys act as the key map says wherever the focus is, the grid included; Shift and the
  // layout do not change which digit key was pressed, and Enter on the toggle clicks ENTER.
  void keysWhereverTheFocusIs_data() {
    QTest::addColumn<QString>("focus");
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("modifiers");
    QTest::addColumn<int>("scanCode");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("queued");
    const int shift = Qt::ShiftModifier, none = Qt::NoModifier;
    QTest::newRow("grid, 2") << "Tabelle" << int(Qt::Key_2) << none << 11 << "2"
                             << "D01b2C01";
    QTest::newRow("grid, U") << "Tabelle" << int(Qt::Key_U) << none << 30 << "u"
                             << "D01b7C01";
    QTest::newRow("grid, F2") << "Tabelle" << int(Qt::Key_F2) << none << 68 << ""
                              << "D01m2C01";
    QTest::newRow("US shift 2 (@)") << "ENTER" << int(Qt::Key_At) << shift << 11 << "@"
                                    << "D01b2C01";
    QTest::newRow("German shift 2 (\")") << "ENTER" << int(Qt::Key_QuoteDbl) << shift << 11 << "\""
                                         << "D01b2C01";
    QTest::newRow("US shift 8 (*)") << "ENTER" << int(Qt::Key_Asterisk) << shift << 17 << "*"
                                    << "D01b8C01";
    QTest::newRow("German shift 7 (/)") << "ENTER" << int(Qt::Key_Slash) << shift << 16 << "/"
                                        << "D01b7C01";
    QTest::newRow("shift 9 does nothing") << "ENTER" << int(Qt::Key_ParenLeft) << shift << 18 << "("
                                          << "";
    QTest::newRow("Enter on the toggle") << "DB_AKTIV" << int(Qt::Key_Return) << none << 36 << "\r"
                                         << "D01f980eC01";
  }
  void keysWhereverTheFocusIs() {
    QFETCH(QString, focus);
    QFETCH(int, key);
    QFETCH(int, modifiers);
    QFETCH(int, scanCode);
    QFETCH(QString, text);
    QFETCH(QString, queued);
    StationRig r({{"2 Programme", "702,00", "2", "5"}, {"Uganda BC", "4976,00", "2", "5"}});
    r.bringUp();
    r.w<QLineEdit>("QRG")->setText(QStringLiteral("980"));
    QWidget *target = r.panel.findChild<QWidget *>(focus);
    target->setFocus();
    QCOMPARE(r.focus(), focus);
    const int rowBefore = r.rs.currentRow();
    // The digit row as Windows names it (VK_0 .. VK_9) beside the X11 key code.
    const quint32 virtualKey =
        scanCode >= 10 && scanCode <= 19 ? quint32('0' + (scanCode - 9) % 10) : 0;
    QKeyEvent press(QEvent::KeyPress, key, Qt::KeyboardModifiers(modifiers), quint32(scanCode),
                    virtualKey, 0, text);
    QApplication::sendEvent(target, &press);
    QCOMPARE(r.link.variables().Befehl_neu, !queued.isEmpty());
    if (!queued.isEmpty())
      QCOMPARE(r.link.variables().Befehl, queued);
    QCOMPARE(r.rs.currentRow(), rowBefore); // typing never jumps to a station
    QVERIFY(r.w<QPushButton>("DB_AKTIV")->isChecked());
  }

  // Enter in a station field (Return or the keypad's) stores the edit and sends nothing;
  // Escape takes it back to what is stored; digits on the keypad in the frequency field are an
  // edit of it; Enter on the list tunes its row, on an empty list nothing.
  void enterStoresEscapeTakesBack_data() {
    QTest::addColumn<QString>("field");
    QTest::addColumn<int>("key");
    QTest::addColumn<bool>("keypad");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("stored"); // the first row's field afterwards
    QTest::newRow("name, Return") << "DB_Stationsname" << int(Qt::Key_Return) << false << "Radio C"
                                  << "Radio C";
    QTest::newRow("name, keypad Enter")
        << "DB_Stationsname" << int(Qt::Key_Enter) << true << "Radio C"
        << "Radio C";
    QTest::newRow("name, Escape") << "DB_Stationsname" << int(Qt::Key_Escape) << false << "6"
                                  << "Radio B";
    QTest::newRow("frequency on the keypad, Enter")
        << "DB_Frequenz" << int(Qt::Key_Enter) << true << "9420"
        << "9420,00";
    QTest::newRow("frequency, Escape") << "DB_Frequenz" << int(Qt::Key_Escape) << false << "1"
                                       << "981,00";
  }
  void enterStoresEscapeTakesBack() {
    QFETCH(QString, field);
    QFETCH(int, key);
    QFETCH(bool, keypad);
    QFETCH(QString, typed);
    QFETCH(QString, stored);
    StationRig r(Three);
    r.bringUp();
    QLineEdit *f = r.field(qPrintable(field));
    f->setFocus();
    QVERIFY(r.panel.DB_Fokus);
    f->selectAll();
    const Qt::KeyboardModifiers pad = keypad ? Qt::KeypadModifier : Qt::NoModifier;
    if (key == Qt::Key_Escape) {
      f->end(false);
      QTest::keyClicks(f, typed, pad); // a stray key meant for the bandwidth
    } else {
      QTest::keyClicks(f, typed, pad);
    }
    QCOMPARE(r.w<QLineEdit>("QRG")->text(), QString()); // the keypad's digits stay in the field
    QTest::keyClick(f, Qt::Key(key), pad);
    QCOMPARE(r.rs.pendingChanges(), false);
    QCOMPARE(f->text(), stored);
    QVERIFY2(!r.link.variables().Befehl_neu, qPrintable(r.link.variables().Befehl));
    QVERIFY2(!r.panel.windowTitle().contains(QStringLiteral("keine Frequenz")),
             qPrintable(r.panel.windowTitle()));
    QVERIFY(r.questions->told.isEmpty());
    // Stored for good, and only that: read again from the file.
    const bool name = field == QLatin1String("DB_Stationsname");
    const QString station = name ? stored : QStringLiteral("Radio B");
    const QString qrg = name ? QStringLiteral("981,00") : stored;
    r.rs.load();
    QCOMPARE(r.rs.count(), 3);
    bool found = false;
    for (int i = 0; i < r.rs.count(); ++i)
      found = found || (r.rs.at(i).station == station && formatQrg(r.rs.at(i).qrg) == qrg);
    QVERIFY2(found, qPrintable(station + QLatin1Char(' ') + qrg));
  }

  void enterOnTheList() {
    for (const bool empty : {true, false}) {
      StationRig r(empty ? QList<QStringList>{} : Three);
      r.bringUp();
      auto *grid = r.w<QTableView>("Tabelle");
      grid->setFocus();
      QTest::keyClick(grid, Qt::Key_Return);
      QCOMPARE(r.link.variables().Befehl_neu, !empty);
      if (!empty)
        QCOMPARE(r.link.variables().Befehl, QStringLiteral("D01f981.00em2b6C01"));
      QVERIFY2(!r.panel.windowTitle().contains(QStringLiteral("keine Frequenz")),
               qPrintable(r.panel.windowTitle()));
    }
  }

  // A station list dropped onto the window is imported; the list shows the new stations and
  // the operator gets the summary.
  void droppedFileIsImported() {
    StationRig r(Three);
    QStringList &reports = r.questions->reports;
    const QString csv = r.dir.filePath(QStringLiteral("more.csv"));
    QFile f(csv);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write("Station;QRG;M;B\nRadio D;1422;2;5\nRadio B;981,00;2;6\nnope;x;2;5\n");
    f.close();
    r.sp->importDropped(csv);
    QCOMPARE(r.rs.count(), 4);
    QCOMPARE(reports.size(), 1);
    QVERIFY2(reports.first().contains(QStringLiteral("1 hinzugefügt")) &&
                 reports.first().contains(QLatin1String("1 schon vorhanden")) &&
                 reports.first().contains(QLatin1String("Zeile 4")),
             qPrintable(reports.first()));
    QVERIFY(r.sp->exportFile(r.dir.filePath(QStringLiteral("bookmarks.csv"))));
    QFile out(r.dir.filePath(QStringLiteral("bookmarks.csv")));
    QVERIFY(out.open(QIODevice::ReadOnly));
    QVERIFY(out.readAll().contains("1422000 ; Radio D"));
  }
};

QTEST_MAIN(TestStationPanel)
#include "tst_station_panel.moc"
