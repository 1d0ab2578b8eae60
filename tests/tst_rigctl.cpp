// The rigctld-compatible server: the protocol as a table of request -> reply and queued
// command, then over real sockets against the simulated receiver (the opening sequence
// network clients use, in the plain and the extended form), and the bad clients.
#include "CommandSet.h"
#include "EkdPort.h"
#include "Receiver.h"
#include "RigctlProtocol.h"
#include "RigctlServer.h"
#include "SimulatedPort.h"

#include <QFile>
#include <QMap>
#include <QRegularExpression>
#include <QTcpSocket>

#if defined(Q_OS_UNIX)
#include <sys/socket.h>
#endif
#include <QtTest>

namespace {
// A receiver at 980.50 kHz in A3 with 6000 Hz, reading 70 dBµV, link running.
ReceiverState runningState() {
  ReceiverState s;
  s.status = StatusReply::decode(QStringLiteral("#05.08900162\r"));
  s.meter.reading(QStringLiteral("L35"));
  s.statusReplies = 1;
  s.levelReadings = 1;
  s.portOpen = s.ctsHolding = true;
  s.colour = LinkColour::Gruen;
  return s;
}

// Lets the server (in this same thread) and the link run while a client waits.
void spin(int ms) {
  QElapsedTimer t;
  t.start();
  while (t.elapsed() < ms)
    QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents, 10);
}

// A client on a real socket: one request, the whole reply.
struct Client {
  QTcpSocket socket;
  explicit Client(quint16 port) {
    socket.connectToHost(QHostAddress::LocalHost, port);
    QElapsedTimer t;
    t.start();
    while (socket.state() != QAbstractSocket::ConnectedState && t.elapsed() < 3000)
      spin(5);
  }
  QByteArray ask(const QByteArray &request, const QByteArray &endsWith = "\n") {
    socket.write(request + '\n');
    QByteArray got;
    QElapsedTimer t;
    t.start();
    while (!got.endsWith(endsWith) && t.elapsed() < 3000) {
      spin(5);
      got += socket.readAll();
    }
    return got;
  }
};

struct Rig {
  Receiver receiver{std::make_unique<SimulatedPort>()};
  SimulatedPort &port = *static_cast<SimulatedPort *>(receiver.port());
  ReceiverLink &link = receiver.link();
  RigctlServer server{&receiver};
  Rig() {
    QVERIFY(server.listen(QHostAddress::LocalHost, 0));
    link.clickRs232();
    QTRY_VERIFY_WITH_TIMEOUT(link.state().levelReadings > 2, 5000);
  }
};
} // namespace

