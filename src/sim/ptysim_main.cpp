// Serves the simulated receiver on a pseudo-terminal so that the panel can reach it through
// a real serial-port stack: prints the terminal's path on the first line of stdout, then
// answers with the line timing of 2400 baud 7E2 until it is terminated.
// --delivery whole|char|usb:N:MS chooses how replies are written: whole, one character at a
// time at line speed, or N characters every MS ms as a USB adapter hands them over.
// --record FILE appends every byte the host sends to FILE as it arrives (what went on the line,
// for tests that drive the program from outside).
#include "ReceiverLine.h"

#include <QCoreApplication>
#include <QFile>
#include <QSocketNotifier>
#include <QTextStream>

#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <termios.h>
#include <unistd.h>

namespace {
struct Terminal {
  int master = -1, slave = -1;
  const char *slaveName = nullptr;
};

// The pseudo-terminal a program opens as the receiver's serial port; master -1 where none.
Terminal openTerminal() {
  const int master = posix_openpt(O_RDWR | O_NOCTTY);
  if (master < 0 || grantpt(master) != 0 || unlockpt(master) != 0) {
    QTextStream(stderr) << "ekd500-sim: cannot create a pseudo-terminal: " << strerror(errno)
                        << '\n';
    return {};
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
  return {master, slave, slaveName};
}
} // namespace

int main(int argc, char *argv[]) {
  QCoreApplication app(argc, argv);
  std::signal(SIGPIPE, SIG_IGN);
  Delivery delivery;
  QFile record;
  const QStringList args = QCoreApplication::arguments();
  for (qsizetype i = 1; i < args.size(); ++i) {
    if (args[i] == QLatin1String("--record") && i + 1 < args.size()) {
      record.setFileName(args[++i]);
      if (!record.open(QIODevice::WriteOnly | QIODevice::Append | QIODevice::Unbuffered)) {
        QTextStream(stderr) << "ekd500-sim: cannot write " << record.fileName() << '\n';
        return 1;
      }
      continue;
    }
    const auto d = args[i] == QLatin1String("--delivery") && i + 1 < args.size()
                       ? Delivery::parse(args[++i])
                       : std::nullopt;
    if (!d) {
      QTextStream(stderr) << "usage: ekd500-sim [--delivery whole|char|usb:N:MS] [--record FILE]\n";
      return 2;
    }
    delivery = *d;
  }

  const auto [master, slave, slaveName] = openTerminal();
  if (master < 0)
    return 1;
  QTextStream(stdout) << slaveName << Qt::endl;

  ReceiverLine line;
  line.setDelivery(delivery);
  if (const char *fixed = std::getenv("EKD_SIM_LEVEL"))
    line.receiver().setFixedLevel(std::atoi(fixed));
  QObject::connect(&line, &ReceiverLine::replyArrived, [master](const QByteArray &out) {
    if (write(master, out.constData(), static_cast<size_t>(out.size())) < 0 && errno != EAGAIN)
      QTextStream(stderr) << "ekd500-sim: write: " << strerror(errno) << '\n';
  });
  QSocketNotifier readable(master, QSocketNotifier::Read);
  QObject::connect(&readable, &QSocketNotifier::activated, [&] {
    char buf[256];
    const ssize_t n = read(master, buf, sizeof buf);
    if (n <= 0)
      return;
    const QByteArray bytes(buf, static_cast<qsizetype>(n));
    if (record.isOpen())
      record.write(bytes);
    line.fromHost(bytes);
  });

  const int rc = app.exec();
  if (slave >= 0)
    close(slave);
  close(master);
  return rc;
}
