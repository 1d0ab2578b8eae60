// The servers as features, without a window: where they listen read from text, switched from
// the command line, the settings and a menu, remembered only once they listen, and their status
// saying what is wrong.
#include "ListenAddress.h"
#include "Receiver.h"
#include "RecordingFeature.h"
#include "RigctlFeature.h"
#include "SimulatedPort.h"
#include "SoundStream.h"
#include "WebFeature.h"

#include <QSignalSpy>
#include <QTcpServer>
#include <QTemporaryDir>
#include <QtTest>

namespace {
// A port free on every address at the moment of asking.
quint16 freePort() {
  QTcpServer probe;
  return probe.listen(QHostAddress::AnyIPv4, 0) ? probe.serverPort() : 0;
}
} // namespace

class TestFeatures : public QObject {
  Q_OBJECT
private Q_SLOTS:
  void listenAddress_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("read"); // empty: refused
    QTest::newRow("port alone: loopback") << "4532"
                                          << "127.0.0.1:4532";
    QTest::newRow("IPv4") << " 0.0.0.0:8500 "
                          << "0.0.0.0:8500";
    QTest::newRow("IPv6 in brackets") << "[::1]:4532"
                                      << "[::1]:4532";
    QTest::newRow("IPv6 bare") << "::1:4532"
                               << "[::1]:4532";
    QTest::newRow("port 0") << "0"
                            << "";
    QTest::newRow("port too big") << "127.0.0.1:65536"
                                  << "";
    QTest::newRow("a name, not an address") << "localhost:4532"
                                            << "";
    QTest::newRow("no port") << "127.0.0.1:"
                             << "";
    QTest::newRow("empty") << ""
                           << "";
    QTest::newRow("words") << "off"
                           << "";
  }
  void listenAddress() {
    QFETCH(QString, text);
    QFETCH(QString, read);
    const auto at = ListenAddress::parse(text);
    QCOMPARE(at ? at->text() : QString(), read);
    if (at) // what it writes, it reads back
      QCOMPARE(ListenAddress::parse(at->text())->text(), read);
  }

  // Beyond loopback only when confirmed; remembered only while it listens, "off" when switched
  // off, the confirmation kept with the address.
  void rigctlRemembersWhatListens() {
    Receiver receiver(std::make_unique<SimulatedPort>());
    const QString beyond = QStringLiteral("0.0.0.0:%1").arg(freePort());
    RigctlFeature rigctl(&receiver, {beyond, false});
    QSignalSpy stored(&rigctl, &ServerFeature::settingsChanged);
    rigctl.start(rigctl.settings());
    QVERIFY(!rigctl.status().listening);
    QVERIFY2(rigctl.status().problem.contains(QLatin1String("--rigctld-network")),
             qPrintable(rigctl.status().problem));
    QCOMPARE(stored.count(), 0);

    QStringList asked;
    rigctl.confirmNetwork = [&asked](const QString &where) {
      asked << where;
      return asked.size() > 1; // no the first time, yes the second
    };
    QCOMPARE(rigctl.request(true), QString());
    QVERIFY(!rigctl.status().listening);
    QCOMPARE(stored.count(), 0);
    QCOMPARE(rigctl.request(true), QString());
    QCOMPARE(asked, QStringList({beyond, beyond}));
    QVERIFY(rigctl.status().listening);
    QCOMPARE(rigctl.settings().listen, beyond);
    QVERIFY(rigctl.settings().network);
    QVERIFY(rigctl.status().problem.contains(QLatin1String("Achtung")));
    // The program's end stops it and forgets nothing: the next start serves it again.
    rigctl.stop();
    QVERIFY(!rigctl.status().listening);
    QCOMPARE(rigctl.settings().listen, beyond);
    rigctl.start(rigctl.settings());
    QVERIFY(rigctl.status().listening);
    QCOMPARE(rigctl.request(false), QString());
    QCOMPARE(rigctl.settings().listen, QStringLiteral("off"));
    QVERIFY(rigctl.settings().network);
    QVERIFY(rigctl.status().problem.isEmpty());

    // Taken: the menu is told why at once, and the setting stays as it was.
    QTcpServer taken;
    QVERIFY(taken.listen(QHostAddress::LocalHost, 0));
    RigctlFeature second(&receiver, {QStringLiteral("off"), false});
    second.start({QStringLiteral("127.0.0.1:%1").arg(taken.serverPort()), false});
    QVERIFY(!second.status().listening);
    QCOMPARE(second.settings().listen, QStringLiteral("off"));
    QVERIFY(second.request(true).contains(QLatin1String("Gebrauch")));
  }

  // Started with other TLS and host names, the page keeps them at once, and "off" too; an
  // address only once it is served: beyond loopback the page needs a password, and the menu
  // hears why. Stopped, it forgets nothing.
  void webStartsWithWhatItIsGiven() {
    Receiver receiver(std::make_unique<SimulatedPort>());
    WebSettings kept;
    kept.listen = QStringLiteral("off");
    kept.certificate = QStringLiteral("/etc/old.crt");
    kept.key = QStringLiteral("/etc/old.key");
    kept.hosts = QStringLiteral("shack.lan");
    WebFeature web({&receiver, nullptr, nullptr, nullptr}, kept);
    WebSettings given = kept;
    given.certificate.clear();
    given.key.clear();
    given.hosts = QStringLiteral("radio.lan,radio");
    web.start(given);
    QVERIFY(!web.status().listening);
    QCOMPARE(web.settings().certificate, QString());
    QCOMPARE(web.settings().key, QString());
    QCOMPARE(web.settings().hosts, QStringLiteral("radio.lan,radio"));
    QCOMPARE(web.settings().listen, QStringLiteral("off"));

    const QString beyond = QStringLiteral("0.0.0.0:%1").arg(freePort());
    given.listen = beyond;
    given.hosts.clear();
    web.start(given);
    QCOMPARE(web.settings().hosts, QString());
    QVERIFY(!web.status().listening);
    QCOMPARE(web.settings().listen, QStringLiteral("off")); // not served: not remembered
    QVERIFY(web.request(true).contains(QLatin1String("web-password")));

    const QString here = QStringLiteral("127.0.0.1:%1").arg(freePort());
    given.listen = here;
    web.start(given);
    QVERIFY(web.status().listening);
    QCOMPARE(web.settings().listen, here);
    QCOMPARE(web.status().where, QStringLiteral("http://%1/").arg(here));
    QSignalSpy stored(&web, &ServerFeature::settingsChanged);
    web.stop();
    QVERIFY(!web.status().listening);
    QCOMPARE(web.settings().listen, here);
    QCOMPARE(stored.count(), 0);
  }

  // Its port held by another program: the page says by whom, offers a free port near it, and
  // moved there it serves and remembers that one.
  void webOffersAnotherPortWhenItsOwnIsTaken() {
    Receiver receiver(std::make_unique<SimulatedPort>());
    QTcpServer holder;
    QVERIFY(holder.listen(QHostAddress::LocalHost, 0));
    WebSettings asked;
    asked.listen = QStringLiteral("127.0.0.1:%1").arg(holder.serverPort());
    WebFeature web({&receiver, nullptr, nullptr, nullptr}, {});
    web.start(asked);
    const ServerFeature::Status s = web.status();
    QVERIFY(!s.listening);
    QVERIFY2(s.problem.contains(QStringLiteral("Den Port %1 hält schon").arg(holder.serverPort())),
             qPrintable(s.problem));
    QVERIFY2(s.instead.startsWith(QStringLiteral("127.0.0.1:")), qPrintable(s.instead));
    QVERIFY(s.instead != asked.listen);
    QCOMPARE(web.moveTo(s.instead), QString());
    QVERIFY(web.status().listening);
    QCOMPARE(web.settings().listen, s.instead);
    QCOMPARE(web.status().instead, QString());
  }

  // Record now: the capture runs while it records, the file is named for what is received and
  // has its length; the same second again does not write into it; a folder that cannot be
  // made is said, and nothing records.
  void recordNow() {
    QTemporaryDir dir;
    SoundStream stream;
    RecordingFeature rec(&stream, nullptr, {dir.filePath(QStringLiteral("rec")), 48000});
    const QDateTime at(QDate(2026, 12, 13), QTime(21, 0), Qt::UTC);
    rec.describe = [at] {
      RecordingTags t;
      t.startUtc = at;
      t.khz = 6005;
      t.mode = QStringLiteral("A3");
      t.station = QStringLiteral("Radio Nacht");
      return t;
    };
    QVERIFY(rec.record());
    QVERIFY(stream.wanted());
    std::vector<qint16> second(48000, 1000);
    for (int i = 0; i < 3; ++i)
      stream.feed(second.data(), qsizetype(second.size()), 0);
    QCOMPARE(rec.recordingStatus().seconds, 3);
    QVERIFY(rec.status().listening);

    // The same second again: never the same file, a name of its own.
    RecordingFeature other(&stream, nullptr, {dir.filePath(QStringLiteral("rec")), 48000});
    other.describe = rec.describe;
    QVERIFY(other.record());
    other.stop();
    QCOMPARE(other.status().where,
             dir.filePath(QStringLiteral("rec/20261213T210000Z_6005kHz_A3_Radio-Nacht-2.opus")));

    rec.stop();
    QVERIFY(!stream.wanted());
    const QString file =
        dir.filePath(QStringLiteral("rec/20261213T210000Z_6005kHz_A3_Radio-Nacht.opus"));
    QVERIFY(QFileInfo(file).size() > 1000);
    QCOMPARE(rec.status().where, file);

    // FLAC chosen on the command line: remembered, and the next file is one.
    RecordingFeature lossless(&stream, nullptr, {dir.filePath(QStringLiteral("flac")), 48000});
    QSignalSpy kept(&lossless, &ServerFeature::settingsChanged);
    RecordingSettings flac = lossless.settings();
    flac.format = RecordingFile::Format::Flac;
    lossless.start(flac);
    QCOMPARE(kept.count(), 1);
    QCOMPARE(lossless.settings().format, RecordingFile::Format::Flac);
    lossless.describe = rec.describe;
    QVERIFY(lossless.record());
    stream.feed(second.data(), qsizetype(second.size()), 0);
    lossless.stop();
    QVERIFY(lossless.status().where.endsWith(QLatin1String("_Radio-Nacht.flac")));
    QVERIFY(QFileInfo(lossless.status().where).size() >
            42); // more than its head: a constant compresses well

    QFile blocker(dir.filePath(QStringLiteral("afile")));
    QVERIFY(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    RecordingFeature blocked(&stream, nullptr, {dir.filePath(QStringLiteral("afile/rec")), 48000});
    QVERIFY(!blocked.record());
    QVERIFY(!blocked.status().problem.isEmpty());
    QVERIFY(!stream.wanted());
  }
};

QTEST_GUILESS_MAIN(TestFeatures)
#include "tst_features.moc"