class TestRigctl : public QObject {
  Q_OBJECT
private Q_SLOTS:
  void protocol_data() {
    QTest::addColumn<QByteArray>("request");
    QTest::addColumn<bool>("canSet");
    QTest::addColumn<QByteArray>("reply");
    QTest::addColumn<QString>("command");
    auto row = [](const char *name, const char *req, bool canSet, const char *reply,
                  const char *command) {
      QTest::newRow(name) << QByteArray(req) << canSet << QByteArray(reply)
                          << QString::fromLatin1(command);
    };
    row("f", "f", true, "980500\n", "");
    row("get_freq long", "\\get_freq", true, "980500\n", "");
    row("+f", "+f", true, "get_freq:\nFrequency: 980500\nRPRT 0\n", "");
    row(";f", ";\\get_freq", true, "get_freq:;Frequency: 980500;RPRT 0\n", "");
    row("F", "F 6195000", true, "RPRT 0\n", "D01f6195.00eC01");
    row("F fraction", "F 7074123.5", true, "RPRT 0\n", "D01f7074.12eC01");
    row("+F", "+F 6195000", true, "set_freq: 6195000\nRPRT 0\n", "D01f6195.00eC01");
    row("F below range", "F 9000", true, "RPRT -1\n", "");
    row("F above range", "F 145000000", true, "RPRT -1\n", "");
    row("F not a number", "F abc", true, "RPRT -1\n", "");
    row("F, port closed", "F 6195000", false, "RPRT -6\n", "");
    row("m", "m", true, "AM\n6000\n", "");
    row("+m", "+\\get_mode", true, "get_mode:\nMode: AM\nPassband: 6000\nRPRT 0\n", "");
    row("M USB", "M USB 2400", true, "RPRT 0\n", "D01f980.50em4b7C01");
    row("M LSB", "M LSB 0", true, "RPRT 0\n", "D01f980.50em4b8C01");
    row("M CW 500", "M CW 500", true, "RPRT 0\n", "D01f980.50em1b2C01");
    row("M AM keeps width", "M AM -1", true, "RPRT 0\n", "D01f980.50em2b6C01");
    row("M AM 3 kHz", "M AM 3000", true, "RPRT 0\n", "D01f980.50em2b5C01");
    row("M RTTY", "M RTTY 0", true, "RPRT 0\n", "D01f980.50em7b3C01");
    row("|M", "|M USB 2400", true, "set_mode: USB 2400|RPRT 0\n", "D01f980.50em4b7C01");
    row("M FM", "M FM 15000", true, "RPRT -11\n", "");
    row("M, port closed", "M USB 2400", false, "RPRT -6\n", "");
    row("v", "v", true, "VFOA\n", "");
    row("V VFOA", "V VFOA", true, "RPRT 0\n", "");
    row("V VFOB", "V VFOB", true, "RPRT -1\n", "");
    row("t", "t", true, "0\n", "");
    row("T", "T 1", true, "RPRT -11\n", "");
    row("s", "s", true, "0\nVFOA\n", "");
    row("l STRENGTH", "l STRENGTH", true, "36\n", "");
    row("+l STRENGTH", "+l STRENGTH", true, "get_level: STRENGTH\nLevel Value: 36\nRPRT 0\n", "");
    row("l AF", "l AF", true, "RPRT -11\n", "");
    row("chk_vfo", "\\chk_vfo", true, "0\n", "");
    row("get_powerstat", "\\get_powerstat", true, "1\n", "");
    row("unknown", "\\set_ctcss_tone 885", true, "RPRT -11\n", "");
    row("garbage", "\x01\x02\xff zz", true, "RPRT -11\n", "");
    row("+garbage", "+\x01\xff", true, "??:\nRPRT -11\n", "");
    // What a receive-only set with one VFO confirms, and the VFO a client in VFO mode names.
    row("T 0", "T 0", true, "RPRT 0\n", "");
    row("set_ptt 0", "\\set_ptt 0", true, "RPRT 0\n", "");
    row("S 0 VFOA", "S 0 VFOA", true, "RPRT 0\n", "");
    row("+set_split_vfo 0", "+\\set_split_vfo 0 VFOA", true, "set_split_vfo: 0 VFOA\nRPRT 0\n", "");
    row("S 1", "S 1 VFOB", true, "RPRT -11\n", "");
    row("F VFOA", "F VFOA 7074000", true, "RPRT 0\n", "D01f7074.00eC01");
    row("f VFOA", "f VFOA", true, "980500\n", "");
    row("f VFOB", "f VFOB", true, "RPRT -1\n", "");
    row("T VFOA 0", "T VFOA 0", true, "RPRT 0\n", "");
    row("l VFOA STRENGTH", "l VFOA STRENGTH", true, "36\n", "");
    row("l RAWSTR", "l RAWSTR", true, "35\n", "");
    row("get_vfo_info", "\\get_vfo_info VFOA", true, "980500\nAM\n6000\n0\n0\n", "");
    row("+get_vfo_info", "+\\get_vfo_info VFOA", true,
        "get_vfo_info:\nFreq: 980500\nMode: AM\nWidth: 6000\nSplit: 0\nSatMode: 0\nRPRT 0\n", "");
    // With the port closed (or no CTS) the last values may be stale: nothing is read.
    row("f, port closed", "f", false, "RPRT -6\n", "");
    row("m, port closed", "m", false, "RPRT -6\n", "");
    row("l, port closed", "l STRENGTH", false, "RPRT -6\n", "");
    row("get_powerstat, port closed", "\\get_powerstat", false, "0\n", "");
  }
  void protocol() {
    QFETCH(QByteArray, request);
    QFETCH(bool, canSet);
    QFETCH(QString, command);
    const ReceiverState s = runningState();
    const auto parsed = RigctlProtocol::parse(request);
    const auto reply = RigctlProtocol::answer(parsed, {&s, canSet, std::nullopt});
    // A set is answered once the receiver took it: here, as it would be then.
    QTEST(reply.set ? RigctlProtocol::setAnswer(parsed, RigctlProtocol::Ok) : reply.text, "reply");
    // What the Receiver's request puts into the queue for this setting.
    QString queued;
    if (reply.set)
      queued = reply.set->kind == RigctlProtocol::Setting::Tune
                   ? CommandSet::tune(reply.set->khz, reply.set->mode, reply.set->bandwidth)
                   : CommandSet::frequency(CommandSet::khz(reply.set->khz));
    QCOMPARE(queued, command);
  }

