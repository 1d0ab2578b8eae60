// The program's command line, run as a user would: without a display for everything that
// needs none, failures as one line and a non-zero exit, the port that opened remembered.
#include "Language.h"
#include "Settings.h"
#include "StartSettings.h"

#include "StationFile.h"
#include "TimerTable.h"
#include <QFile>
#include <QFileInfo>
#include <QLockFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTemporaryDir>

#include <QtTest>

#include <optional>

#ifdef Q_OS_UNIX
#include <sys/stat.h>
#endif

namespace {
// code keeps -1 when the program crashed or had to be killed, so neither can pass for one of the
// exit codes 0, 1 or 2 the tests expect.
struct Run {
  int code = -1;
  QString out, err;
};

// The settings file under a XDG_CONFIG_HOME given (on Windows an .ini file, as Qt names it there).
QString settingsFile(const QString &configHome) {
#ifdef Q_OS_WIN
  return configHome + QStringLiteral("/ekd500/ekd500.ini");
#else
  return configHome + QStringLiteral("/ekd500/ekd500.conf");
#endif
}

Run ekd500(const QStringList &args, QProcessEnvironment env,
           const std::optional<QByteArray> &input = std::nullopt,
           const QString &folder = QString()) {
  // The program speaks German unless told otherwise, whatever the machine's locale.
  if (!env.contains(QStringLiteral("LC_ALL")))
    env.insert(QStringLiteral("LC_ALL"), QStringLiteral("C.UTF-8"));
  QProcess p;
  p.setProcessEnvironment(env);
  if (!folder.isEmpty())
    p.setWorkingDirectory(folder);
  p.start(QStringLiteral(EKD500_PROGRAM), args);
  if (input) {
    p.waitForStarted();
    p.write(*input);
    p.closeWriteChannel();
  }
  Run r;
  if (!p.waitForFinished(30000)) {
    p.kill();
    p.waitForFinished();
    r.err = QStringLiteral("timed out");
    return r;
  }
  r.code = p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
  r.out = QString::fromUtf8(p.readAllStandardOutput());
  r.err = QString::fromUtf8(p.readAllStandardError());
  // A Windows console program ends its lines with CR LF.
  r.out.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
  r.err.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
  return r;
}

// As over SSH or in a package build: no display of any kind.
QProcessEnvironment noDisplay() {
  // QT_QPA_PLATFORM has to go as well as the two display variables: a value such as offscreen
  // would let the panel start without any display.
  QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
  for (const char *v : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"})
    env.remove(QLatin1String(v));
  return env;
}
} // namespace

class TestCli : public QObject {
  Q_OBJECT
private Q_SLOTS:
  // Rows with code 0 ask for something that needs no display, rows with code 2 hold a command line
  // the program has to refuse. Without --language the texts are German, since ekd500() supplies
  // C.UTF-8 as LC_ALL where none is set; that is why refused values are expected in German
  // quotation marks.
  void withoutADisplay_data() {
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<int>("code");
    QTest::addColumn<QString>("says"); // in stdout for 0, in stderr otherwise
    QTest::newRow("--help") << QStringList{"--help"} << 0 << "--list-ports";
    QTest::newRow("-h") << QStringList{"-h"} << 0 << "--quiet-time";
    QTest::newRow("--version") << QStringList{"--version"} << 0 << "ekd500 " EKD_VERSION;
    // What ports a machine has is not known here, so says is empty; contains() accepts that in
    // whatever text and the row checks the exit code alone. --list-audio-inputs below works the
    // same way.
    QTest::newRow("--list-ports") << QStringList{"--list-ports"} << 0 << "";
    QTest::newRow("unknown option") << QStringList{"--bogus"} << 2 << "bogus";
    QTest::newRow("unknown command") << QStringList{"frobnicate"} << 2 << "frobnicate";
    QTest::newRow("bad quiet time") << QStringList{"--quiet-time", "soon"} << 2 << "soon";
    QTest::newRow("bad delivery") << QStringList{"--simulate", "--sim-delivery", "fast"} << 2
                                  << "fast";
    QTest::newRow("unknown language") << QStringList{"--language", "fr"} << 2 << "--language";
    QTest::newRow("bad web address") << QStringList{"--web", "here"} << 2 << "„here“";
    QTest::newRow("certificate without key")
        << QStringList{"--web", "8500", "--web-cert", "a.crt"} << 2 << "--web-key";
    QTest::newRow("web-password for whom") << QStringList{"web-password", "admin"} << 2 << "listen";
    QTest::newRow("--list-audio-inputs") << QStringList{"--list-audio-inputs"} << 0 << "";
    QTest::newRow("sound options in the help") << QStringList{"--help"} << 0 << "--audio-input";
    QTest::newRow("recordings in the help") << QStringList{"--help"} << 0 << "--recordings";
    QTest::newRow("bad bit rate") << QStringList{"--audio-bitrate", "500"} << 2 << "„500“";
    QTest::newRow("no input named")
        << QStringList{"--audio-input", ""} << 2 << "--list-audio-inputs";
    QTest::newRow("no folder named") << QStringList{"--recordings", ""} << 2 << "--recordings";
    QTest::newRow("bad recording format")
        << QStringList{"--recording-format", "mp3"} << 2 << "--recording-format";
    QTest::newRow("recording format in the help")
        << QStringList{"--help"} << 0 << "--recording-format";
    QTest::newRow("timers take nothing") << QStringList{"timers", "all"} << 2 << "timers";
    // One language a line, the same as the panel's.
    QTest::newRow("help, German") << QStringList{"--language", "de", "--help"} << 0
                                  << "Diese Hilfe zeigen und beenden.";
    QTest::newRow("help, English")
        << QStringList{"--language", "en", "--help"} << 0 << "Show this help and exit.";
    QTest::newRow("error, German")
        << QStringList{"--language", "de", "--quiet-time", "x"} << 2
        << "ekd500: --quiet-time nimmt Millisekunden von 0 bis 10000, nicht „x“\n(ekd500 --help "
           "nennt die Optionen)";
    QTest::newRow("error, English")
        << QStringList{"--language", "en", "--quiet-time", "x"} << 2
        << "ekd500: --quiet-time takes milliseconds from 0 to 10000, not \"x\"\n(ekd500 --help "
           "lists the options)";
  }
  void withoutADisplay() {
    QFETCH(QStringList, args);
    QFETCH(int, code);
    QFETCH(QString, says);
    QTemporaryDir config; // --language is remembered: not in the user's own settings
    QProcessEnvironment env = noDisplay();
    env.insert(QStringLiteral("XDG_CONFIG_HOME"), config.path());
    const Run r = ekd500(args, env);
    QCOMPARE(r.code, code);
    QVERIFY2((code == 0 ? r.out : r.err).contains(says), qPrintable(r.out + r.err));
    // Counts the program's own prefix, colon and all: the hint at ekd500 --help in the same
    // message has no colon after the name and so does not count.
    if (code != 0)
      QCOMPARE(r.err.count(QLatin1String("ekd500: ")), 1); // one line that says why
  }

