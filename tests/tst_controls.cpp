// Driving the receiver: every control and key with the command it queues and where the focus
// goes, the channel stepping rules, and end to end against the simulated receiver.
#include "ChannelStepper.h"
#include "CommandSet.h"
#include "KeyMap.h"
#include "PanelRig.h"
#include "Receiver.h"
#include "UnderWine.h"

#include "RigctlServer.h"
#include "SimulatedPort.h"

#include <QTcpSocket>
#include <QTimer>
#include <QWheelEvent>

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>

// Drives a front panel through synthetic clicks, keys, list choices and wheel turns, and checks
// which command is queued, where the focus lands and what goes out on the line. Slots whose names
// end in _data fill a table, and QtTest runs the slot of the same name once per row. Tests of a
// single action read the link's Befehl and Befehl_neu from a PanelRig built for that run, so no
// queued command leaks between rows. Tests of sending bring the rig up, feed it a reply and
// compare what was sent. Two further tests run the whole receiver against a SimulatedPort.
class TestControls : public QObject {
  Q_OBJECT
private Q_SLOTS:
  void clicks_data() {
    QTest::addColumn<QString>("control");
    QTest::addColumn<QString>("befehl");
    QTest::addColumn<QString>("focusAfter");
    const char *modes[] = {"EKD_MOD_A1",  "EKD_MOD_A3", "EKD_MOD_R3", "EKD_MOD_J3",
                           "EKD_MOD_Br8", "EKD_MOD_B8", "EKD_MOD_F0", "EKD_MOD_Fu"};
    const char *bws[] = {"ekd_150HZ",  "EKD_400HZ",  "EKD_750HZ", "EKD_1750HZ",
                         "EKD_3100HZ", "EKD_6000HZ", "EKD_USB3K", "EKD_LSB3K"};
    // Both arrays are in command order, since the number sent is the index plus one: EKD_MOD_Br8
    // at index 4 gives D01m5C01 and EKD_6000HZ at index 5 gives D01b6C01. Reordering either array
    // would pair keys with the wrong commands.
    for (int i = 0; i < 8; ++i) {
      QTest::newRow(modes[i]) << modes[i] << QStringLiteral("D01m%1C01").arg(i + 1) << "ENTER";
      // The last bandwidth key is the exception to the focus rule: after a click on EKD_LSB3K the
      // focus stays on it, while the other fifteen rows of this loop expect it on ENTER.
      QTest::newRow(bws[i]) << bws[i] << QStringLiteral("D01b%1C01").arg(i + 1)
                            << (i == 7 ? "EKD_LSB3K" : "ENTER");
    }
    QTest::newRow("up") << "up"
                        << "D01+C01"
                        << "ENTER";
    QTest::newRow("down") << "down"
                          << "D01-C01"
                          << "ENTER";
    // An empty box does not block the command. The number between the letter and the closing e is
    // left out, which gives ce here, se for Store and fe for ENTER.
    QTest::newRow("Call with empty box") << "Call"
                                         << "D01ceC01"
                                         << "ENTER";
    QTest::newRow("Store with empty box") << "Store"
                                          << "D01seC01"
                                          << "ENTER";
    QTest::newRow("Call98") << "Call98"
                            << "D01c98eC01"
                            << "ENTER";
    QTest::newRow("Call99") << "Call99"
                            << "D01c99eC01"
                            << "ENTER";
    // The channel keys send a call straight away with the stepped number. An empty box counts as
    // channel 1, so stepping down wraps to 99 and stepping up gives 2, as in the channelStepping
    // table.
    QTest::newRow("CH_MINUS on empty") << "CH_MINUS"
                                       << "D01c99eC01"
                                       << "ENTER";
    QTest::newRow("CH_PLUS on empty") << "CH_PLUS"
                                      << "D01c2eC01"
                                      << "ENTER";
    QTest::newRow("ENTER with empty QRG") << "ENTER"
                                          << "D01feC01"
                                          << "ENTER";
  }
  void clicks() {
    QFETCH(QString, control);
    PanelRig r;
    // The row's control name is looked up as a Qt object name, so renaming a button in the panel
    // makes findChild return null here.
    QTest::mouseClick(r.panel.findChild<QPushButton *>(control), Qt::LeftButton);
    QTEST(r.link.variables().Befehl, "befehl");
    // Befehl holds the text and Befehl_neu marks it as waiting to be sent. Both are checked,
    // because a text without the flag would not count as queued.
    QVERIFY(r.link.variables().Befehl_neu);
    QTEST(r.focus(), "focusAfter");
  }