  // After a set the receiver confirmed, reads give what the client set while the receiver is
  // on its 10 Hz step; elsewhere they give the receiver's own frequency.
  void readsBackTheSet_data() {
    QTest::addColumn<qint64>("setHz");
    QTest::addColumn<QByteArray>("reads");
    QTest::newRow("nothing set") << qint64(0) << QByteArray("980500\n");
    QTest::newRow("set on the step") << qint64(980503) << QByteArray("980503\n");
    QTest::newRow("set rounds to the step") << qint64(980496) << QByteArray("980496\n");
    QTest::newRow("receiver moved on") << qint64(980512) << QByteArray("980500\n");
    QTest::newRow("far away") << qint64(7074000) << QByteArray("980500\n");
  }
  void readsBackTheSet() {
    QFETCH(qint64, setHz);
    const ReceiverState s = runningState();
    const RigctlProtocol::Context c{&s, true, setHz ? std::optional<qint64>(setHz) : std::nullopt};
    QTEST(RigctlProtocol::answer(RigctlProtocol::parse("f"), c).text, "reads");
  }

  void modesBothWays_data() {
    QTest::addColumn<int>("mode");
    QTest::addColumn<int>("bandwidth");
    QTest::addColumn<QString>("token");
    QTest::addColumn<int>("passband");
    QTest::newRow("A1 400") << 1 << 2 << "CW" << 400;
    QTest::newRow("A3 6000") << 2 << 6 << "AM" << 6000;
    QTest::newRow("J3 3000+") << 4 << 7 << "USB" << 3000;
    QTest::newRow("J3 3000-") << 4 << 8 << "LSB" << 3000;
    QTest::newRow("F0 750") << 7 << 3 << "RTTY" << 750;
    QTest::newRow("F+ 400") << 8 << 2 << "RTTYR" << 400;
  }
  void modesBothWays() {
    QFETCH(int, mode);
    QFETCH(int, bandwidth);
    const auto p = RigctlProtocol::toProtocol(mode, bandwidth);
    QVERIFY(p);
    QTEST(p->token, "token");
    QTEST(int(p->passband), "passband");
    const auto back = RigctlProtocol::fromProtocol(p->token, p->passband);
    QVERIFY(back);
    QCOMPARE(back->mode, mode);
    QCOMPARE(back->bandwidth, bandwidth);
  }

  void dumpStateLayout() {
    const QList<QByteArray> lines = RigctlProtocol::dumpState().split('\n');
    QCOMPARE(lines.at(0), QByteArray("1"));
    QVERIFY(lines.at(3).startsWith("14000.000000 30000000.000000 "));
    QCOMPARE(lines.at(4), QByteArray("0 0 0 0 0 0 0"));
    QVERIFY(lines.contains("0x2 150") && lines.contains("0x1 6000")); // the 8 filter widths
    QCOMPARE(lines.at(lines.size() - 2), QByteArray("done"));
  }