  // With no sound server the list says so in the user's words, and Qt's own line about it
  // is not printed beside it.
  void audioInputsWithoutAServer() {
    QTemporaryDir config, runtime;
    QProcessEnvironment env = noDisplay();
    env.insert(QStringLiteral("XDG_CONFIG_HOME"), config.path());
    env.insert(QStringLiteral("XDG_RUNTIME_DIR"), runtime.path());
    env.insert(QStringLiteral("PULSE_SERVER"), QStringLiteral("unix:") + runtime.filePath("none"));
    const Run r = ekd500({QStringLiteral("--list-audio-inputs")}, env);
    QCOMPARE(r.code, 0);
    QVERIFY2(r.out.contains(QStringLiteral("keine Toneingänge gefunden")), qPrintable(r.out));
    QVERIFY2(!r.err.contains(QStringLiteral("pa_context")), qPrintable(r.err));
  }

  // The web page's passwords come from standard input and are kept only as salted hashes, in
  // a settings file only its owner may read; a short one changes nothing, an empty one removes.
  void webPassword() {
    QTemporaryDir config;
    QProcessEnvironment env = noDisplay();
    env.insert(QStringLiteral("XDG_CONFIG_HOME"), config.path());
    const QString file = settingsFile(config.path());
    const auto settings = [&file] {
      QFile f(file);
      return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
    };
    Run r = ekd500({QStringLiteral("web-password")}, env, QByteArray("short\n"));
    QCOMPARE(r.code, 1);
    QVERIFY2(r.err.contains(QLatin1String("zu kurz")), qPrintable(r.err));
    QVERIFY(!settings().contains(QLatin1String("password")));

    r = ekd500({QStringLiteral("web-password")}, env, QByteArray("operate secret\n"));
    QCOMPARE(r.code, 0);
    r = ekd500({QStringLiteral("web-password"), QStringLiteral("listen")}, env,
               QByteArray("listen secret"));
    QCOMPARE(r.code, 0);
    QVERIFY2(r.out.contains(QStringLiteral("Zuhören")), qPrintable(r.out));
    const QString kept = settings();
    QVERIFY2(!kept.contains(QLatin1String("secret")), qPrintable(kept));
    QCOMPARE(kept.count(QLatin1String("pbkdf2-sha256$")), 2);
#ifndef Q_OS_WIN // there the profile's permissions keep it, not mode bits
    QCOMPARE(QFile::permissions(file) & (QFileDevice::ReadGroup | QFileDevice::ReadOther),
             QFileDevice::Permissions());
#endif

    r = ekd500({QStringLiteral("web-password")}, env, QByteArray("\n"));
    QCOMPARE(r.code, 0);
    QCOMPARE(settings().count(QLatin1String("pbkdf2-sha256$")), 1);
    r = ekd500({QStringLiteral("web-password")}, env, QByteArray());
    QCOMPARE(r.code, 1); // nothing to read at all
  }

