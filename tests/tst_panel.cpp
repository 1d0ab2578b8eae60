// The front panel headless: every control where it belongs, tab order, start state, and the
// displays fed through the link.
#include "Announcer.h"
#include "CommandSet.h"
#include "ControlNames.h"
#include "Farbe.h"
#include "Language.h"
#include "LevelBar.h"
#include "PanelRig.h"
#include "Receiver.h"
#include "SimulatedPort.h"

#include <QAccessible>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QScopeGuard>
#include <QScrollBar>
#include <QTableView>

// What a screen reader is told: the panel's announcements as they are made. (That they reach
// the desktop's accessibility bus as notifications is the AT-SPI end-to-end test's part.)
struct Heard {
  QStringList said;
  QMetaObject::Connection c;
  explicit Heard(FrontPanel &panel) {
    c = QObject::connect(panel.findChild<Announcer *>(), &Announcer::announced,
                         [this](const QString &s) { said << s; });
  }
  ~Heard() { QObject::disconnect(c); }
};

class TestPanel : public QObject {
  Q_OBJECT
private Q_SLOTS:
  void controlsAreWhereTheyBelong_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("container");
    QTest::addColumn<QRect>("twipRect");
    QTest::addColumn<QString>("text");
    // The name serves twice, as the row's tag and as the object name to look up, so a failing row
    // names its control. Texts go through fromUtf8 because some hold umlauts, as in "Löschen";
    // fromLatin1 would garble them.
    auto row = [](const char *n, const char *in, int l, int t, int w, int h, const char *text) {
      QTest::newRow(n) << QString::fromLatin1(n) << QString::fromLatin1(in) << QRect(l, t, w, h)
                       << QString::fromUtf8(text);
    };
    // The four numbers are left, top, width and height in twips, counted from the parent named in
    // the second column and not from the window. Moving a control to another parent therefore
    // changes its numbers even if it stays put on the screen.
    row("Frame10", "RFT", 120, 0, 9195, 3555, "EKD 500     COM1  24007e2");
    row("Frame3", "Frame10", 120, 240, 5295, 1095, "Empfangsfrequenz");
    row("EKD_Frequenz_Anzeige", "Frame3", 120, 240, 4935, 735, "EKD 500");
    row("Frame2", "Frame10", 5520, 240, 1455, 1095, "");
    row("Feldstaerke", "Frame2", 120, 240, 1215, 735, "OFF");
    row("Label1", "Frame10", 120, 1320, 7095, 375,
        "S1 2 3  4  5  6  7  8  9    +10      20      30     40     50      60    70     80    "
        "90dB");
    row("Feldstaerke_Bar", "Frame10", 120, 1560, 6855, 135, "");
    row("Frame4", "Frame10", 120, 1680, 3135, 855, "Frequenzeingabe");
    row("QRG", "Frame4", 120, 240, 1935, 495, "");
    row("ENTER", "Frame4", 2280, 240, 700, 500, "E");
    row("Frame1", "Frame10", 3360, 1680, 975, 855, " RS232 ");
    row("RS232_switch", "Frame1", 120, 240, 735, 495, "@");
    row("Frame5", "Frame10", 4440, 1680, 2535, 1695, "Kanal");
    row("CH_MINUS", "Frame5", 120, 240, 700, 500, "-");
    row("Channel", "Frame5", 960, 240, 615, 480, "");
    row("CH_PLUS", "Frame5", 1680, 240, 700, 500, "+");
    row("Store", "Frame5", 120, 790, 700, 345, "&Store");
    // The name RFT occurs both as the parent of the outer frames and as a control inside Frame5.
    // This row holds as long as the lookup by name from the panel reaches the one in Frame5.
    row("RFT", "Frame5", 885, 790, 705, 345, "");
    row("Call", "Frame5", 1680, 790, 700, 345, "Call");
    row("Call99", "Frame5", 120, 1200, 1050, 375, "&Call 99");
    row("Call98", "Frame5", 1320, 1200, 1050, 375, "Call 98");
    row("Frame6", "Frame10", 120, 2520, 2175, 855, "Frequenzschritt");
    row("down", "Frame6", 120, 360, 360, 360, "-");
    row("Step", "Frame6", 600, 360, 975, 360, "");
    row("up", "Frame6", 1680, 360, 360, 360, "+");
    row("Frame7", "Frame10", 2400, 2520, 1935, 855, "Regelung");
    row("Regelung", "Frame7", 120, 360, 1695, 360, "");
    row("Frame8", "Frame10", 8100, 240, 930, 3135, "BW");
    // Frame9 lies within Frame10's area but is a child of RFT, so its offsets count from there.
    // Frame8 beside it stands at 8100 inside Frame10, which is 8220 in RFT, just right of Frame9's
    // edge at 7200 + 930 = 8130.
    row("Frame9", "RFT", 7200, 240, 930, 3135, "Mod");
    row("ekd_150HZ", "Frame8", 120, 240, 700, 315, "150");
    row("EKD_6000HZ", "Frame8", 120, 2040, 700, 315, "6000");
    row("EKD_LSB3K", "Frame8", 120, 2760, 700, 315, "3000-");
    row("EKD_MOD_A1", "Frame9", 120, 240, 700, 315, "A1");
    row("EKD_MOD_Br8", "Frame9", 120, 1680, 700, 315, "Br8");
    row("EKD_MOD_Fu", "Frame9", 120, 2760, 700, 315, "F+");
    row("Frame11", "RFT", 120, 3600, 9195, 6855, "Datenbank");
    row("DB_Stationsname", "Frame11", 120, 240, 6375, 400, "");
    row("DB_Frequenz", "Frame11", 6600, 240, 1575, 400, "");
    row("DB_MOD", "Frame11", 8280, 240, 375, 400, "");
    row("DB_BW", "Frame11", 8760, 240, 375, 400, "");
    row("deldate", "Frame11", 120, 720, 1300, 300, "Löschen");
    row("newdate", "Frame11", 1680, 720, 1300, 300, "Neu");
    row("neu_vom_rx", "Frame11", 3240, 720, 1545, 300, "vom Empfänger");
    row("suchen", "Frame11", 5040, 720, 1575, 300, "suchen");
    row("DB_AKTIV", "Frame11", 7440, 720, 1695, 300, "Datenbank aktiv");
    row("dummybutton1(0)", "Frame11", 130, 1080, 320, 270, "");
    row("stationsort", "Frame11", 450, 1080, 6250, 270, "Stationsname");
    // The table's header row is split between two parents. Frame11 starts at 120, 3600 in RFT, so
    // stationsort at 450, 1080 lies at 570, 4680 there and ends at 6820, and QRGsort follows at
    // 6830 on the same height. If Frame11 is moved, these four children of RFT have to move with
    // it.
    row("QRGsort", "RFT", 6830, 4680, 1600, 270, "Frequenz (KHz)");
    row("dummybutton1(1)", "RFT", 8430, 4680, 300, 270, "M");
    row("dummybutton1(2)", "RFT", 8730, 4680, 300, 270, "B");
    row("dummybutton1(3)", "RFT", 9030, 4680, 230, 270, "");
    row("Tabelle", "Frame11", 120, 1320, 9015, 5415, "");
  }
  void controlsAreWhereTheyBelong() {
    QFETCH(QString, name);
    QFETCH(QString, container);
    QFETCH(QRect, twipRect);
    QFETCH(QString, text);
    PanelRig r;
    auto *w = r.panel.findChild<QWidget *>(name);
    QVERIFY2(w, qPrintable(name));
    QCOMPARE(w->parentWidget()->objectName(), container);
    // Position and size are converted to pixels one number at a time. A layout that converted the
    // right or bottom edge and subtracted could round differently and be a pixel off.
    const auto px = [&](int t) { return twips(&r.panel, t); };
    QCOMPARE(w->geometry(), QRect(px(twipRect.x()), px(twipRect.y()), px(twipRect.width()),
                                  px(twipRect.height())));
    // Stays null for a widget of another type, such as a combo box, progress bar or table. A null
    // QString compares equal to an empty one, so those rows carry "" as their text.
    QString shown;
    if (auto *b = qobject_cast<QAbstractButton *>(w))
      shown = b->text();
    else if (auto *l = qobject_cast<QLabel *>(w))
      shown = l->text();
    else if (auto *g = qobject_cast<QGroupBox *>(w))
      shown = g->title();
    else if (auto *e = qobject_cast<QLineEdit *>(w))
      shown = e->text();
    // Button text is compared with its "&" markers, so "&Store" also checks that the mnemonic is
    // set.
    QCOMPARE(shown, text);
  }

  // Nothing has been opened or received yet, so these are the values before the first reply.
  void windowAndStartState() {
    PanelRig r;
    QCOMPARE(r.panel.size(), QSize(twips(&r.panel, 9465), twips(&r.panel, 10560)));
    QCOMPARE(r.focus(), QStringLiteral("Store"));
    QCOMPARE(backColour(r.w<QPushButton>("RS232_switch")), Farbe_hellgruen);
    // An invalid colour means none has been set. After a status reply the keys not in force are
    // Farbe_grau, which keeps "nothing known yet" apart from "not selected".
    QVERIFY(!backColour(r.w<QPushButton>("EKD_MOD_A1")).isValid()); // button face
    QCOMPARE(r.w<QComboBox>("Step")->currentIndex(), -1);
    QCOMPARE(r.w<QComboBox>("Step")->count(), 9);
    QCOMPARE(r.w<QComboBox>("Step")->itemText(8), QStringLiteral("10,00")); // German numbers
    QCOMPARE(r.w<QComboBox>("Regelung")->itemText(1), QStringLiteral("Hand/Schnell"));
    QCOMPARE(r.w<QLineEdit>("Channel")->maxLength(), 8);
    // 32767 is the default limit of QLineEdit, so the frequency field must not be given a shorter
    // one; Channel, by contrast, is cut at 8.
    QVERIFY(r.w<QLineEdit>("QRG")->maxLength() >= 32767);
    // A level reading is shown doubled, L35 as 70, so 126 is the value that belongs to 63.
    QCOMPARE(r.w<QProgressBar>("Feldstaerke_Bar")->maximum(), 126);
    QVERIFY(r.w<QPushButton>("DB_AKTIV")->isChecked());
    QCOMPARE(r.w<QPushButton>("RS232_switch")->toolTip(),
             QStringLiteral("Öffnet/Schliesst die COM-Ports"));
    QVERIFY(!r.w<QPushButton>("dummybutton1(0)")->isEnabled());
    QVERIFY(!r.w<QPushButton>("dummybutton1(3)")->isEnabled());
    QVERIFY(r.w<QLabel>("EKD_Frequenz_Anzeige")->font().italic());
    QVERIFY(!r.link.Senden.isActive());
    // The dead-man timer already runs while the port is closed, whereas the pacer rests until
    // there is something to send.
    QVERIFY(r.link.totmann.isActive());
    QVERIFY(!r.port.portOpen());
  }

  // As the original, but the station fields as they stand: name, frequency, M, B.
  void tabOrder() {
    PanelRig r;
    // Store stands at both ends, so the 36 key presses also prove that the chain closes. A single
    // Tab has to leave Tabelle too, although a table view can use that key to move between its
    // cells.
    const QStringList expected{
        "Store",       "Call",       "Call99",     "Call98",          "CH_PLUS",
        "CH_MINUS",    "Regelung",   "ENTER",      "RS232_switch",    "down",
        "Step",        "up",         "EKD_MOD_B8", "EKD_MOD_Fu",      "EKD_MOD_F0",
        "EKD_MOD_Br8", "EKD_MOD_J3", "EKD_MOD_R3", "EKD_MOD_A3",      "EKD_MOD_A1",
        "EKD_LSB3K",   "EKD_USB3K",  "EKD_6000HZ", "EKD_3100HZ",      "EKD_1750HZ",
        "EKD_750HZ",   "EKD_400HZ",  "ekd_150HZ",  "DB_Stationsname", "DB_Frequenz",
        "DB_MOD",      "DB_BW",      "Tabelle",    "Channel",         "suchen",
        "QRG",         "Store"};
    QStringList seen{r.focus()};
    for (int i = 1; i < expected.size(); ++i) {
      // The key goes to whichever widget has the focus at that moment; sent to one fixed widget it
      // would not follow the chain.
      QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
      seen << r.focus();
    }
    QCOMPARE(seen, expected);
  }

  // Alt+S and Alt+C are the access keys of Store and Call 99 (Qt's mnemonics from "&").
  void accessKeys() {
    PanelRig r;
    QCOMPARE(r.w<QPushButton>("Store")->shortcut(), QKeySequence(Qt::ALT | Qt::Key_S));
    QCOMPARE(r.w<QPushButton>("Call99")->shortcut(), QKeySequence(Qt::ALT | Qt::Key_C));
    const auto all = r.panel.findChildren<QAbstractButton *>();
    // The count runs over all buttons of the panel. Store and Call99 account for the two; a third
    // button with "&S" or "&C" in its text would make it 3.
    const auto clashes = std::count_if(all.begin(), all.end(), [](QAbstractButton *b) {
      return b->shortcut() == QKeySequence(Qt::ALT | Qt::Key_S) ||
             b->shortcut() == QKeySequence(Qt::ALT | Qt::Key_C);
    });
    QCOMPARE(clashes, 2); // an ambiguous access key would fire neither
  }

  void headerButtonsQueueNothing() {
    PanelRig r;
    // The outer two header buttons, (0) and (3), are disabled, so these are the two that can take
    // a click. The click passes the focus on to ENTER and must leave Befehl_neu unset.
    for (const char *name : {"dummybutton1(1)", "dummybutton1(2)"}) {
      QTest::mouseClick(r.w<QPushButton>(name), Qt::LeftButton);
      QCOMPARE(r.focus(), QStringLiteral("ENTER"));
    }
    QVERIFY(!r.link.variables().Befehl_neu);
  }

  void statusReplyShowsFrequencyModeAndBandwidth() {
    PanelRig r;
    r.bringUp();
    auto *display = r.w<QLabel>("EKD_Frequenz_Anzeige");
    // The three leading digits are mode 2, bandwidth 5 and the receiver's status character 1. The
    // display writes the frequency with a point, while the decoded RX_Frequenz has a comma.
    QCOMPARE(display->text(), QStringLiteral("251   00980.50"));
    QCOMPARE(r.link.state().status.RX_Frequenz, QStringLiteral("00980,50"));
    QCOMPARE(r.link.state().frequencyKhz(), 980.5);
    QCOMPARE(r.link.state().mode(), 2);
    QCOMPARE(r.link.state().bandwidth(), 5);
    QCOMPARE(backColour(r.w<QPushButton>("EKD_MOD_A3")), Farbe_gruen);
    QCOMPARE(backColour(r.w<QPushButton>("EKD_MOD_A1")), Farbe_grau);
    QCOMPARE(backColour(r.w<QPushButton>("EKD_3100HZ")), Farbe_gruen);
    QCOMPARE(backColour(r.w<QPushButton>("EKD_6000HZ")), Farbe_grau);
    QCOMPARE(backColour(r.w<QPushButton>("RS232_switch")), Farbe_gruen);

    // mode 9: all modes grey; bandwidth 9: bandwidth buttons stay
    r.link.queueCommand(QStringLiteral("C01"));
    // Answers the level request still outstanding, which lets the queued C01 go out; sendAll then
    // runs it through the pacer before the status reply arrives.
    r.port.arriveNow("L35");
    r.sendAll();
    // The reply carries its fields backwards: 05.08900 read from the end is 00980.50, followed by
    // status character 1, bandwidth 9 and mode 9. With 52 in place of 99 it would be bandwidth 5
    // and mode 2.
    r.port.arriveNow("#05.08900199\r");
    for (const char *m : {"EKD_MOD_A1", "EKD_MOD_A3", "EKD_MOD_Fu"})
      QCOMPARE(backColour(r.w<QPushButton>(m)), Farbe_grau);
    QCOMPARE(backColour(r.w<QPushButton>("EKD_3100HZ")), Farbe_gruen);
  }

  void levelReplyShowsLevelBarAndHold() {
    PanelRig r;
    r.bringUp();
    r.port.arriveNow("L35");
    QCOMPARE(r.w<QLabel>("Feldstaerke")->text(), QStringLiteral("70"));
    QCOMPARE(r.w<LevelBar>("Feldstaerke_Bar")->level(), 70);
    QCOMPARE(r.w<QGroupBox>("Frame2")->title(), QStringLiteral("70 dBµV Max"));
    r.sendAll();
    QTest::mouseClick(r.w<QLabel>("Feldstaerke"), Qt::LeftButton);
    QCOMPARE(r.link.state().meter.Max_Zaehler, 201);
    r.port.arriveNow("L30");
    QCOMPARE(r.w<QGroupBox>("Frame2")->title(), QStringLiteral("00 dBµV Max"));
    r.sendAll();
    r.port.arriveNow("L63");
    QCOMPARE(r.w<QLabel>("Feldstaerke")->text(), QStringLiteral("TX"));
  }

  // Readings come 34 times a second: the bar and the label hold the newest at once, and are
  // repainted at most every pacer interval, the last reading included.
  void levelDisplaysRepaintPaced() {
    PanelRig r;
    r.bringUp();
    struct Paints : QObject {
      int count = 0;
      bool eventFilter(QObject *, QEvent *e) override {
        count += e->type() == QEvent::Paint;
        return false;
      }
    } paints;
    auto *bar = r.w<LevelBar>("Feldstaerke_Bar");
    auto *label = r.w<QLabel>("Feldstaerke");
    QTest::qWait(2 * RepaintPacer::IntervalMs);
    bar->installEventFilter(&paints);
    for (const char *reply : {"L10", "L11", "L12", "L13", "L14"}) {
      r.port.arriveNow(reply);
      r.sendAll();
    }
    QCOMPARE(bar->level(), 28);
    QCOMPARE(label->text(), QStringLiteral("28"));
    QCoreApplication::processEvents();
    QVERIFY2(paints.count <= 1, qPrintable(QString::number(paints.count)));
    QTRY_COMPARE(paints.count, 2); // the newest, at the end of the interval
    QTest::qWait(2 * RepaintPacer::IntervalMs);
    QCOMPARE(paints.count, 2);
  }

  // A line that hands the reply over a character at a time: the panel still shows the whole
  // frequency and lights the buttons in force.
  void perCharacterLineShowsTheRightState() {
    // The Receiver takes over the port, so the test keeps a plain reference to it for setting the
    // delivery. The panel is declared after the receiver and so is destroyed before it, while the
    // pointer it was given is still valid.
    Receiver receiver(std::make_unique<SimulatedPort>());
    auto &port = *static_cast<SimulatedPort *>(receiver.port());
    port.setDelivery(*Delivery::parse(QStringLiteral("char")));
    FrontPanel panel(&receiver);
    panel.show();
    QTest::mouseClick(panel.findChild<QPushButton *>(QStringLiteral("RS232_switch")),
                      Qt::LeftButton);
    auto *display = panel.findChild<QLabel *>(QStringLiteral("EKD_Frequenz_Anzeige"));
    // Here the replies come through the event loop, so the test has to poll for the result; the
    // rig's direct hand-over is not in play.
    QTRY_COMPARE_WITH_TIMEOUT(display->text(), QStringLiteral("251   00980.50"), 4000);
    QTest::mouseClick(panel.findChild<QPushButton *>(QStringLiteral("EKD_MOD_J3")), Qt::LeftButton);
    QTRY_COMPARE_WITH_TIMEOUT(
        backColour(panel.findChild<QPushButton *>(QStringLiteral("EKD_MOD_J3"))), Farbe_gruen,
        3000);
    // Mode 4 is J3; bandwidth and frequency are unchanged. There is no waiting here, so the
    // display must already be up to date when the key turns green.
    QCOMPARE(display->text(), QStringLiteral("451   00980.50"));
    QCOMPARE(backColour(panel.findChild<QPushButton *>(QStringLiteral("EKD_3100HZ"))), Farbe_gruen);
    QCOMPARE(backColour(panel.findChild<QPushButton *>(QStringLiteral("EKD_MOD_A3"))), Farbe_grau);
  }

  // Nothing answers on the line: after a few requests sent again, the title and the tooltips
  // say so (the button keeps the line's colours); the first reply takes it back.
  void silentReceiverIsNamed() {
    PanelRig r;
    // This tick falls on a closed port and must not count as silence. If it did, the note would
    // appear one tick early and the check at the head of the loop would fail.
    r.link.totmann_Timer();
    r.link.clickRs232();
    // The title is checked before each tick, so the note may come with the tick numbered
    // SilentAfter and no sooner. sendAll lets the repeated request go out between ticks.
    for (int tick = 0; tick < ReceiverState::SilentAfter; ++tick) {
      QVERIFY(!r.panel.windowTitle().contains(QLatin1String("keine Antwort")));
      r.link.totmann_Timer();
      r.sendAll();
    }
    QCOMPARE(r.panel.windowTitle(), QStringLiteral("RFT EKD 500 — keine Antwort vom Empfänger"));
    QVERIFY(r.w<QPushButton>("RS232_switch")->toolTip().contains(QLatin1String("antwortet nicht")));
    QVERIFY(r.w<QLabel>("EKD_Frequenz_Anzeige")->toolTip().contains(QLatin1String("Kabel")));
    QCOMPARE(backColour(r.w<QPushButton>("RS232_switch")), Farbe_gruen); // the line's colour
    r.port.arriveNow("#05.08900152\r");
    QCOMPARE(r.panel.windowTitle(), QStringLiteral("RFT EKD 500"));
    QVERIFY(!r.w<QPushButton>("RS232_switch")->toolTip().contains(QLatin1String("antwortet")));
  }

  // A typed frequency goes out as typed; when the receiver's reply shows another, the title and
  // the tooltips say what it made of it. The next retune takes the note away.
  void typedFrequencyTheReceiverChanged_data() {
    QTest::addColumn<QString>("typed");
    // The frequency as the receiver reports it, with a comma and leading zeros. An empty title in
    // a row means that no note is expected.
    QTest::addColumn<QString>("reply");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("tip");
    QTest::newRow("above the range") << "45000"
                                     << "30000,00"
                                     << "30000,00 kHz statt 45000"
                                     << "sein Bereich: 14 bis 30000 kHz";
    // The note drops the leading zeros of the reply, 00010,00 becoming 10,00, but quotes the typed
    // text unchanged.
    QTest::newRow("below the range") << "5"
                                     << "00010,00"
                                     << "10,00 kHz statt 5"
                                     << "10,00 kHz";
    QTest::newRow("no number") << "1.2.345678891"
                               << "00980,50"
                               << "„1.2.345678891“ ist keine Frequenz"
                               << "blieb bei 980,50 kHz";
    // 980,5 and 00980,50 differ as text but are the same frequency, so the comparison must go by
    // value; comparing the strings would raise a note here.
    QTest::newRow("taken, comma") << "980,5"
                                  << "00980,50" << QString() << QString();
    QTest::newRow("taken") << "6070"
                           << "06070,00" << QString() << QString();
  }
  void typedFrequencyTheReceiverChanged() {
    QFETCH(QString, typed);
    QFETCH(QString, reply);
    QFETCH(QString, title);
    QFETCH(QString, tip);
    PanelRig r;
    r.bringUp();
    r.w<QLineEdit>("QRG")->setText(typed);
    r.w<QPushButton>("ENTER")->click();
    r.port.arriveNow("L35");
    // sendAll returns what went out on the line. For "980,5" that is D01f980.5eC01: the comma has
    // become a point, and the closing C01 leads to the status reply handed over next. Values out
    // of range are sent too, since it is the receiver that decides what to make of them.
    QCOMPARE(r.sendAll(),
             QStringLiteral("D01f") + CommandSet::asTyped(typed) + QStringLiteral("eC01"));
    r.port.arriveNow(statusReplyFor(reply));
    const QString tipNow = r.w<QLabel>("EKD_Frequenz_Anzeige")->toolTip();
    // With no note expected, the tooltip must be the one line that explains the digits; a line
    // break would mean that something was added. The checks further down concern the note and are
    // skipped.
    if (title.isEmpty()) {
      QCOMPARE(r.panel.windowTitle(), QStringLiteral("RFT EKD 500"));
      // Only what the display's digits mean: no note about the typed frequency.
      QVERIFY2(tipNow.startsWith(QLatin1String("Anzeige:")) && !tipNow.contains(QLatin1Char('\n')),
               qPrintable(tipNow));
      return;
    }
    QVERIFY2(r.panel.windowTitle().contains(title), qPrintable(r.panel.windowTitle()));
    QVERIFY2(tipNow.contains(tip), qPrintable(tipNow));
    QVERIFY(r.w<QLineEdit>("QRG")->toolTip().contains(tip));
    // One full turn of the cycle. Text left over from the previous reply goes out first, then C01
    // is queued, the level reply releases it, and the status reply follows once it has been sent.
    // Leaving out a sendAll would deliver a reply before its request was complete.
    auto statusAgain = [&r](const QString &freq) {
      r.sendAll();
      r.link.queueCommand(QStringLiteral("C01"));
      r.port.arriveNow("L35");
      r.sendAll();
      r.port.arriveNow(statusReplyFor(freq));
    };
    statusAgain(reply); // the same frequency: the note stays
    QVERIFY(r.panel.windowTitle().contains(title));
    statusAgain(QStringLiteral("07300,00")); // tuned elsewhere
    QCOMPARE(r.panel.windowTitle(), QStringLiteral("RFT EKD 500"));
  }

  // The display's digits explained in its tooltip; with the port closed the last frequency,
  // keys and level stay, dimmed and named as the last known state, until a reply comes again.
  void lastKnownStateDimmedAndExplained() {
    PanelRig r;
    r.bringUp();
    auto *display = r.w<QLabel>("EKD_Frequenz_Anzeige");
    QVERIFY2(display->toolTip().contains(QStringLiteral(
                 "Betriebsart 2 = A3, Bandbreite 5 = 3100 Hz, Statuszeichen des Empfängers „1“, "
                 "Frequenz 980,50 kHz")),
             qPrintable(display->toolTip()));
    QCOMPARE(display->palette().color(QPalette::WindowText), DisplayYellow);
    // bringUp has opened the port, so this click closes it.
    QTest::mouseClick(r.w<QPushButton>("RS232_switch"), Qt::LeftButton); // closes
    QCOMPARE(display->text(), QStringLiteral("251   00980.50"));
    QCOMPARE(display->palette().color(QPalette::WindowText), LastKnownYellow);
    QCOMPARE(r.w<QLabel>("Feldstaerke")->palette().color(QPalette::WindowText), LastKnownRed);
    QCOMPARE(backColour(r.w<QPushButton>("EKD_MOD_A3")), LastKnownGreen);
    QCOMPARE(backColour(r.w<QPushButton>("EKD_3100HZ")), LastKnownGreen);
    // Dimming applies to the keys that were lit. A key not in force stays Farbe_grau, and the
    // RS232 key shows the closed port in its own colour and not a dimmed one.
    QCOMPARE(backColour(r.w<QPushButton>("EKD_MOD_A1")), Farbe_grau);
    QCOMPARE(backColour(r.w<QPushButton>("RS232_switch")), Farbe_hellgruen);
    QVERIFY(display->toolTip().contains(QLatin1String("Letzter bekannter Stand")));
    // The same panel is brought up again, so the dimmed colours and the tooltip line have to be
    // taken back and not merely be right on a fresh start.
    r.bringUp();
    QCOMPARE(display->palette().color(QPalette::WindowText), DisplayYellow);
    QCOMPARE(backColour(r.w<QPushButton>("EKD_MOD_A3")), Farbe_gruen);
    QVERIFY(!display->toolTip().contains(QLatin1String("Letzter bekannter Stand")));
  }

  // The step and regulation set last, from any control, show in their boxes; showing them sends
  // nothing.
  void stepAndRegulationShown() {
    PanelRig r;
    auto *step = r.w<QComboBox>("Step");
    auto *agc = r.w<QComboBox>("Regelung");
    QCOMPARE(step->currentIndex(), -1);
    r.panel.receiver()->submit(RequestOrigin::Panel, ReceiverRequest::stepSize(5.0));
    QCOMPARE(step->currentText(), QStringLiteral("5,00"));
    const QString stepCommand = r.link.variables().Befehl;
    r.panel.receiver()->submit(RequestOrigin::Panel, ReceiverRequest::agc(2));
    QCOMPARE(agc->currentText(), QStringLiteral("Langsam"));
    QVERIFY(r.link.variables().Befehl != stepCommand);
    QCOMPARE(r.link.variables().Befehl, CommandSet::agc(2));
    // Manual and fast are one code: the entry chosen stays shown.
    agc->setCurrentIndex(agc->findText(QStringLiteral("Hand")));
    Q_EMIT agc->activated(agc->currentIndex());
    QCOMPARE(agc->currentText(), QStringLiteral("Hand"));
    r.panel.receiver()->submit(RequestOrigin::Panel, ReceiverRequest::agc(1));
    QCOMPARE(agc->currentText(), QStringLiteral("Hand"));
  }

  void failedOpenExplainsItselfWithoutABox() {
    PanelRig r;
    // Makes the open fail. The reason must end up in the tooltip and the key must keep its closed
    // colour. A modal message box would hold up the test inside mouseClick, as nobody is there to
    // dismiss it.
    r.port.failOpen = true;
    QTest::mouseClick(r.w<QPushButton>("RS232_switch"), Qt::LeftButton);
    QCOMPARE(backColour(r.w<QPushButton>("RS232_switch")), Farbe_hellgruen);
    QVERIFY(r.w<QPushButton>("RS232_switch")->toolTip().contains(QLatin1String("no such device")));
    QCOMPARE(r.focus(), QStringLiteral("ENTER"));
  }

  // For a screen reader, in both languages: every control that takes the focus has a name of
  // its own in the window (no "-" twice, none empty), and the frequency display reads as a
  // frequency with its mode and filter.
  void everyControlIsNamed_data() {
    QTest::addColumn<QString>("language");
    QTest::addColumn<QString>("display");
    // The accessible name expected for the RS232 key. It includes the state, so it fits an open
    // port and needs the bringUp in the test.
    QTest::addColumn<QString>("port");
    QTest::newRow("de") << "de"
                        << "Empfangsfrequenz: 980,50 kHz, A3, 3100 Hz"
                        << "Serielle Schnittstelle: offen";
    QTest::newRow("en") << "en"
                        << "Received frequency: 980.50 kHz, A3, 3100 Hz"
                        << "Serial port: open";
  }
  void everyControlIsNamed() {
    QFETCH(QString, language);
    QFETCH(QString, display);
    QFETCH(QString, port);
    QVERIFY(Language::install(*qApp, language));
    // Runs even when a check returns early, so later tests that expect German texts still find
    // them. It is declared before the rig and therefore runs after the panel has been destroyed.
    // The language itself is installed before the panel is built.
    const auto back = qScopeGuard([] { Language::install(*qApp, QStringLiteral("de")); });
    PanelRig r;
    r.bringUp();
    // Remembers which object took a name, so that a duplicate can be reported with both object
    // names.
    QHash<QString, QString> named; // name -> object
    int focusable = 0;
    for (const auto &[w, name] : controlNames(&r.panel)) {
      QVERIFY2(!name.trimmed().isEmpty(), qPrintable(w->objectName()));
      QVERIFY2(!named.contains(name),
               qPrintable(QStringLiteral("%1 and %2 are both \"%3\"")
                              .arg(named.value(name), w->objectName(), name)));
      named.insert(name, w->objectName());
      ++focusable;
    }
    // Without a lower bound, a walk that found no controls would pass the loop above with nothing
    // checked.
    QVERIFY2(focusable >= 40, qPrintable(QString::number(focusable))); // the walk saw the panel
    QAccessibleInterface *shown =
        QAccessible::queryAccessibleInterface(r.w<QLabel>("EKD_Frequenz_Anzeige"));
    QCOMPARE(shown->text(QAccessible::Name), display);
    QCOMPARE(named.value(port), QStringLiteral("RS232_switch")); // the key reads its state
  }

  // A tune from the panel is said once, when the receiver has answered it; the readings after
  // it say nothing; another door's tune (a network client) is not said at all.
  void theOperatorsTuneIsSaidOnce() {
    PanelRig r;
    r.bringUp();
    Heard heard(r.panel);
    r.w<QLineEdit>("QRG")->setText(QStringLiteral("6005"));
    r.w<QPushButton>("ENTER")->click();
    QVERIFY(heard.said.isEmpty()); // not before the receiver has it
    r.port.arriveNow("L35");
    r.sendAll();
    r.port.arriveNow(statusReplyFor(QStringLiteral("06005,00")));
    for (const char *level : {"L20", "L21", "L22", "L23"}) {
      r.sendAll();
      r.port.arriveNow(level);
    }
    QCOMPARE(heard.said, QStringList{QStringLiteral("6005,00 kHz, A3, 3100 Hz")});
    // The readings never touched the progress bar's own value, whose changes are events.
    QCOMPARE(r.w<QProgressBar>("Feldstaerke_Bar")->value(), 0);
    auto *display = QAccessible::queryAccessibleInterface(r.w<QLabel>("EKD_Frequenz_Anzeige"));
    QVERIFY(display->valueInterface() && display->textInterface());
    QCOMPARE(display->valueInterface()->currentValue().toDouble(), 6005.0);
    QCOMPARE(display->textInterface()->text(0, -1), QStringLiteral("6005,00 kHz, A3, 3100 Hz"));

    heard.said.clear();
    r.receiver.submit(RequestOrigin::Network, ReceiverRequest::frequency(7010));
    r.sendAll();
    r.port.arriveNow("L35");
    r.sendAll();
    r.port.arriveNow(statusReplyFor(QStringLiteral("07010,00")));
    QCOMPARE(r.link.state().frequencyKhz(), 7010.0);
    QVERIFY2(heard.said.isEmpty(), qPrintable(heard.said.join(QLatin1Char('|'))));
  }

  // The level is read on demand: Ctrl+F10 says it (again when asked again); its text and value
  // are there for a reader that asks.
  void theLevelIsSaidOnCtrlF10() {
    PanelRig r;
    r.bringUp();
    r.port.arriveNow("L20"); // 40 dBµV, held
    r.sendAll();
    r.port.arriveNow("L17"); // 34 dBµV
    Heard heard(r.panel);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_F10, Qt::ControlModifier);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_F10, Qt::ControlModifier);
    QCOMPARE(heard.said, QStringList(2, QStringLiteral("34 dBµV, S9, gehalten 40 dBµV")));
    auto *bar = QAccessible::queryAccessibleInterface(r.w<QWidget>("Feldstaerke_Bar"));
    QCOMPARE(bar->valueInterface()->currentValue().toDouble(), 34.0);
    QCOMPARE(bar->textInterface()->text(0, -1), QStringLiteral("34 dBµV, S9, gehalten 40 dBµV"));
  }

  // The port closing and opening is said once each, also from its own key (whose new name is
  // not heard: the focus moves on to ENTER).
  void thePortIsSaid() {
    PanelRig r;
    r.bringUp();
    Heard heard(r.panel);
    r.receiver.submit(RequestOrigin::Panel, ReceiverRequest::port());
    QTest::keyClick(r.w<QPushButton>("RS232_switch"), Qt::Key_Space);
    QCOMPARE(heard.said, (QStringList{QStringLiteral("Serielle Schnittstelle: geschlossen"),
                                      QStringLiteral("Serielle Schnittstelle: offen")}));
  }
};

// Widgets, and the qApp used for the language, need a QApplication, which QTEST_MAIN creates in a
// widgets test; the guiless variant would not do.
QTEST_MAIN(TestPanel)
#include "tst_panel.moc"