  // The opening sequence a network client uses, then a set of frequency and mode that reaches
  // the simulated receiver through the panel's queue; plain and extended.
  void clientOverASocket_data() {
    QTest::addColumn<bool>("extended");
    QTest::newRow("plain") << false;
    QTest::newRow("extended") << true;
  }
  void clientOverASocket() {
    QFETCH(bool, extended);
    Rig rig;
    Client c(rig.server.port());
    const QByteArray x = extended ? "+" : "";
    QVERIFY(c.ask(x + "\\chk_vfo").contains("0\n"));
    QVERIFY(c.ask(x + "\\dump_state", extended ? "RPRT 0\n" : "done\n").contains("done"));
    for (int i = 0; i < 3; ++i) {
      QVERIFY(c.ask(x + "f", extended ? "RPRT 0\n" : "\n").contains("980500"));
      QVERIFY(c.ask(x + "m", extended ? "RPRT 0\n" : "6000\n").contains("AM"));
      QVERIFY(c.ask(x + "v", extended ? "RPRT 0\n" : "\n").contains("VFOA"));
      QVERIFY(c.ask(x + "s", extended ? "RPRT 0\n" : "VFOA\n").contains("0"));
      QVERIFY(c.ask(x + "t", extended ? "RPRT 0\n" : "\n").contains("0"));
      const QByteArray level = c.ask(x + "l STRENGTH", extended ? "RPRT 0\n" : "\n");
      QVERIFY2(!level.contains("RPRT -"), level.constData());
    }
    QVERIFY(c.ask(x + "F 6195000").contains("RPRT 0"));
    QTRY_VERIFY_WITH_TIMEOUT(rig.port.linelog().contains("D01f6195.00eC01"), 3000);
    QTRY_COMPARE_WITH_TIMEOUT(rig.link.state().frequencyKhz().value_or(0), 6195.0, 3000);
    QVERIFY(c.ask(x + "M USB 2400").contains("RPRT 0"));
    QTRY_COMPARE_WITH_TIMEOUT(rig.port.receiver().mode(), 4, 3000);
    QCOMPARE(rig.port.receiver().bandwidth(), 7);
    QTRY_VERIFY(c.ask(x + "m", extended ? "RPRT 0\n" : "3000\n").contains("USB"));
    c.socket.write("q\n");
    QTRY_COMPARE(rig.server.clientCount(), 0); // "q" ends the connection
  }

  // A set while the port is closed is refused, and nothing is queued.
  void setWithThePortClosed() {
    Receiver receiver(std::make_unique<SimulatedPort>());
    ReceiverLink &link = receiver.link();
    RigctlServer server(&receiver);
    QVERIFY(server.listen(QHostAddress::LocalHost, 0));
    Client c(server.port());
    QCOMPARE(c.ask("F 7000000"), QByteArray("RPRT -6\n"));
    QCOMPARE(c.ask("f"), QByteArray("RPRT -6\n")); // nothing decoded yet
    QVERIFY(!link.variables().Befehl_neu);
  }

  // While a timer records, a client's sets are refused with RPRT -9 (the receiver is not
  // retuned) and its reads still answer; once the timer is done, sets go through again.
  void setWhileATimerRecords() {
    Rig rig;
    Client c(rig.server.port());
    const QString before = rig.link.variables().Befehl;
    rig.receiver.submit(RequestOrigin::Timer, ReceiverRequest::hold(QStringLiteral(
                                                  "Der Empfänger nimmt für den Timer „X“ auf.")));
    QCOMPARE(c.ask("F 7000000"), QByteArray("RPRT -9\n"));
    QCOMPARE(c.ask("+\\set_mode USB 2400"), QByteArray("set_mode: USB 2400\nRPRT -9\n"));
    QCOMPARE(rig.link.variables().Befehl, before);
    QVERIFY(c.ask("f").endsWith("0\n"));
    rig.receiver.submit(RequestOrigin::Timer, ReceiverRequest::release());
    QCOMPARE(c.ask("F 7000000"), QByteArray("RPRT 0\n"));
  }

  // Everything before a "q" in the same packet is answered, a set's RPRT included; then the
  // connection closes.
  void quitAfterCommandsInOnePacket() {
    Rig rig;
    Client c(rig.server.port());
    QByteArray got = c.ask("f\nm\nq", "3100\n");
    QCOMPARE(got, QByteArray("980500\nAM\n3100\n"));
    QTRY_VERIFY(c.socket.state() == QAbstractSocket::UnconnectedState);
    Client d(rig.server.port());
    d.socket.write("F 7050000\nq\n");
    QTRY_VERIFY_WITH_TIMEOUT(d.socket.bytesAvailable() > 0 ||
                                 d.socket.state() == QAbstractSocket::UnconnectedState,
                             3000);
    QTRY_VERIFY(d.socket.state() == QAbstractSocket::UnconnectedState);
    QCOMPARE(d.socket.readAll(), QByteArray("RPRT 0\n"));
    QCOMPARE(rig.port.receiver().frequency(), std::int64_t(705000)); // carried out, then closed
  }