  // A command that fails says why in one line of the user's language, ends with 1 (2 for a
  // wrong command line), and leaves no station list behind that it made for itself.
  void commandsFailCleanly_data() {
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<QString>("lang");     // LANG; the program's own choice otherwise
    QTest::addColumn<QByteArray>("input"); // standard input
    QTest::addColumn<int>("code");
    QTest::addColumn<QString>("says");    // in stderr
    QTest::addColumn<QString>("notSaid"); // nowhere in stderr; empty: no check
    const QString access = QStringLiteral(EKD_FIXTURES "/jet4-stationtable.mdb");
    const QString noTable = QStringLiteral(EKD_FIXTURES "/jet3-nwind.mdb");
    QTest::newRow("Access file, English") << QStringList{"import", access} << "en_GB.UTF-8"
                                          << QByteArray() << 1 << "This Access file cannot be read"
                                          << "nichts";
    QTest::newRow("Access file without a station table, English")
        << QStringList{"import", noTable} << "en_GB.UTF-8" << QByteArray() << 1
        << "holds no station table"
        << "übernommen";
    QTest::newRow("gqrx file above 30 MHz, English")
        << QStringList{"import", "bookmarks.csv"} << "en_GB.UTF-8" << QByteArray() << 1
        << "(2 outside the receiver's range of 14 kHz to 30 MHz)"
        << "()";
    QTest::newRow("gqrx file above 30 MHz, German")
        << QStringList{"import", "bookmarks.csv"} << "de_DE.UTF-8" << QByteArray() << 1
        << "(2 außerhalb des Empfangsbereichs von 14 kHz bis 30 MHz)"
        << "";
    QTest::newRow("a list without entries") << QStringList{"import", "empty.csv"} << QString()
                                            << QByteArray() << 1 << "enthält keinen Eintrag"
                                            << "";
    QTest::newRow("schedule, file missing") << QStringList{"schedule", "sked-b26.csv"} << QString()
                                            << QByteArray() << 1 << "sked-b26.csv"
                                            << "";
    QTest::newRow("export without a list")
        << QStringList{"export", "no/such/folder/out.csv"} << QString() << QByteArray() << 1
        << "keine Stationsliste"
        << "";
    QTest::newRow("empty port") << QStringList{"--port", ""} << QString() << QByteArray() << 2
                                << "--port braucht"
                                << "";
    QTest::newRow("two different passwords piped")
        << QStringList{"web-password"} << QString() << QByteArray("first secret\nother secret\n")
        << 1 << "verschieden"
        << "";
#ifndef Q_OS_WIN // Windows always has one
    QTest::newRow("no display") << QStringList{"--simulate"} << QString() << QByteArray() << 1
                                << "Keine Anzeige gefunden"
                                << "qt.qpa";
#endif
  }
  void commandsFailCleanly() {
    QFETCH(QStringList, args);
    QFETCH(QString, lang);
    QFETCH(QByteArray, input);
    QFETCH(int, code);
    QFETCH(QString, says);
    QFETCH(QString, notSaid);
    QTemporaryDir config, work;
    const auto write = [&work](const char *name, const QByteArray &bytes) {
      QFile f(work.filePath(QLatin1String(name)));
      QVERIFY(f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size());
    };
    write("bookmarks.csv", "# Tag name          ;  color\nUntagged            ; #c0c0c0\n\n"
                           "# Frequency ;  Name ; Modulation ;  Bandwidth; Tags\n"
                           " 145500000 ; Calling ; FM ; 10000; Untagged\n"
                           " 433500000 ; Calling 70 ; FM ; 10000; Untagged\n");
    write("empty.csv", "Station;QRG;M;B\n");
    QProcessEnvironment env = noDisplay();
    env.insert(QStringLiteral("XDG_CONFIG_HOME"), config.path());
    if (!lang.isEmpty()) {
      env.insert(QStringLiteral("LC_ALL"), QString());
      env.remove(QStringLiteral("LC_MESSAGES"));
      env.insert(QStringLiteral("LANG"), lang);
    }
    const Run r = ekd500(args, env, input, work.path());
    QCOMPARE(r.code, code);
    QVERIFY2(r.err.contains(says), qPrintable(r.err));
    QVERIFY2(notSaid.isEmpty() || !r.err.contains(notSaid), qPrintable(r.err));
    QCOMPARE(r.err.count(QLatin1String("ekd500: ")), 1);
    QVERIFY(!QFile::exists(work.filePath(QStringLiteral("ekd500.mdb"))));
  }

  // A command while a panel holds the list: said once, in the command line's words.
  void commandWhileThePanelRuns() {
    QTemporaryDir config, work;
    QProcessEnvironment env = noDisplay();
    env.insert(QStringLiteral("XDG_CONFIG_HOME"), config.path());
    QFile sked(work.filePath(QStringLiteral("sked-b26.csv")));
    QVERIFY(sked.open(QIODevice::WriteOnly));
    sked.write("kHz;Time(UTC);Days;ITU;Station;Lng;Target;Remarks;P;Start;Stop\n"
               "6070;0000-2400;;CAN;CFRX;E;NAm;;;;\n");
    sked.close();
    // One station is enough for schedule to succeed: the first run proves that file and command
    // are good, and so the failure of the second comes from the lock.
    QCOMPARE(ekd500({QStringLiteral("schedule"), sked.fileName()}, env, {}, work.path()).code, 0);
    // Stands in for the panel: the lock file lies beside the list, and this process keeps it until
    // the slot returns.
    QLockFile panel(work.filePath(QStringLiteral("ekd500.mdb.lock")));
    QVERIFY(panel.tryLock());
    const Run r = ekd500({QStringLiteral("schedule"), sked.fileName()}, env, {}, work.path());
    QCOMPARE(r.code, 1);
    QCOMPARE(r.err.count(QLatin1Char('\n')), 1);
    QVERIFY2(r.err.contains(QLatin1String("in einem laufenden ekd500 offen")), qPrintable(r.err));
  }

