// The Icecast stream's cost: the poll rate against its bound and the program's CPU while the
// sound streams into an icecast2 on the loopback (started here, with a configuration of its
// own), first with no player, then with 100 players reading the mount (in a process of their
// own, as players are elsewhere): Icecast serves them, the program sends once. Prints figures;
// asserts nothing. Usage: bench_icecast [SECONDS]
#include "IcecastFeature.h"
#include "PollCycleSplit.h"
#include "Programme.h"
#include "Receiver.h"
#include "SimulatedPort.h"
#include "SoundStream.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QProcess>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QThread>
#include <QTimer>

#include <cstdio>
#include <ctime>
#include <unistd.h>

namespace {
// Counts the CPU time of all threads of this process but not of its children, so neither Icecast
// nor the separate player process enters the figure.
double cpuSeconds() {
  timespec ts{};
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &ts);
  return double(ts.tv_sec) + double(ts.tv_nsec) / 1e9;
}

// Port 0 lets the system pick an unused port. The probing server closes when the function returns,
// which leaves the number for Icecast to bind.
quint16 freePort() {
  QTcpServer s;
  s.listen(QHostAddress::LocalHost, 0);
  return s.serverPort();
}

const char *const Password = "bench-source-1";

// The listeners Icecast counts on the mount now, from its status page.
int listenersOn(quint16 port) {
  QTcpSocket s;
  s.connectToHost(QHostAddress::LocalHost, port);
  if (!s.waitForConnected(2000))
    return -1;
  s.write("GET /status-json.xsl HTTP/1.0\r\n\r\n");
  // Blocks the calling thread. With HTTP/1.0 the server closes after its reply, which ends the
  // loop; otherwise two seconds of silence do.
  QByteArray all;
  while (s.waitForReadyRead(2000))
    all += s.readAll();
  const qsizetype at = all.indexOf("\"listeners\":");
  // 12 is the length of the searched key with its quotes and colon, so atoi starts at the number
  // and stops at the first non-digit. -1 stands for no connection or no such field.
  return at < 0 ? -1 : std::atoi(all.constData() + at + 12);
}

// Players: COUNT connections reading the mount, as a player reads it.
int players(quint16 port, const QString &mount, int count) {
  // The sockets' handlers hold this by reference, which works because exec() below runs inside
  // this function.
  qint64 bytes = 0;
  for (int i = 0; i < count; ++i) {
    auto *s = new QTcpSocket(qApp);
    QObject::connect(s, &QTcpSocket::connected, s, [s, mount] {
      s->write("GET " + mount.toUtf8() + " HTTP/1.0\r\nUser-Agent: bench\r\n\r\n");
    });
    // Reading everything that arrives keeps the socket drained, so the player keeps up with the
    // stream.
    QObject::connect(s, &QTcpSocket::readyRead, s, [s, &bytes] { bytes += s->readAll().size(); });
    s->connectToHost(QHostAddress::LocalHost, port);
  }
  // Nothing in the player process calls quit: it runs until the parent kills it.
  return QCoreApplication::exec();
}
} // namespace