  // A script's client sends its commands and shuts its sending side (as `nc -q1` does): every
  // whole command is answered, a set once the receiver took it, then the connection closes.
  void halfClosedClientIsAnswered_data() {
    QTest::addColumn<QByteArray>("sent");
    QTest::addColumn<QByteArray>("answer");
    QTest::newRow("f") << QByteArray("f\n") << QByteArray("980500\n");
    QTest::newRow("f and m") << QByteArray("f\nm\n") << QByteArray("980500\nAM\n3100\n");
    QTest::newRow("F") << QByteArray("F 7000000\n") << QByteArray("RPRT 0\n");
    QTest::newRow("F, then f") << QByteArray("F 6005000\nf\n") << QByteArray("RPRT 0\n6005000\n");
    QTest::newRow("extended") << QByteArray("\\get_freq\n") << QByteArray("980500\n");
    QTest::newRow("no line end") << QByteArray("f") << QByteArray();
  }
  void halfClosedClientIsAnswered() {
#if defined(Q_OS_UNIX)
    QFETCH(QByteArray, sent);
    QFETCH(QByteArray, answer);
    Rig rig;
    Client c(rig.server.port());
    QCOMPARE(c.socket.state(), QAbstractSocket::ConnectedState);
    c.socket.write(sent);
    QVERIFY(c.socket.flush());
    QCOMPARE(::shutdown(int(c.socket.socketDescriptor()), SHUT_WR), 0);
    QByteArray got;
    QElapsedTimer t;
    t.start();
    while (c.socket.state() == QAbstractSocket::ConnectedState && t.elapsed() < 5000) {
      spin(5);
      got += c.socket.readAll();
    }
    got += c.socket.readAll();
    QCOMPARE(got, answer);
    QCOMPARE(c.socket.state(), QAbstractSocket::UnconnectedState); // closed after answering
#else
    QSKIP("the sending side is shut with the system's own call");
#endif
  }

  // Idle clients cannot hold every place: a newcomer takes the place of the one silent
  // longest, and a silent client is closed in the end.
  void idleClientsDoNotLockOut() {
    Rig rig;
    rig.server.setSilence(200, 60000);
    std::vector<std::unique_ptr<Client>> idle;
    for (int i = 0; i < RigctlServer::MaxClients + 1; ++i)
      idle.push_back(std::make_unique<Client>(rig.server.port()));
    spin(300);
    Client late(rig.server.port());
    QVERIFY(late.ask("f").contains("980500"));
    QVERIFY(rig.server.clientCount() <= RigctlServer::MaxClients);
    rig.server.setSilence(200, 300);
    Client quiet(rig.server.port());
    QTRY_VERIFY_WITH_TIMEOUT(quiet.socket.state() == QAbstractSocket::UnconnectedState, 3000);
  }

  // The tracking client's side of a recorded session, replayed: after every F it reads what it
  // set, it never reaches five errors, and the line carries one tune command per 10 Hz step.
  void trackingClientReplay() {
    QFile log(QStringLiteral(EKD_FIXTURES "/tracking-client.log"));
    QVERIFY(log.open(QIODevice::ReadOnly));
    QMap<QByteArray, QList<QByteArray>> sessions; // connection -> the client's lines
    const QRegularExpression line(QStringLiteral("^\\S+ \\+ +\\S+ (#\\d+) C>S b'(.*)\\\\n'$"));
    for (const QByteArray &raw : log.readAll().split('\n')) {
      const auto m = line.match(QString::fromLatin1(raw));
      if (m.hasMatch())
        sessions[m.captured(1).toLatin1()] << m.captured(2).toLatin1();
    }
    QVERIFY(sessions.contains("#2") && sessions.contains("#3"));
    Rig rig;
    for (const QByteArray &session : {QByteArray("#2"), QByteArray("#3")}) {
      Client c(rig.server.port());
      const qsizetype lineBefore = rig.port.linelog().size();
      int errors = 0, steps = 0;
      std::optional<qint64> lastSet;
      qint64 stepNow = RigctlProtocol::step(rig.link.state().frequencyKhz().value_or(0) * 1000);
      for (const QByteArray &request : sessions[session]) {
        if (request == "q") {
          c.socket.write("q\n");
          QTRY_VERIFY(c.socket.state() == QAbstractSocket::UnconnectedState);
          break;
        }
        const QByteArray answer = c.ask(request);
        QVERIFY2(answer.endsWith('\n'), request.constData());
        if (answer.startsWith("RPRT -")) {
          ++errors;
          continue;
        }
        const QList<QByteArray> words = request.simplified().split(' ');
        if (words.first() == "F") {
          QCOMPARE(answer, QByteArray("RPRT 0\n"));
          lastSet = words.last().toLongLong();
          if (RigctlProtocol::step(double(*lastSet)) != stepNow) {
            stepNow = RigctlProtocol::step(double(*lastSet));
            ++steps;
          }
        } else if (words.first() == "f" && lastSet) {
          QCOMPARE(answer.trimmed().toLongLong(), *lastSet); // what it set, to the hertz
        }
      }
      QVERIFY2(errors < 5, session.constData());
      const QByteArray sent = rig.port.linelog().mid(lineBefore);
      QCOMPARE(int(sent.count("D01f")), steps);
    }
  }

