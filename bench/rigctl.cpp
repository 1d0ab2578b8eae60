// The rigctld server under load: 8 clients each asking f, m and l STRENGTH 20 times a second
// against the simulated receiver, while the panel's link polls; answer times, the poll rate
// against its bound and the CPU of the link's and the server's threads. Then a client's F to the
// last character of its tune command on the line. Prints figures; asserts nothing.
#include "PollCycleSplit.h"
#include "Receiver.h"
#include "RigctlServer.h"
#include "SimulatedPort.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTimer>

#include <algorithm>
#include <arpa/inet.h>
#include <atomic>
#include <cstdio>
#include <ctime>
#include <mutex>
#include <netinet/in.h>
#include <sys/socket.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace {
double threadCpu() {
  timespec ts{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &ts);
  return double(ts.tv_sec) + double(ts.tv_nsec) / 1e9;
}

// CPU seconds of this process's thread with the given name (Linux: /proc), 0 if none.
double namedThreadCpu(const char *name) {
  const QDir tasks(QStringLiteral("/proc/self/task"));
  for (const QString &tid : tasks.entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
    QFile comm(tasks.filePath(tid + QStringLiteral("/comm")));
    if (!comm.open(QIODevice::ReadOnly) || comm.readAll().trimmed() != name)
      continue;
    QFile stat(tasks.filePath(tid + QStringLiteral("/stat")));
    if (!stat.open(QIODevice::ReadOnly))
      return 0;
    // Fields after the ")" that closes the name: utime and stime are the 12th and 13th.
    const QByteArray text = stat.readAll();
    const QList<QByteArray> f = text.mid(text.lastIndexOf(')') + 2).split(' ');
    if (f.size() < 13)
      return 0;
    return double(f[11].toLongLong() + f[12].toLongLong()) / double(sysconf(_SC_CLK_TCK));
  }
  return 0;
}

double nowMs() {
  timespec ts{};
  clock_gettime(CLOCK_MONOTONIC, &ts);
  return double(ts.tv_sec) * 1e3 + double(ts.tv_nsec) / 1e6;
}

int connectTo(quint16 port) {
  const int fd = socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in a{};
  a.sin_family = AF_INET;
  a.sin_port = htons(port);
  a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  if (::connect(fd, reinterpret_cast<sockaddr *>(&a), sizeof a) != 0)
    return -1;
  return fd;
}

// Sends a request and reads until the reply has `lines` lines.
bool ask(int fd, const char *request, int lines) {
  if (write(fd, request, strlen(request)) < 0)
    return false;
  int seen = 0;
  char buf[512];
  QByteArray got;
  while (seen < lines) {
    const ssize_t n = read(fd, buf, sizeof buf);
    if (n <= 0)
      return false;
    got.append(buf, n);
    seen += int(std::count(buf, buf + n, '\n'));
    if (got.startsWith("RPRT") && seen > 0)
      return true; // an error is one line
  }
  return true;
}

double percentile(std::vector<double> v, double p) {
  if (v.empty())
    return 0;
  std::sort(v.begin(), v.end());
  return v[std::min(v.size() - 1, size_t(p * double(v.size())))];
}
} // namespace