  void lists_data() {
    QTest::addColumn<QString>("list");
    QTest::addColumn<QString>("entry");
    QTest::addColumn<QString>("befehl");
    // The list shows a decimal comma but the command carries a point, so "10,00" becomes d10.00.
    QTest::newRow("step 10,00") << "Step"
                                << "10,00"
                                << "D01d10.00eC01";
    QTest::newRow("step 0,01") << "Step"
                               << "0,01"
                               << "D01d0.01eC01";
    QTest::newRow("Hand") << "Regelung"
                          << "Hand"
                          << "D01g1eC01";
    // Hand and Schnell share g1, so the five texts map to four numbers. A change that numbers the
    // entries by their position in the list would break this.
    QTest::newRow("Schnell") << "Regelung"
                             << "Schnell"
                             << "D01g1eC01";
    QTest::newRow("Langsam") << "Regelung"
                             << "Langsam"
                             << "D01g2eC01";
    QTest::newRow("Hand/Schnell") << "Regelung"
                                  << "Hand/Schnell"
                                  << "D01g3eC01";
    QTest::newRow("Hand/Langsam") << "Regelung"
                                  << "Hand/Langsam"
                                  << "D01g4eC01";
    // The match is case-sensitive: "hand" is not "Hand". The empty expected command means that
    // nothing is queued, though the focus still moves to ENTER.
    QTest::newRow("no match") << "Regelung"
                              << "hand"
                              << "";
  }
  void lists() {
    QFETCH(QString, list);
    QFETCH(QString, entry);
    QFETCH(QString, befehl);
    PanelRig r;
    auto *box = r.panel.findChild<QComboBox *>(list);
    // findText is case-sensitive by default, so "hand" is not found among the existing entries and
    // is added. Without this the signal below would carry index -1 instead of an entry with an
    // unknown text.
    if (box->findText(entry) < 0)
      box->addItem(entry); // an entry that matches none of the five texts
    box->setFocus();
    // Emitting the signal directly stands in for a choice from the popup. It does not change the
    // current index, so the handler has to work from the index it is given.
    Q_EMIT box->activated(box->findText(entry));
    QCOMPARE(r.link.variables().Befehl, befehl);
    // One expression covers both outcomes: a row with a command expects the flag set, and the row
    // with an empty command expects it clear.
    QCOMPARE(r.link.variables().Befehl_neu, !befehl.isEmpty());
    QCOMPARE(r.focus(), QStringLiteral("ENTER"));
  }

