// A whole session: the panel, the station list and the simulated receiver, with an operator
// pressing buttons, typing, editing and sorting while the link polls. Under the sanitizer
// build it runs for a minute and LeakSanitizer fails it on any leak at exit.
#include "FakeStationQuestions.h"
#include "FrontPanel.h"
#include "LevelBar.h"
#include "Receiver.h"
#include "RecordSet.h"
#include "SimulatedPort.h"
#include "StationPanel.h"
#include "StationStore.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QTemporaryDir>
#include <QtTest>

#include <algorithm>

#include <functional>
#include <vector>

// Runs one button press or entry per timer tick against the widgets while the link polls. A step
// counter picks the action from a table, wrapping at its end, and also supplies typed values and
// row numbers. Meanwhile a stateChanged handler counts level readings and keeps the longest gap
// between two of them. The event loop that qWait spins drives the timer, and the totals are
// checked once it returns.
class TestSession : public QObject {
  Q_OBJECT
private Q_SLOTS:
  void operatorAtWork() {
    QTemporaryDir dir;
    StationStore store;
    store.open(dir.filePath(QStringLiteral("ekd500.mdb")));
    RecordSet records(&store);
    records.load();
    Receiver receiver(std::make_unique<SimulatedPort>());
    ReceiverLink &link = receiver.link();
    // Declared after the receiver, the records and the store, so it is destroyed before them; the
    // station list it shows must outlive it.
    FrontPanel panel(&receiver);
    auto *stations = new StationPanel(&panel, &records);
    QStringList &told = FakeStationQuestions::on(*stations).told;
    panel.show();
    const auto &c = panel.controls();

    int levels = 0;
    QElapsedTimer sinceLevel;
    qint64 longestGap = 0;
    // Connected before the port is switched on, so the first reading counts too. That reading only
    // starts the clock, which keeps connection time out of the longest gap.
    connect(&link, &ReceiverLink::stateChanged, this, [&](const ReceiverState &, unsigned what) {
      if (!(what & ReceiverState::Level))
        return;
      ++levels;
      if (sinceLevel.isValid())
        longestGap = std::max(longestGap, sinceLevel.restart());
      else
        sinceLevel.start();
    });
    c.RS232_switch->click();

    int step = 0;
    const std::vector<std::function<void()>> actions = {
        [&] { c.mode[step % 8]->click(); },
        [&] { c.bandwidth[step % 8]->click(); },
        [&] { c.up->click(); },
        [&] { c.down->click(); },
        [&] {
          c.QRG->setFocus();
          // Decimal comma, as the operator types it: step 4 enters 528,5.
          c.QRG->setText(QString::number(500 + step * 7) + QStringLiteral(",5"));
          QTest::keyClick(c.QRG, Qt::Key_Return);
        },
        [&] { c.CH_PLUS->click(); },
        [&] { c.CH_MINUS->click(); },
        [&] { c.Store->click(); },
        [&] { c.Call99->click(); },
        [&] { Q_EMIT c.Regelung->activated(step % 5); },
        [&] { Q_EMIT c.Step->activated(step % 9); },
        [&] {
          c.neu_vom_rx->click();
          c.DB_Stationsname->setText(QStringLiteral("Station %1").arg(step));
          // Moving the focus off the name field is what stores the new record; the receiver has
          // already filled in the other fields.
          c.ENTER->setFocus();
        },
        [&] { c.stationsort->click(); },
        [&] { c.QRGsort->click(); },
        [&] { c.suchen->click(); },
        [&] {
          // An empty list would make the modulo divide by zero. With one record, step 15 selects
          // row 0.
          if (records.count() > 0)
            c.Tabelle->setCurrentIndex(c.Tabelle->model()->index(step % records.count(), 1));
        },
        [&] { c.DB_AKTIV->click(); },
        [&] { QTest::mouseClick(c.Feldstaerke, Qt::LeftButton); },
        [&] {
          if (step % 5 == 0)
            c.deldate->click();
        },
        [&] { QTest::keyClick(c.ENTER, Qt::Key_F3); },
    };
    QTimer operatorTimer;
    connect(&operatorTimer, &QTimer::timeout, this, [&] {
      actions[static_cast<size_t>(step) % actions.size()]();
      ++step;
    });
    operatorTimer.start(150);

    QElapsedTimer wall;
    wall.start();
    // Blocks here but keeps processing events; a plain sleep would stop the timer and the polling
    // alike.
    QTest::qWait(EKD_SESSION_SECONDS * 1000);
    operatorTimer.stop();
    const double perSecond = levels / (double(wall.elapsed()) / 1000.0);
    qInfo("%d operator actions, %.1f level readings a second (longest gap %lld ms), %d stations, "
          "%lld messages",
          step, perSecond, static_cast<long long>(longestGap), records.count(),
          static_cast<long long>(told.size()));
    // One action per 150 ms is at most about 6.7 a second, so 5 leaves room for late ticks.
    QVERIFY(step > 5 * EKD_SESSION_SECONDS);
    // Commands and their pauses take their share (an action every 150 ms leaves about 6 readings
    // a second, fewer on a loaded machine); polling never stops: no second without a reading.
    QVERIFY(perSecond > 4);
    QVERIFY2(longestGap < 1000, qPrintable(QString::number(longestGap)));
    QVERIFY(records.count() > 0);
    QVERIFY(told.isEmpty());
  }
};

QTEST_MAIN(TestSession)
#include "tst_session.moc"