int main(int argc, char *argv[]) {
  QCoreApplication app(argc, argv);
  const int seconds = argc > 1 ? std::atoi(argv[1]) : 60;
  const int sets = argc > 2 ? std::atoi(argv[2]) : 100;
  Receiver receiver(std::make_unique<SimulatedPort>());
  auto &port = *static_cast<SimulatedPort *>(receiver.port());
  ReceiverLink &link = receiver.link();
  RigctlServer server(&receiver);
  server.listen(QHostAddress::LocalHost, 0);
  const quint16 tcp = server.port();
  link.clickRs232();

  PollCycleSplit split(port, link); // where a cycle's time goes under load

  std::atomic<bool> stop{false};
  std::atomic<int> finished{0};
  std::mutex mutex;
  std::vector<double> answers;
  std::vector<std::thread> clients;
  auto startClients = [&] {
    for (int i = 0; i < 8; ++i) {
      clients.emplace_back([&, i] {
        const int fd = connectTo(tcp);
        std::vector<double> mine;
        double next = nowMs() + i * 6.0;
        while (!stop && fd >= 0) {
          for (const auto &[req, lines] :
               {std::pair{"f\n", 1}, std::pair{"m\n", 2}, std::pair{"l STRENGTH\n", 1}}) {
            const double t0 = nowMs();
            if (!ask(fd, req, lines))
              break;
            mine.push_back(nowMs() - t0);
          }
          next += 50.0; // 20 times a second
          const double wait = next - nowMs();
          if (wait > 0)
            usleep(useconds_t(wait * 1000));
        }
        if (fd >= 0)
          close(fd);
        std::lock_guard lock(mutex);
        answers.insert(answers.end(), mine.begin(), mine.end());
        ++finished;
      });
    }
  };

  // Once polling runs: the load for `seconds`, then the F latency.
  quint64 levelsAtStart = 0;
  double cpuAtStart = 0, serverCpuAtStart = 0, wallAtStart = 0;
  QTimer::singleShot(3000, [&] {
    levelsAtStart = link.state().levelReadings;
    cpuAtStart = threadCpu();
    serverCpuAtStart = namedThreadCpu("rigctld");
    wallAtStart = nowMs();
    split.measuring = true;
    startClients();
  });
  QTimer::singleShot(3000 + seconds * 1000, [&] {
    const double wall = (nowMs() - wallAtStart) / 1e3;
    const double rate = double(link.state().levelReadings - levelsAtStart) / wall;
    const double cpu = (threadCpu() - cpuAtStart) / wall;
    const double serverCpu = (namedThreadCpu("rigctld") - serverCpuAtStart) / wall;
    split.measuring = false;
    stop = true;
    while (finished < int(clients.size())) // they wait for answers from this thread
      QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    for (auto &t : clients)
      t.join();
    const double bound = PollCycleSplit::bound();
    std::printf("rigctld, 8 clients x (f, m, l STRENGTH) x 20/s, %d s\tanswers %zu: median %.2f "
                "ms, 99th percentile %.2f ms\tpoll rate %.1f /s of bound %.1f (%.1f %%)\tCPU of "
                "the link's thread %.2f %%, of the server's thread %.2f %% of a core\n",
                seconds, answers.size(), percentile(answers, 0.5), percentile(answers, 0.99), rate,
                bound, 100.0 * rate / bound, 100.0 * cpu, 100.0 * serverCpu);
    split.print("rigctld poll cycle under load");
    std::fflush(stdout);

    // F to the last character of its tune command on the line.
    auto *latencies = new std::vector<double>;
    auto *client = new std::thread([&, latencies] {
      const int fd = connectTo(tcp);
      for (int i = 0; i < sets && fd >= 0; ++i) {
        const QByteArray khz = QByteArray::number(6000 + i) + ".00";
        const QByteArray want = "D01f" + khz + "eC01";
        QByteArray tail;
        std::atomic<double> done{0};
        QMetaObject::Connection c;
        QMetaObject::invokeMethod(
            &port,
            [&] {
              c = QObject::connect(&port, &SimulatedPort::written, [&](const QByteArray &b) {
                tail = (tail + b).right(want.size());
                if (tail == want)
                  done = nowMs();
              });
            },
            Qt::BlockingQueuedConnection);
        usleep(useconds_t(37000 + (i * 7919) % 30000)); // land anywhere in a poll cycle
        const double t0 = nowMs();
        ask(fd, ("F " + QByteArray::number((6000 + i) * 1000) + "\n").constData(), 1);
        while (done == 0)
          usleep(500);
        latencies->push_back(done - t0);
        QMetaObject::invokeMethod(
            &port, [&] { QObject::disconnect(c); }, Qt::BlockingQueuedConnection);
        usleep(500000); // let its status reply and the 0.2 s pause after it pass
      }
      if (fd >= 0)
        close(fd);
      QMetaObject::invokeMethod(qApp, [] { QCoreApplication::quit(); });
    });
    QObject::connect(qApp, &QCoreApplication::aboutToQuit, [client, latencies] {
      client->join();
      // One level cycle (10 ms to the first character, 4 characters on the line) can be in
      // progress; then 10 ms a character for the 15 characters of "D01fNNNN.NNeC01".
      const double cycle = 1000.0 / PollCycleSplit::bound();
      std::printf(
          "rigctld F to the last character of the tune command, %zu sets\tmedian %.1f "
          "ms, max %.1f ms\tbound: up to one level cycle (%.1f ms) + 15 x 10 ms = %.1f ms\n",
          latencies->size(), percentile(*latencies, 0.5), percentile(*latencies, 1.0), cycle,
          cycle + 150.0);
    });
  });
  return QCoreApplication::exec();
}