  // "timers" lists the list's timers with their next run and the overlaps, also while a panel
  // has the list open; without a list it says there are none and makes none.
  void timersListed() {
    QTemporaryDir config, work;
    QProcessEnvironment env = noDisplay();
    env.insert(QStringLiteral("XDG_CONFIG_HOME"), config.path());
    // No list exists yet in the fresh work folder. The command has to treat that as an empty
    // answer with exit code 0, and looking must not create the file.
    Run r = ekd500({QStringLiteral("timers")}, env, {}, work.path());
    QCOMPARE(r.code, 0);
    QVERIFY(r.out.contains(QLatin1String("keine Timer")));
    QVERIFY(!QFileInfo::exists(work.filePath(QStringLiteral("ekd500.mdb"))));
    {
      // The inner block ends the life of both objects before the lock is taken and the program
      // reads the list. table is declared after file, so it goes first and its pointer stays
      // valid.
      StationFile file;
      file.open(work.filePath(QStringLiteral("ekd500.mdb")));
      TimerTable table(&file);
      // Starts of 1260 and 1290 minutes with 60 minutes each give 21:00–22:00 and 21:30–22:30,
      // which overlap from 21:30 to 22:00 on each day.
      for (const auto &[name, start] :
           {std::pair{"Radio Nacht", 1260}, std::pair{"Andere", 1290}}) {
        RecordingTimer t;
        t.name = QLatin1String(name);
        t.khz = 6005;
        t.startMin = start;
        t.stopMin = start + 60;
        t.days = RecordingTimer::Daily;
        QVERIFY(table.add(t));
      }
    }
    // Unlike schedule above, timers only lists, so a held lock must not stop it.
    QLockFile panel(work.filePath(QStringLiteral("ekd500.mdb.lock")));
    QVERIFY(panel.tryLock());
    r = ekd500({QStringLiteral("timers")}, env, {}, work.path());
    QCOMPARE(r.code, 0);
    // Mode and bandwidth were not set above, so A3 and 6000 Hz are the defaults of RecordingTimer;
    // the fields are separated by tabs.
    QVERIFY2(r.out.contains(
                 QStringLiteral("Radio Nacht\t6005 kHz A3 6000 Hz, 21:00–22:00 UTC\ttäglich")),
             qPrintable(r.out));
    QVERIFY2(r.out.contains(QStringLiteral("Überschneidung: „Radio Nacht“ und „Andere“")),
             qPrintable(r.out));
  }

  // Without a display, as a service: the port opened at the start, the page and rigctld served,
  // the station file held; SIGTERM ends it cleanly (exit 0, the list's lock let go, nothing
  // left running). Another argument after "serve" is refused.
  // The service cannot serve what it was asked to (the port held by another program): it says
  // so and ends with an error instead of running on, serving nothing.
  void serviceEndsWhenItsPortIsTaken_data() {
    QTest::addColumn<QString>("option");
    QTest::newRow("web") << "--web";
    QTest::newRow("rigctld") << "--rigctld";
  }
  void serviceEndsWhenItsPortIsTaken() {
    QFETCH(QString, option);
    QTemporaryDir config, work;
    QProcessEnvironment env = noDisplay();
    env.insert(QStringLiteral("XDG_CONFIG_HOME"), config.path());
    QTcpServer holder;
    QVERIFY(holder.listen(QHostAddress::LocalHost, 0));
    const Run r = ekd500({QStringLiteral("serve"), QStringLiteral("--simulate"), option,
                          QStringLiteral("127.0.0.1:%1").arg(holder.serverPort())},
                         env, std::nullopt, work.path());
    QCOMPARE(r.code, 1);
    QVERIFY2(r.err.contains(QStringLiteral("Der Dienst endet")) &&
                 r.err.contains(QString::number(holder.serverPort())),
             qPrintable(r.err));
#ifdef Q_OS_LINUX
    // Who holds it (this test), and a free port near it.
    QVERIFY2(
        r.err.contains(
            QStringLiteral("hält schon tst_cli (PID %1)").arg(QCoreApplication::applicationPid())),
        qPrintable(r.err));
#endif
    QVERIFY2(r.err.contains(QStringLiteral("Frei ist etwa ")), qPrintable(r.err));
  }

#ifdef Q_OS_UNIX
  // The panel asks at its start whether to carry an old Access list over; SIGTERM then (a
  // logout, `timeout`) ends it as the question's close box would, not after it is answered.
  void signalEndsThePanelWhileItAsks() {
    QTemporaryDir config, work;
    QVERIFY(QFile::copy(QStringLiteral(EKD_FIXTURES "/jet4-stationtable.mdb"),
                        work.filePath(QStringLiteral("ekd500.mdb"))));
    QProcessEnvironment env = noDisplay();
    env.insert(QStringLiteral("XDG_CONFIG_HOME"), config.path());
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    env.insert(QStringLiteral("LC_ALL"), QStringLiteral("C.UTF-8"));
    QProcess p;
    p.setProcessEnvironment(env);
    p.setWorkingDirectory(work.path());
    p.start(QStringLiteral(EKD500_PROGRAM), {QStringLiteral("--simulate")});
    QVERIFY(p.waitForStarted());
    // Until the list has been found to be the old program's: the question comes next.
    QByteArray err;
    QElapsedTimer t;
    t.start();
    while (!err.contains("Access") && t.elapsed() < 30000 && p.state() == QProcess::Running) {
      p.waitForReadyRead(100);
      err += p.readAllStandardError();
    }
    QVERIFY2(err.contains("Access"), err.constData());
    QTest::qWait(500);
    QCOMPARE(p.state(), QProcess::Running); // waiting for the answer
    t.restart();
    p.terminate();
    const bool ended = p.waitForFinished(3000);
    if (!ended)
      p.kill();
    QVERIFY2(ended, "still running 3 s after SIGTERM");
    QCOMPARE(p.exitStatus(), QProcess::NormalExit);
    QCOMPARE(p.exitCode(), 0);
    QVERIFY(!QFile::exists(work.filePath(QStringLiteral("ekd500.mdb.lock"))));
  }
#endif