  // Bad clients leave the panel, the line and the other clients alone.
  void badClients_data() {
    QTest::addColumn<QString>("kind");
    for (const char *k : {"long line", "garbage", "half line then gone", "never reads",
                          "a thousand connects", "gone mid-command"})
      QTest::newRow(k) << QString::fromLatin1(k);
  }
  void badClients() {
    QFETCH(QString, kind);
    Rig rig;
    Client good(rig.server.port());
    QVERIFY(good.ask("f").contains("980500"));
    const QString befehl = rig.link.variables().Befehl;
    if (kind == QLatin1String("long line")) {
      Client bad(rig.server.port());
      bad.socket.write(QByteArray(200000, 'F'));
      QTRY_VERIFY(bad.socket.bytesAvailable() > 0);
      QVERIFY(bad.socket.readAll().startsWith("RPRT -8"));
      bad.socket.write("\n");                   // the over-long line ends here
      QVERIFY(bad.ask("f").contains("980500")); // and the next one is served
    } else if (kind == QLatin1String("garbage")) {
      Client bad(rig.server.port());
      QByteArray junk;
      for (int i = 0; i < 4096; ++i)
        junk += char((i * 37 + 11) & 0xff);
      junk.replace('\n', 'x');
      QVERIFY(bad.ask(junk).startsWith("RPRT -11"));
    } else if (kind == QLatin1String("half line then gone")) {
      auto *bad = new Client(rig.server.port());
      bad->socket.write("F 70000");
      spin(100);
      delete bad;
    } else if (kind == QLatin1String("never reads")) {
      Client bad(rig.server.port());
      QByteArray many;
      for (int i = 0; i < 20000; ++i)
        many += "\\dump_state\n";
      bad.socket.write(many);
      QTRY_VERIFY_WITH_TIMEOUT(rig.server.clientCount() == 1, 20000); // dropped, not buffered
    } else if (kind == QLatin1String("a thousand connects")) {
      for (int i = 0; i < 1000; ++i) {
        QTcpSocket s;
        s.connectToHost(QHostAddress::LocalHost, rig.server.port());
        s.waitForConnected(1000); // the kernel completes it; the server accepts it later
        s.abort();
        if (i % 50 == 0)
          spin(1);
      }
    } else if (kind == QLatin1String("gone mid-command")) {
      auto *bad = new Client(rig.server.port());
      bad->socket.write("\\dump_state\n\\dump_state\n");
      bad->socket.flush();
      bad->socket.abort();
      delete bad;
    }
    QTRY_COMPARE_WITH_TIMEOUT(rig.server.clientCount(), 1, 5000);
    QVERIFY(good.ask("f").contains("980500"));
    QCOMPARE(rig.link.variables().Befehl, befehl); // nothing of theirs reached the queue
    const int before = int(rig.link.state().levelReadings);
    QTRY_VERIFY(int(rig.link.state().levelReadings) > before + 5); // still polling
  }
};

QTEST_GUILESS_MAIN(TestRigctl)
#include "tst_rigctl.moc"