int main(int argc, char *argv[]) {
  QCoreApplication app(argc, argv);
  // The program starts itself a second time as the players: "players", port, mount and count make
  // argc 5.
  if (argc == 5 && qstrcmp(argv[1], "players") == 0)
    return players(quint16(std::atoi(argv[2])), QString::fromUtf8(argv[3]), std::atoi(argv[4]));
  const int seconds = argc > 1 ? std::atoi(argv[1]) : 20;

  QTemporaryDir dir;
  QDir(dir.path()).mkpath(QStringLiteral("log"));
  // The four hex digits are owner, user, group and others. Icecast gives up root for nobody when
  // started as root, and must still be able to write its logs here.
  QFile::setPermissions(dir.path() + QStringLiteral("/log"), QFileDevice::Permissions(0x7777));
  const quint16 port = freePort();
  const QString config = dir.path() + QStringLiteral("/icecast.xml");
  {
    QFile f(config);
    if (!f.open(QIODevice::WriteOnly))
      return 1;
    const QString owner =
        getuid() == 0 ? QStringLiteral("<security><changeowner><user>nobody</user><group>nogroup"
                                       "</group></changeowner></security>")
                      : QString();
    f.write(QStringLiteral(
                "<icecast><limits><clients>500</clients><sources>2</sources></limits>"
                "<authentication><source-password>%1</source-password><admin-password>x-admin-9"
                "</admin-password></authentication><hostname>127.0.0.1</hostname>"
                "<listen-socket><port>%2</port><bind-address>127.0.0.1</bind-address>"
                "</listen-socket><paths><basedir>/usr/share/icecast2</basedir><logdir>%3/log"
                "</logdir><webroot>/usr/share/icecast2/web</webroot><adminroot>"
                "/usr/share/icecast2/admin</adminroot></paths><logging><loglevel>1</loglevel>"
                "</logging>%4</icecast>")
                .arg(QLatin1String(Password))
                .arg(port)
                .arg(dir.path(), owner)
                .toUtf8());
  }
  QFile::setPermissions(config, QFileDevice::Permissions(0x6444));
  // QTemporaryDir creates its directory for the owner alone; others need to pass through it to
  // reach the log directory and the configuration.
  QFile::setPermissions(dir.path(), QFileDevice::Permissions(0x7755));
  QProcess icecast;
  icecast.start(QStringLiteral("/usr/bin/icecast2"), {QStringLiteral("-c"), config});
  if (!icecast.waitForStarted(5000)) {
    std::printf("icecast: icecast2 did not start\n");
    return 1;
  }
  // waitForStarted only tells that the process runs, not that it listens yet.
  QThread::msleep(1000);

  Receiver receiver(std::make_unique<SimulatedPort>());
  auto &simulated = *static_cast<SimulatedPort *>(receiver.port());
  ReceiverLink &link = receiver.link();
  SoundStream stream;
  IcecastSettings settings;
  settings.url = QStringLiteral("icecast://127.0.0.1:%1/bench.opus").arg(port);
  settings.password = QLatin1String(Password);
  IcecastFeature feature(&stream, &receiver, settings);
  feature.start(settings);
  link.clickRs232();
  PollCycleSplit split(simulated, link);

  const std::vector<qint16> sound = programme(60);
  size_t at = 0;
  QTimer feed;
  feed.setTimerType(Qt::PreciseTimer);
  QObject::connect(&feed, &QTimer::timeout, [&] {
    // A fiftieth of a second of samples, to match the 20 ms timer.
    const qsizetype chunk = SoundStream::Rate / 50;
    // Starts over when less than a whole chunk is left, so feed never reads past the end of the
    // sound.
    if (at + size_t(chunk) > sound.size())
      at = 0;
    stream.feed(sound.data() + at, chunk, double(at));
    at += size_t(chunk);
  });
  feed.start(20);

  QProcess listeners;
  quint64 levels = 0;
  double cpuAtStart = 0;
  QElapsedTimer wall;
  // Takes the baselines that report subtracts, so it has to run before each report.
  const auto begin = [&] {
    levels = link.state().levelReadings;
    cpuAtStart = cpuSeconds();
    wall.start();
  };
  const auto report = [&](const char *what) {
    const double s = double(wall.elapsed()) / 1e3;
    // Worked out before the status page is asked, since that request blocks this thread. For
    // example, 680 new readings in 20 s give 34.0 /s.
    const double rate = double(link.state().levelReadings - levels) / s;
    std::printf("icecast, %s, %d s\tstreaming %s, %d listening on Icecast\tpoll rate %.1f /s of "
                "bound %.1f (%.1f %%)\tthe program %.2f %% of a core\n",
                what, seconds, feature.status().listening ? "yes" : "NO", listenersOn(port), rate,
                PollCycleSplit::bound(), 100.0 * rate / PollCycleSplit::bound(),
                100.0 * (cpuSeconds() - cpuAtStart) / s);
    std::fflush(stdout);
  };
  QTimer::singleShot(3000, begin);
  // With 20 seconds, the baseline is taken at 3 s and the report comes at 23 s. The second round's
  // timers are set only after this report, so the time it takes does not shorten that round.
  QTimer::singleShot(3000 + seconds * 1000, [&] {
    report("no player");
    listeners.start(QCoreApplication::applicationFilePath(),
                    {QStringLiteral("players"), QString::number(port),
                     QStringLiteral("/bench.opus"), QStringLiteral("100")});
    // Three seconds for the players to connect before the new baseline.
    QTimer::singleShot(3000, begin);
    QTimer::singleShot(3000 + seconds * 1000, [&] {
      report("100 players");
      listeners.kill();
      listeners.waitForFinished();
      feature.stop();
      icecast.terminate();
      icecast.waitForFinished(5000);
      QCoreApplication::quit();
    });
  });
  return QCoreApplication::exec();
}