  void serviceMode() {
    QTemporaryDir config, work;
    QProcessEnvironment env = noDisplay();
    env.insert(QStringLiteral("XDG_CONFIG_HOME"), config.path());
    env.insert(QStringLiteral("LC_ALL"), QStringLiteral("C.UTF-8"));
    QTcpServer probe;
    QVERIFY(probe.listen(QHostAddress::LocalHost, 0));
    const quint16 web = probe.serverPort();
    QTcpServer probe2;
    QVERIFY(probe2.listen(QHostAddress::LocalHost, 0));
    const quint16 rigctld = probe2.serverPort();
    probe.close();
    probe2.close();
    QProcess p;
    p.setProcessEnvironment(env);
    p.setWorkingDirectory(work.path());
    p.start(QStringLiteral(EKD500_PROGRAM),
            {QStringLiteral("serve"), QStringLiteral("--simulate"), QStringLiteral("--web"),
             QStringLiteral("127.0.0.1:%1").arg(web), QStringLiteral("--rigctld"),
             QStringLiteral("127.0.0.1:%1").arg(rigctld)});
    QVERIFY(p.waitForStarted());
    // Asked until it answers: the page, and the receiver's frequency over rigctld.
    const auto ask = [](quint16 port, const QByteArray &what) {
      QTcpSocket s;
      s.connectToHost(QHostAddress::LocalHost, port);
      if (!s.waitForConnected(500))
        return QByteArray();
      s.write(what);
      QByteArray got;
      while (s.waitForReadyRead(1000))
        got += s.readAll();
      return got;
    };
    QByteArray page;
    for (int i = 0; i < 100 && !page.startsWith("HTTP/1.1 200"); ++i) {
      QTest::qWait(100);
      page = ask(web, "GET / HTTP/1.1\r\nHost: 127.0.0.1\r\n\r\n");
    }
    QVERIFY2(page.startsWith("HTTP/1.1 200"), page.left(200).constData());
    QByteArray frequency;
    for (int i = 0; i < 50 && frequency.trimmed().toLongLong() <= 0; ++i) { // RPRT before a reply
      frequency = ask(rigctld, "f\n");
      QTest::qWait(100);
    }
    QVERIFY2(frequency.trimmed().toLongLong() > 0, frequency.constData()); // the port opened
    QVERIFY(QFile::exists(work.filePath(QStringLiteral("ekd500.mdb.lock"))));
#ifdef Q_OS_WIN
    // Windows has no SIGTERM to send another process: the console's Ctrl+C ends it there.
    p.kill();
    QVERIFY(p.waitForFinished(10000));
    return;
#endif
    p.terminate(); // SIGTERM, as systemd stops it
    QVERIFY(p.waitForFinished(10000));
    QCOMPARE(p.exitStatus(), QProcess::NormalExit);
    QCOMPARE(p.exitCode(), 0);
    const QString err = QString::fromUtf8(p.readAllStandardError());
    QVERIFY2(err.contains(QLatin1String("Web-Seite: http://127.0.0.1")), qPrintable(err));
    // What each feature does is said as it changes: the client that asked for the frequency.
    QVERIFY2(err.contains(
                 QStringLiteral("Netzwerk-Server (rigctld) auf 127.0.0.1:%1: 1 Programm verbunden")
                     .arg(rigctld)),
             qPrintable(err));
    QVERIFY2(err.contains(QLatin1String("Beendet.")), qPrintable(err));
    QVERIFY(!QFile::exists(work.filePath(QStringLiteral("ekd500.mdb.lock"))));

    const Run extra = ekd500({QStringLiteral("serve"), QStringLiteral("now")}, env);
    QCOMPARE(extra.code, 2);
    QVERIFY2(extra.err.contains(QLatin1String("serve")), qPrintable(extra.err));
  }