  void channelStepping_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("down");
    QTest::addColumn<QString>("up");
    QTest::newRow("empty") << ""
                           << "99"
                           << "2";
    QTest::newRow("1") << "1"
                       << "99"
                       << "2";
    QTest::newRow("99") << "99"
                        << "98"
                        << "1";
    // Above 99 the two directions differ. Up wraps anything from 99 onwards to 1, while down just
    // subtracts, so 150 gives 149 and not 98.
    QTest::newRow("150") << "150"
                         << "149"
                         << "1";
    QTest::newRow("0") << "0"
                       << "99"
                       << "1";
    // Down wraps everything up to 1 to 99, but up has no lower limit: -5 gives 99 going down and
    // -4 going up.
    QTest::newRow("-5") << "-5"
                        << "99"
                        << "-4";
    // The text is read as a number and written back without padding, so the leading zero of "05"
    // is lost: 4 and 6. The next row shows that surrounding blanks are dropped as well.
    QTest::newRow("05") << "05"
                        << "4"
                        << "6";
    QTest::newRow("blanks") << " 7 "
                            << "6"
                            << "8";
    QTest::newRow("letters: like an empty box") << "ab"
                                                << "99"
                                                << "2";
  }
  void channelStepping() {
    QFETCH(QString, text);
    QTEST(ChannelStepper::down(text), "down");
    QTEST(ChannelStepper::up(text), "up");
  }

  void keys_data() {
    QTest::addColumn<int>("key");
    QTest::addColumn<bool>("keypad");
    QTest::addColumn<QString>("focus"); // "" none of the three flags, else qrg, kanal, db
    QTest::addColumn<QString>("clicks");
    QTest::addColumn<QString>("appends");
    // An empty focus text matches none of the three names compared in keys(), so all the flags are
    // false, as when a button has the focus.
    const auto none = QString();
    QTest::newRow("1") << int(Qt::Key_1) << false << none << "ekd_150HZ"
                       << "";
    QTest::newRow("7") << int(Qt::Key_7) << false << none << "EKD_USB3K"
                       << "";
    QTest::newRow("U") << int(Qt::Key_U) << false << none << "EKD_USB3K"
                       << "";
    QTest::newRow("8") << int(Qt::Key_8) << false << none << "EKD_LSB3K"
                       << "";
    QTest::newRow("L") << int(Qt::Key_L) << false << none << "EKD_LSB3K"
                       << "";
    QTest::newRow("B") << int(Qt::Key_B) << false << none << "EKD_MOD_Br8"
                       << "";
    QTest::newRow("J") << int(Qt::Key_J) << false << none << "EKD_MOD_J3"
                       << "";
    QTest::newRow("F1") << int(Qt::Key_F1) << false << none << "EKD_MOD_A1"
                        << "";
    QTest::newRow("F8") << int(Qt::Key_F8) << false << none << "EKD_MOD_Fu"
                        << "";
    // The main row's digits select bandwidths from 1 to 8, so 9 and 0 have nothing to click. They
    // are not added to the frequency either; that is left to the keypad.
    QTest::newRow("9 main") << int(Qt::Key_9) << false << none << ""
                            << "";
    QTest::newRow("0 main") << int(Qt::Key_0) << false << none << ""
                            << "";
    QTest::newRow("C") << int(Qt::Key_C) << false << none << ""
                       << "";
    QTest::newRow("keypad *") << int(Qt::Key_Asterisk) << true << none << "up"
                              << "";
    QTest::newRow("keypad /") << int(Qt::Key_Slash) << true << none << "down"
                              << "";
    QTest::newRow("keypad +") << int(Qt::Key_Plus) << true << none << "CH_PLUS"
                              << "";
    QTest::newRow("keypad -") << int(Qt::Key_Minus) << true << none << "CH_MINUS"
                              << "";
    // The same key code means different things by origin: 7 on the main row clicks EKD_USB3K,
    // while 7 on the keypad is appended to the frequency. The keypad flag has to reach keyAction
    // for this to work.
    QTest::newRow("keypad 7") << int(Qt::Key_7) << true << none << ""
                              << "7";
    QTest::newRow("keypad decimal") << int(Qt::Key_Period) << true << none << ""
                                    << ".";
    // Some keyboard layouts label the keypad's decimal key with a comma. Both key codes append a
    // point, the form in which the frequency is sent.
    QTest::newRow("keypad decimal, comma label") << int(Qt::Key_Comma) << true << none << ""
                                                 << ".";
    // With the focus in QRG or a record field the map stands aside, so that typing there does not
    // also press panel keys.
    QTest::newRow("F2 in QRG") << int(Qt::Key_F2) << false << "qrg"
                               << ""
                               << "";
    QTest::newRow("keypad 5 in QRG") << int(Qt::Key_5) << true << "qrg"
                                     << ""
                                     << "";
    QTest::newRow("F2 in a record field") << int(Qt::Key_F2) << false << "db"
                                          << ""
                                          << "";
    // The Channel box is treated differently from QRG: function keys, main-row digits and the
    // keypad's plus still press their buttons while it has the focus.
    QTest::newRow("F2 in Channel") << int(Qt::Key_F2) << false << "kanal"
                                   << "EKD_MOD_A3"
                                   << "";
    QTest::newRow("2 in Channel") << int(Qt::Key_2) << false << "kanal"
                                  << "EKD_400HZ"
                                  << "";
    QTest::newRow("keypad + in Channel") << int(Qt::Key_Plus) << true << "kanal"
                                         << "CH_PLUS"
                                         << "";
    // A keypad digit yields no action here because the box itself receives it; appending it to QRG
    // too would enter it twice. The decimal point in the next row still goes to QRG.
    QTest::newRow("keypad 5 in Channel") << int(Qt::Key_5) << true << "kanal"
                                         << ""
                                         << "";
    QTest::newRow("keypad decimal in Channel") << int(Qt::Key_Period) << true << "kanal"
                                               << ""
                                               << ".";
  }
  void keys() {
    QFETCH(int, key);
    QFETCH(bool, keypad);
    QFETCH(QString, focus);
    // The flags are filled by position, in the order QRG, Channel, record field. Swapping members
    // of FocusFlags would compile but give the wrong flag to these rows.
    const FocusFlags flags{focus == QLatin1String("qrg"), focus == QLatin1String("kanal"),
                           focus == QLatin1String("db")};
    const KeyAction a = keyAction(key, keypad, flags);
    QFETCH(QString, clicks);
    QFETCH(QString, appends);
    // A row names a button to click, or a character to append, or neither. Clicks wins if both are
    // filled, and neither means a default KeyAction, whose kind and target stand for no action.
    const KeyAction expected = !clicks.isEmpty()    ? KeyAction{KeyAction::Click, clicks}
                               : !appends.isEmpty() ? KeyAction{KeyAction::AppendToQrg, appends}
                                                    : KeyAction{};
    QCOMPARE(a.kind, expected.kind);
    QCOMPARE(a.target, expected.target);
  }

  // Real key events through the window: the map acts before the focused control and never
  // swallows the key; modifiers are not looked at.
  void keysThroughTheWindow() {
    PanelRig r;
    // The key goes to whichever widget has the focus, so the rig must already have given the focus
    // to one; keyClick cannot work on a null widget.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_F1, Qt::ShiftModifier);
    QCOMPARE(r.link.variables().Befehl, QStringLiteral("D01m1C01"));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_F2, Qt::ControlModifier);
    QCOMPARE(r.link.variables().Befehl, QStringLiteral("D01m2C01"));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_B, Qt::ShiftModifier);
    QCOMPARE(r.link.variables().Befehl, QStringLiteral("D01m5C01"));

    // typing in QRG: digits go into the box only
    auto *qrg = r.w<QLineEdit>("QRG");
    qrg->setFocus();
    // Had the map acted on these digits, the 1 and 2 would have clicked bandwidth keys and
    // replaced the mode command. Befehl still holding D01m5C01 below shows that they did not.
    QTest::keyClicks(qrg, QStringLiteral("12"));
    QCOMPARE(qrg->text(), QStringLiteral("12"));
    QCOMPARE(r.link.variables().Befehl, QStringLiteral("D01m5C01"));
    QTest::keyClick(qrg, Qt::Key_F2);
    QCOMPARE(r.link.variables().Befehl, QStringLiteral("D01m5C01"));

    // in a record field too
    auto *name = r.w<QLineEdit>("DB_Stationsname");
    name->setFocus();
    // Set by hand because this test does not go through those handlers. Without the flag F3 would
    // be mapped as if a button had the focus.
    r.panel.DB_Fokus = true; // kept by the station list's focus handlers
    QTest::keyClick(name, Qt::Key_F3);
    QCOMPARE(r.link.variables().Befehl, QStringLiteral("D01m5C01"));
  }

  // Digits typed on the keypad are sent by Enter whichever key has the focus (tabbed to "3100",
  // say); Enter alone then presses the focused key again.
  void keypadFrequencyThenEnterReachesTheLine_data() {
    QTest::addColumn<QString>("focused");
    QTest::newRow("ENTER") << "ENTER";
    QTest::newRow("a bandwidth key") << "EKD_3100HZ";
  }
  void keypadFrequencyThenEnterReachesTheLine() {
    QFETCH(QString, focused);
    PanelRig r;
    r.bringUp();
    r.w<QPushButton>(focused.toLatin1().constData())->setFocus();
    // The keypad modifier matters: without it the 8 would click EKD_LSB3K instead of adding to
    // QRG. The box is not focused, so its text, 980.5, is built by the key map.
    for (auto k : {Qt::Key_9, Qt::Key_8, Qt::Key_0, Qt::Key_Period, Qt::Key_5})
      QTest::keyClick(QApplication::focusWidget(), k, Qt::KeypadModifier);
    QCOMPARE(r.w<QLineEdit>("QRG")->text(), QStringLiteral("980.5"));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Enter, Qt::KeypadModifier);
    QCOMPARE(r.link.variables().Befehl, QStringLiteral("D01f980.5eC01"));
    // Enter sent the frequency instead of pressing the focused key, and the focus was left alone.
    // The box is emptied afterwards, so a second Enter finds no frequency waiting.
    QCOMPARE(r.focus(), focused);
    QCOMPARE(r.w<QLineEdit>("QRG")->text(), QString());
    QVERIFY(r.link.Senden.isActive()); // ENTER switches the pacer on
    // Whatever is still on its way is sent first and the record of the line is emptied, so that
    // the comparison after the L35 reply sees the queued command alone.
    r.sendAll();
    r.port.line.clear();
    r.port.arriveNow("L35");
    QCOMPARE(r.sendAll(), QStringLiteral("D01f980.5eC01"));
  }

  void enterKeyInQrgSendsCommaAsPoint() {
    PanelRig r;
    r.bringUp();
    auto *qrg = r.w<QLineEdit>("QRG");
    qrg->setFocus();
    // These are main-row keys typed into the focused box, so the comma stays in the text and is
    // turned into a point when the command is built.
    QTest::keyClicks(qrg, QStringLiteral("980,5"));
    QTest::keyClick(qrg, Qt::Key_Return);
    QCOMPARE(r.link.variables().Befehl, QStringLiteral("D01f980.5eC01"));
    QCOMPARE(r.focus(), QStringLiteral("QRG")); // not moved
    QVERIFY(r.panel.QRG_Fokus);
    r.sendAll();
    r.port.line.clear();
    r.port.arriveNow("L35");
    QCOMPARE(r.sendAll(), QStringLiteral("D01f980.5eC01"));
  }

  // A click takes the focus first: the field left runs its LostFocus before the Click.
  void clickLeavesTheFieldFirst() {
    PanelRig r;
    auto *qrg = r.w<QLineEdit>("QRG");
    qrg->setFocus();
    QVERIFY(r.panel.QRG_Fokus);
    // Starts as true so that the test fails if the click is not delivered and the lambda does not
    // run.
    bool qrgFokusAtClick = true;
    connect(r.w<QPushButton>("EKD_MOD_A3"), &QPushButton::clicked, this,
            [&] { qrgFokusAtClick = r.panel.QRG_Fokus; });
    QTest::mouseClick(r.w<QPushButton>("EKD_MOD_A3"), Qt::LeftButton);
    QVERIFY(!qrgFokusAtClick);
    QCOMPARE(r.focus(), QStringLiteral("ENTER"));
  }

  void channelBoxResendsTheLastCommand() {
    PanelRig r;
    r.bringUp();
    QTest::mouseClick(r.w<QPushButton>("up"), Qt::LeftButton);
    r.port.arriveNow("L35");
    QCOMPARE(r.sendAll(), QStringLiteral("D01+C01"));
    r.port.arriveNow("#05.08900152\r");
    r.sendAll();
    // The command has been sent and answered, so the flag is clear. This is the starting point for
    // showing that a change in the Channel box sets it again.
    QVERIFY(!r.link.variables().Befehl_neu);

    auto *channel = r.w<QLineEdit>("Channel");
    // The box needs some text first, as emptying an empty box would change nothing.
    channel->setText(QStringLiteral("12"));
    QTest::mouseClick(channel, Qt::LeftButton); // GotFocus empties it: its Change re-arms
    QVERIFY(r.panel.Kanal_Fokus);
    QCOMPARE(channel->text(), QString());
    QTest::keyClick(channel, Qt::Key_3, Qt::KeypadModifier);
    QCOMPARE(channel->text(), QStringLiteral("3")); // the keypad digit typed into the box only
    QCOMPARE(r.w<QLineEdit>("QRG")->text(), QString());
    QVERIFY(r.link.variables().Befehl_neu);
    r.port.line.clear();
    r.port.arriveNow("L35");
    // Editing the channel queues no new text: Befehl still holds the step command, and setting
    // Befehl_neu again sends it a second time.
    QCOMPARE(r.sendAll(), QStringLiteral("D01+C01"));
  }

  void twoCommandsBetweenTurnsOnlyTheSecond() {
    PanelRig r;
    r.bringUp();
    QTest::mouseClick(r.w<QPushButton>("EKD_MOD_A1"), Qt::LeftButton);
    QTest::mouseClick(r.w<QPushButton>("EKD_6000HZ"), Qt::LeftButton);
    r.port.arriveNow("L35");
    // There is one place for a waiting command, so D01b6C01 overwrites D01m1C01 before the reply
    // gives the panel its turn. Code that queues two commands in a row has to wait in between.
    QCOMPARE(r.sendAll(), QStringLiteral("D01b6C01"));
  }

  void endToEndAgainstTheSimulator() {
    if (underWine())
      QSKIP("stops at times under wine, as tst_link_e2e does (its 10 ms timers, it seems)");
    // The receiver owns the port, so the reference taken below is valid while the receiver lives.
    // The panel is declared later and is therefore destroyed first.
    Receiver receiver(std::make_unique<SimulatedPort>());
    auto &port = *static_cast<SimulatedPort *>(receiver.port());
    ReceiverLink &link = receiver.link();
    FrontPanel panel(&receiver);
    panel.show();
    auto *display = panel.findChild<QLabel *>(QStringLiteral("EKD_Frequenz_Anzeige"));
    auto btn = [&](const char *n) { return panel.findChild<QPushButton *>(QLatin1String(n)); };
    // A command queued while a status reply is awaited is dropped: let each one be answered.
    auto settle = [&] { QTRY_VERIFY(!link.variables().Befehl_neu); };
    QTest::mouseClick(btn("RS232_switch"), Qt::LeftButton);
    // The comparison looks at the end of the text because the label may have other characters in
    // front of the digits. The wait runs the event loop, which the link's timers need.
    QTRY_VERIFY_WITH_TIMEOUT(display->text().endsWith(QLatin1String("00980.50")), 5000);

    QTest::mouseClick(btn("EKD_MOD_A1"), Qt::LeftButton);
    QTRY_COMPARE(backColour(btn("EKD_MOD_A1")), QColor(0, 192, 0));
    // The colour shows that the panel has learned of the mode; this checks that the simulated
    // receiver itself has changed.
    QCOMPARE(port.receiver().mode(), 1);

    auto *qrg = panel.findChild<QLineEdit *>(QStringLiteral("QRG"));
    qrg->setFocus();
    QTest::keyClicks(qrg, QStringLiteral("6005,5"));
    QTest::keyClick(qrg, Qt::Key_Return);
    QTRY_VERIFY(display->text().endsWith(QLatin1String("06005.50")));

    settle();
    QTest::mouseClick(btn("Store"), Qt::LeftButton); // channel box empty: no channel stored
    settle();
    panel.findChild<QLineEdit *>(QStringLiteral("Channel"))->setText(QStringLiteral("7"));
    QTest::mouseClick(btn("Store"), Qt::LeftButton);
    // The simulated receiver keeps frequencies as whole hundredths of the displayed unit, so
    // 6005,5 typed is 6005.50 on the display and 600550 here.
    QTRY_COMPARE(port.receiver().channel(7).freq, 600550);
    settle();

    // Stepping away first gives the Call below something to prove: the display has to come back
    // from 06006.50 to the stored 06005.50 and cannot match by being left unchanged.
    QTest::mouseClick(btn("up"), Qt::LeftButton);
    QTRY_VERIFY(display->text().endsWith(QLatin1String("06006.50")));
    settle();
    QTest::mouseClick(btn("Call"), Qt::LeftButton);
    QTRY_VERIFY(display->text().endsWith(QLatin1String("06005.50")));
  }

  // A network client sets the frequency ten times a second; every operator action still
  // reaches the line, and the client's sets go out between them.
  void operatorBeforeANetworkFlood_data() {
    // The action is a button's object name, except for two texts that the test handles itself: F4
    // is a key press, and QRG means typing a frequency and pressing Return.
    QTest::addColumn<QString>("action");
    QTest::addColumn<QString>("command");
    QTest::newRow("A1") << "EKD_MOD_A1"
                        << "D01m1C01";
    QTest::newRow("6000") << "EKD_6000HZ"
                          << "D01b6C01";
    QTest::newRow("J3 by key") << "F4"
                               << "D01m4C01";
    QTest::newRow("step up") << "up"
                             << "D01+C01";
    QTest::newRow("Call 98") << "Call98"
                             << "D01c98eC01";
    QTest::newRow("typed frequency") << "QRG"
                                     << "D01f9500.5eC01";
    QTest::newRow("3000-") << "EKD_LSB3K"
                           << "D01b8C01";
  }
  void operatorBeforeANetworkFlood() {
    QFETCH(QString, action);
    QFETCH(QString, command);
    Receiver receiver(std::make_unique<SimulatedPort>());
    auto &port = *static_cast<SimulatedPort *>(receiver.port());
    FrontPanel panel(&receiver);
    panel.show();
    // Key presses go to the application's focus widget, which exists once the window is active, so
    // the test waits for that before sending any.
    QApplication::setActiveWindow(&panel);
    QVERIFY(QTest::qWaitForWindowActive(&panel));
    RigctlServer server(&receiver);
    // Port 0 lets the system pick a free one, so parallel runs do not collide. The client asks the
    // server for the number afterwards.
    QVERIFY(server.listen(QHostAddress::LocalHost, 0));
    receiver.submit(RequestOrigin::Panel, ReceiverRequest::port());
    // Several level readings show that polling is running before the network client joins in.
    QTRY_VERIFY_WITH_TIMEOUT(receiver.state().levelReadings > 2, 5000);

    QTcpSocket client;
    client.connectToHost(QHostAddress::LocalHost, server.port());
    QVERIFY(client.waitForConnected(3000));
    int sets = 0;
    QTimer flood;
    flood.setInterval(100);
    // The count alternates the frequency: odd sets ask for 7050000 and even ones for 7060000, so
    // each set differs from the one before it.
    connect(&flood, &QTimer::timeout, &client,
            [&] { client.write(QByteArray("F ") + (++sets % 2 ? "7050000" : "7060000") + "\n"); });
    connect(&client, &QTcpSocket::readyRead, &client, [&] { client.readAll(); });
    flood.start();
    // The client gives hertz and the line carries kilohertz with two decimals, so 7050000 appears
    // as 7050.00. Seeing it proves that the flood has reached the line before the operator acts.
    QTRY_VERIFY_WITH_TIMEOUT(port.linelog().count("D01f7050.00eC01") > 0, 5000);

    // Remembers how long the log is, so that the search below covers what was sent after the
    // operator's action and not earlier traffic.
    const qsizetype from = port.linelog().size();
    if (action == QLatin1String("F4")) {
      QTest::keyClick(QApplication::focusWidget(), Qt::Key_F4);
    } else if (action == QLatin1String("QRG")) {
      auto *qrg = panel.findChild<QLineEdit *>(QStringLiteral("QRG"));
      qrg->setFocus();
      QTest::keyClicks(qrg, QStringLiteral("9500,5"));
      QTest::keyClick(qrg, Qt::Key_Return);
    } else {
      QTest::mouseClick(panel.findChild<QPushButton *>(action), Qt::LeftButton);
    }
    QTRY_VERIFY_WITH_TIMEOUT(port.linelog().mid(from).contains(command.toLatin1()), 3000);
    // The client is served too, after the operator.
    const qsizetype after = port.linelog().size();
    // The shortened text matches both of the client's frequencies, 7050.00 and 7060.00, but not
    // the operator's 9500.5. The new mark makes sure that the match was sent after the operator's
    // command was seen.
    QTRY_VERIFY_WITH_TIMEOUT(port.linelog().mid(after).contains("D01f70"), 3000);
    flood.stop();
  }

  // A wheel over a closed Step or Regelung list that has no focus sends nothing and leaves
  // the list as it was.
  void wheelOverAnUnfocusedList() {
    // Each list gets its own rig, so a command queued by the first cannot hide or cause a failure
    // in the second.
    for (const char *name : {"Step", "Regelung"}) {
      PanelRig r;
      auto *list = r.w<QComboBox>(name);
      r.w<QPushButton>("ENTER")->setFocus();
      const QPointF at(list->width() / 2.0, list->height() / 2.0);
      // Two notches down and one up do not cancel out. A list that reacted would go from -1 to 0,
      // 1 and back to 0, so the check for -1 below would catch it.
      for (int delta : {-120, -120, 120}) {
        QWheelEvent wheel(at, list->mapToGlobal(at), QPoint(), QPoint(0, delta), Qt::NoButton,
                          Qt::NoModifier, Qt::NoScrollPhase, false);
        // sendEvent delivers the event before it returns, so the checks can follow without
        // waiting.
        QApplication::sendEvent(list, &wheel);
      }
      QVERIFY2(!r.link.variables().Befehl_neu, name);
      QCOMPARE(list->currentIndex(), -1);
      QCOMPARE(r.focus(), QStringLiteral("ENTER"));
    }
  }
};

// Supplies main with the application object that the widgets need. The moc output is included
// below because the class with Q_OBJECT is defined in a source file, not a header.
QTEST_MAIN(TestControls)
#include "tst_controls.moc"
