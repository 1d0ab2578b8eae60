// Serves the simulated receiver on a pseudo-terminal so that the panel can reach it through
// a real serial-port stack: prints the terminal's path on the first line of stdout, then
// answers with the line timing of 2400 baud 7E2 until it is terminated.
#include "Ekd500Simulator.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QSocketNotifier>
#include <QTextStream>
#include <QTimer>

#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <fcntl.h>
#include <termios.h>
#include <unistd.h>

#include <algorithm>
#include <deque>

namespace {
constexpr qint64 CharNs = 11LL * 1000000000LL / 2400;

struct Pending {
  qint64 dueNs;
  QByteArray bytes;
};
} // namespace

int main(int argc, char *argv[]) {
  QCoreApplication app(argc, argv);
  std::signal(SIGPIPE, SIG_IGN);

  const int master = posix_openpt(O_RDWR | O_NOCTTY);
  if (master < 0 || grantpt(master) != 0 || unlockpt(master) != 0) {
    QTextStream(stderr) << "ekd500-sim: cannot create a pseudo-terminal: " << strerror(errno)
                        << '\n';
    return 1;
  }
  const char *slaveName = ptsname(master);
  // Keep the slave open ourselves: the master then never sees a hang-up between clients.
  const int slave = open(slaveName, O_RDWR | O_NOCTTY);
  if (slave >= 0) {
    termios tio{};
    tcgetattr(slave, &tio);
    cfmakeraw(&tio);
    tcsetattr(slave, TCSANOW, &tio);
  }
  fcntl(master, F_SETFL, fcntl(master, F_GETFL) | O_NONBLOCK);

  QTextStream(stdout) << slaveName << Qt::endl;

  Ekd500Simulator sim;
  if (const char *fixed = std::getenv("EKD_SIM_LEVEL"))
    sim.setFixedLevel(std::atoi(fixed));
  QElapsedTimer clock;
  clock.start();
  std::deque<Pending> pending;
  qint64 lineFree = 0;
  QTimer timer;
  timer.setSingleShot(true);
  timer.setTimerType(Qt::PreciseTimer);

  auto arm = [&] {
    if (pending.empty())
      return;
    const qint64 wait = pending.front().dueNs - clock.nsecsElapsed();
    timer.start(wait <= 0 ? 0 : static_cast<int>((wait + 999999) / 1000000));
  };
  QObject::connect(&timer, &QTimer::timeout, [&] {
    const qint64 now = clock.nsecsElapsed();
    QByteArray out;
    while (!pending.empty() && pending.front().dueNs <= now) {
      out += pending.front().bytes;
      pending.pop_front();
    }
    if (!out.isEmpty() && write(master, out.constData(), static_cast<size_t>(out.size())) < 0 &&
        errno != EAGAIN)
      QTextStream(stderr) << "ekd500-sim: write: " << strerror(errno) << '\n';
    arm();
  });

  QSocketNotifier readable(master, QSocketNotifier::Read);
  QObject::connect(&readable, &QSocketNotifier::activated, [&] {
    char buf[256];
    const ssize_t n = read(master, buf, sizeof buf);
    if (n <= 0)
      return;
    const qint64 now = clock.nsecsElapsed();
    for (ssize_t i = 0; i < n; ++i) {
      lineFree = std::max(now, lineFree) + CharNs;
      const QByteArray answer = sim.receive(static_cast<char>(buf[i] & 0x7f));
      if (!answer.isEmpty())
        pending.push_back({lineFree + CharNs * answer.size(), answer});
    }
    arm();
  });

  const int rc = app.exec();
  if (slave >= 0)
    close(slave);
  close(master);
  return rc;
}