  // How the views write numbers in each language: a comma or a point, no thousands separator,
  // as few decimals as the number needs unless told.
  void decimalsByLanguage() {
    // decimals of -1 means as many places as the value needs. 0.1 + 0.2 is stored as slightly more
    // than 0.3 and still has to read 0,3, while 1234567.0 with one place shows 1234567.0 and no
    // grouping.
    const struct {
      const char *language;
      double value;
      int decimals;
      const char *text;
    } cases[] = {{"de", 6005.5, 2, "6005,50"},
                 {"en", 6005.5, 2, "6005.50"},
                 {"de", 62.3, -1, "62,3"},
                 {"en", 62.3, -1, "62.3"},
                 {"de", 70, -1, "70"},
                 {"en", 26100.25, -1, "26100.25"},
                 {"en", 1234567.0, 1, "1234567.0"},
                 {"de", 0.1 + 0.2, -1, "0,3"}};
    for (const auto &c : cases) {
      QVERIFY(Language::install(*QCoreApplication::instance(), QLatin1String(c.language)));
      QCOMPARE(Language::decimal(c.value, c.decimals), QLatin1String(c.text));
    }
    // install() changes the language of the whole test process, so it goes back to German for the
    // slots that follow.
    Language::install(*QCoreApplication::instance(), QStringLiteral("de"));
  }

  // The settings file that takes a password's hash is private before anything is written to
  // it: made empty with the owner's rights alone where it is missing, narrowed where it is not.
  void settingsMadePrivateFirst() {
#ifdef Q_OS_WIN
    QSKIP("Windows keeps the settings private by the profile's permissions, not by mode bits");
#endif
    QTemporaryDir dir;
    const auto mode = [](const QString &f) {
      return QFile::permissions(f) & (QFileDevice::ReadGroup | QFileDevice::ReadOther |
                                      QFileDevice::WriteGroup | QFileDevice::WriteOther);
    };
    const QString fresh = dir.filePath(QStringLiteral("new/ekd500.conf"));
#ifdef Q_OS_UNIX
    const mode_t umaskWas = umask(0); // the folder too stays private whatever the umask
    const bool made = Settings::makePrivate(fresh);
    umask(umaskWas);
#else
    const bool made = Settings::makePrivate(fresh);
#endif
    QVERIFY(made);
    QCOMPARE(QFileInfo(fresh).size(), qint64(0));
    QCOMPARE(mode(fresh), QFileDevice::Permissions());
    QCOMPARE(mode(dir.filePath(QStringLiteral("new"))), QFileDevice::Permissions());
    const QString open = dir.filePath(QStringLiteral("open.conf"));
    QFile f(open);
    QVERIFY(f.open(QIODevice::WriteOnly) && f.write("[web]\n") > 0);
    f.close();
    QVERIFY(QFile::setPermissions(open, QFile::permissions(open) | QFileDevice::ReadOther));
    QVERIFY(Settings::makePrivate(open));
    QCOMPARE(mode(open), QFileDevice::Permissions());
    QCOMPARE(QFileInfo(open).size(), qint64(6)); // its contents stay
  }

  // Started without --language, the command line speaks the desktop's language.
  void followsTheLocale_data() {
    QTest::addColumn<QString>("locale"); // LANG, with LC_ALL and LC_MESSAGES unset
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<QString>("says");
    QTest::newRow("British") << "en_GB.UTF-8" << QStringList{"--help"} << "Show this help";
    QTest::newRow("German") << "de_DE.UTF-8" << QStringList{"--help"} << "Diese Hilfe";
    QTest::newRow("Austrian") << "de_AT.UTF-8" << QStringList{"--quiet-time", "x"}
                              << "nimmt Millisekunden";
    // French stands for the languages without a translation, which get English; plain C names no
    // language and gets German.
    QTest::newRow("French: English")
        << "fr_FR.UTF-8" << QStringList{"--quiet-time", "x"} << "takes milliseconds";
    QTest::newRow("plain C: German") << "C" << QStringList{"--help"} << "Diese Hilfe";
  }
  void followsTheLocale() {
    QFETCH(QString, locale);
    QFETCH(QStringList, args);
    QFETCH(QString, says);
    QTemporaryDir config;
    QProcessEnvironment env = noDisplay();
    env.insert(QStringLiteral("XDG_CONFIG_HOME"), config.path());
    env.insert(QStringLiteral("LC_ALL"), QString()); // present, so the helper leaves it; empty
    env.remove(QStringLiteral("LC_MESSAGES"));
    env.insert(QStringLiteral("LANG"), locale);
    const Run r = ekd500(args, env);
    QVERIFY2((r.out + r.err).contains(says), qPrintable(r.out + r.err));
  }

  // The language: the command line's, then the remembered one, then the system's locale
  // (German for German and for the plain C locale, English for every other).
  void languageChoice_data() {
    QTest::addColumn<QString>("given");
    QTest::addColumn<QString>("remembered");
    QTest::addColumn<QString>("lang"); // LANG, with LC_ALL and LC_MESSAGES unset
    QTest::addColumn<QString>("chosen");
    QTest::newRow("German desktop") << ""
                                    << ""
                                    << "de_DE.UTF-8"
                                    << "de";
    QTest::newRow("Austrian desktop") << ""
                                      << ""
                                      << "de_AT.UTF-8"
                                      << "de";
    QTest::newRow("British desktop") << ""
                                     << ""
                                     << "en_GB.UTF-8"
                                     << "en";
    QTest::newRow("French desktop") << ""
                                    << ""
                                    << "fr_FR.UTF-8"
                                    << "en";
    QTest::newRow("C locale") << ""
                              << ""
                              << "C"
                              << "de";
    QTest::newRow("C.UTF-8") << ""
                             << ""
                             << "C.UTF-8"
                             << "de";
    QTest::newRow("POSIX") << ""
                           << ""
                           << "POSIX"
                           << "de";
#ifdef Q_OS_WIN
    // Windows keeps the language in its settings: without one in the environment, the system's.
    QTest::newRow("no locale at all") << ""
                                      << ""
                                      << "" << Language::choose({}, {}, QLocale::system());
#else
    QTest::newRow("no locale at all") << ""
                                      << ""
                                      << ""
                                      << "de";
#endif
    QTest::newRow("remembered") << ""
                                << "en"
                                << "de_DE.UTF-8"
                                << "en";
    QTest::newRow("command line first") << "de"
                                        << "en"
                                        << "fr_FR.UTF-8"
                                        << "de";
    QTest::newRow("unknown ones pass") << "xx"
                                       << "yy"
                                       << "de_CH.UTF-8"
                                       << "de";
  }
  void languageChoice() {
    QFETCH(QString, given);
    QFETCH(QString, remembered);
    QFETCH(QString, lang);
    QFETCH(QString, chosen);
    const QByteArray before = qgetenv("LANG"), all = qgetenv("LC_ALL"),
                     messages = qgetenv("LC_MESSAGES");
    qunsetenv("LC_ALL");
    qunsetenv("LC_MESSAGES");
    if (lang.isEmpty())
      qunsetenv("LANG");
    else
      qputenv("LANG", lang.toLatin1());
    const QString got = Language::choose(given, remembered, Language::systemLocale());
    for (const auto &[name, value] :
         {std::pair{"LANG", before}, {"LC_ALL", all}, {"LC_MESSAGES", messages}}) {
      if (value.isNull())
        qunsetenv(name);
      else
        qputenv(name, value);
    }
    QCOMPARE(got, chosen);
  }

  // Qt's own buttons speak the chosen language ("Cancel" is "Abbrechen"), and the program's
  // translations are embedded.
  void translationsLoad() {
    // Cancel in the QPlatformTheme context is the text Qt uses for its own dialog buttons, so
    // Abbrechen shows that those are covered too, not only the program's texts.
    QVERIFY(Language::install(*QCoreApplication::instance(), QStringLiteral("de")));
    QCOMPARE(QCoreApplication::translate("QPlatformTheme", "Cancel"), QStringLiteral("Abbrechen"));
    QCOMPARE(Language::fromArguments({"ekd500", "--simulate", "--language", "en"}),
             QStringLiteral("en"));
    QCOMPARE(Language::fromArguments({"ekd500", "--language=de"}), QStringLiteral("de"));
  }

  // Only a running panel or service remembers the language it was given: a command, the help
  // or a start that finds no display leaves the remembered one alone.
  void languageRememberedByARunningPanel_data() {
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<bool>("display");
    QTest::addColumn<QString>("stored");
    QTest::newRow("version") << QStringList{"--language", "en", "--version"} << false << "";
    QTest::newRow("help") << QStringList{"--help", "--language", "en"} << false << "";
    QTest::newRow("timers") << QStringList{"timers", "--language", "en"} << false << "";
#ifndef Q_OS_WIN
    QTest::newRow("no display") << QStringList{"--language", "en", "--simulate"} << false << "";
#endif
    QTest::newRow("panel") << QStringList{"--language", "en", "--simulate", "--screenshot", "@png"}
                           << true << "en";
  }
  void languageRememberedByARunningPanel() {
    QFETCH(QStringList, args);
    QFETCH(bool, display);
    QFETCH(QString, stored);
    QTemporaryDir home;
    QProcessEnvironment env = noDisplay();
    if (display)
      env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    env.insert(QStringLiteral("XDG_CONFIG_HOME"), home.path());
    args.replaceInStrings(QStringLiteral("@png"), home.filePath(QStringLiteral("panel.png")));
    ekd500(args, env, std::nullopt, home.path());
    QSettings settings(settingsFile(home.path()), QSettings::IniFormat);
    QCOMPARE(settings.value(QStringLiteral("language")).toString(), stored);
  }

  // What each feature starts with: the remembered settings with the command line laid over
  // them, once.
  void startSettingsMerged() {
    Settings stored;
    stored.setRigctl({QStringLiteral("0.0.0.0:4532"), true});
    stored.setSound({QStringLiteral("usb"), 24000, 20});
    stored.setRecording({QStringLiteral("/srv/rec"), 48000, RecordingFile::Format::Opus});
    WebSettings web;
    web.listen = QStringLiteral("127.0.0.1:8500");
    web.certificate = QStringLiteral("/etc/old.crt");
    web.key = QStringLiteral("/etc/old.key");
    web.hosts = QStringLiteral("shack.lan");
    stored.setWeb(web);

    // Nothing given: as remembered, the remembered address still confirmed.
    StartSettings s = StartSettings::merge({}, stored);
    QCOMPARE(s.rigctl.listen, QStringLiteral("0.0.0.0:4532"));
    QVERIFY(s.rigctl.network);
    QCOMPARE(s.sound.input, QStringLiteral("usb"));
    QCOMPARE(s.sound.bitrate, 24000);
    QCOMPARE(s.recording.folder, QStringLiteral("/srv/rec"));
    QCOMPARE(s.web.certificate, QStringLiteral("/etc/old.crt"));
    QCOMPARE(s.web.hosts, QStringLiteral("shack.lan"));

    // Given: laid over; another address is confirmed only by its own --rigctld-network; "off"
    // keeps the remembered confirmation; paths made absolute; "off" clears TLS and the names.
    CommandLine cmd;
    cmd.rigctld = QStringLiteral("0.0.0.0:4600");
    cmd.audioInput = QStringLiteral("off");
    cmd.audioBitrate = 12000;
    cmd.recordings = QStringLiteral("rel/rec");
    cmd.recordingFormat = QStringLiteral("flac");
    cmd.web = QStringLiteral("off");
    // webKey is not given, yet the key is expected empty below: off for the certificate clears the
    // pair.
    cmd.webCertificate = QStringLiteral("off");
    cmd.webHosts = QStringLiteral("off");
    cmd.language = QStringLiteral("en");
    s = StartSettings::merge(cmd, stored);
    QCOMPARE(s.rigctl.listen, QStringLiteral("0.0.0.0:4600"));
    QVERIFY(!s.rigctl.network);
    QCOMPARE(s.sound.input, QStringLiteral("off"));
    QCOMPARE(s.sound.bitrate, 12000);
    QCOMPARE(s.recording.folder, QDir::current().absoluteFilePath(QStringLiteral("rel/rec")));
    QCOMPARE(s.recording.format, RecordingFile::Format::Flac);
    QCOMPARE(s.web.listen, QStringLiteral("off"));
    QCOMPARE(s.web.certificate, QString());
    QCOMPARE(s.web.key, QString());
    QCOMPARE(s.web.hosts, QString());
    QCOMPARE(s.language, QStringLiteral("en"));
    cmd.rigctldNetwork = true;
    QVERIFY(StartSettings::merge(cmd, stored).rigctl.network);
    // Starts over from an empty command line, so what is set above cannot reach the next two
    // merges.
    cmd = {};
    cmd.rigctld = QStringLiteral("off");
    QVERIFY(StartSettings::merge(cmd, stored).rigctl.network);
    cmd.webCertificate = QStringLiteral("new.crt");
    cmd.webKey = QStringLiteral("new.key");
    s = StartSettings::merge(cmd, stored);
    QCOMPARE(s.web.certificate, QDir::current().absoluteFilePath(QStringLiteral("new.crt")));
    QCOMPARE(s.web.key, QDir::current().absoluteFilePath(QStringLiteral("new.key")));
  }

  // The desktop entry's start: the list lives in the user's own folder, made when missing.
  void homeFolder() {
    QTemporaryDir data;
    QProcessEnvironment env = noDisplay();
    env.insert(QStringLiteral("XDG_DATA_HOME"), data.path());
    const QString csv = data.filePath(QStringLiteral("in.csv"));
    QFile f(csv);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write("Station;QRG;M;B\nRadio A;775;2;5\n");
    f.close();
    const Run r = ekd500({QStringLiteral("--home"), QStringLiteral("import"), csv}, env);
    QCOMPARE(r.code, 0);
#ifdef Q_OS_WIN
    // The user's own local application data (%LOCALAPPDATA%), where XDG_DATA_HOME means nothing.
    QDir home(QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) +
              QStringLiteral("/ekd500"));
    QVERIFY2(QFileInfo::exists(home.filePath(QStringLiteral("ekd500.mdb"))),
             qPrintable(home.path()));
    QVERIFY(home.removeRecursively());
#else
    QVERIFY(QFileInfo::exists(data.filePath(QStringLiteral("ekd500/ekd500.mdb"))));
#endif
  }

  void screenshotToAnUnwritablePlaceFails() {
    QTemporaryDir home;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    env.insert(QStringLiteral("XDG_CONFIG_HOME"), home.path());
    const Run r = ekd500({QStringLiteral("--simulate"), QStringLiteral("--screenshot"),
                          home.filePath(QStringLiteral("no/such/folder/panel.png"))},
                         env);
    QCOMPARE(r.code, 1);
    QVERIFY2(r.err.contains(QStringLiteral("ließ sich nicht nach")), qPrintable(r.err));
  }

#ifdef EKD_SIM_PROGRAM
  // The port that opened is used again when no --port is given.
  void thePortThatOpenedIsRemembered() {
    QProcess sim;
    sim.start(QStringLiteral(EKD_SIM_PROGRAM), {});
    QVERIFY(sim.waitForReadyRead(5000));
    const QString path = QString::fromLocal8Bit(sim.readLine()).trimmed();
    QTemporaryDir home;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    env.insert(QStringLiteral("XDG_CONFIG_HOME"), home.path());
    const QString picture = home.filePath(QStringLiteral("panel.png"));
    const Run r =
        ekd500({QStringLiteral("--port"), path, QStringLiteral("--screenshot"), picture}, env);
    sim.kill();
    sim.waitForFinished();
    QCOMPARE(r.code, 0);
    QVERIFY(QFileInfo(picture).size() > 1000);
    QSettings settings(settingsFile(home.path()), QSettings::IniFormat);
    QCOMPARE(settings.value(QStringLiteral("serial/port")).toString(), path);
  }
#endif
};

// Makes a QCoreApplication and no GUI, so this test too runs without a display;
// Language::install() is given that instance.
QTEST_GUILESS_MAIN(TestCli)
#include "tst_cli.moc"
