// The panel against the simulated receiver (offscreen): CPU while polling with the window shown,
// then the latency from a click on a mode button to the last character of its command on the
// line, beside the bound (the rest of the level cycle in progress, then 10 ms a character).
// Prints figures; asserts nothing.
#include "BenchUtil.h"
#include "FrontPanel.h"
#include "Receiver.h"
#include "SimulatedPort.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QHash>
#include <QPushButton>
#include <QRandomGenerator>
#include <QTimer>

#include <algorithm>
#include <cstdio>
#include <vector>

namespace {
void wait(int ms) {
  QEventLoop loop;
  QTimer::singleShot(ms, &loop, &QEventLoop::quit);
  loop.exec();
}

template <class Pred> bool waitFor(Pred p, int ms) {
  QElapsedTimer t;
  t.start();
  while (!p() && t.elapsed() < ms)
    QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents | QEventLoop::AllEvents, 5);
  return p();
}

// Paint events by widget: what the panel redraws while it polls.
struct PaintCounter : QObject {
  QHash<QString, int> paints;
  bool eventFilter(QObject *o, QEvent *e) override {
    if (e->type() == QEvent::Paint)
      ++paints[o->objectName().isEmpty() ? QString::fromLatin1(o->metaObject()->className())
                                         : o->objectName()];
    return false;
  }
};

double median(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  return v.empty() ? 0 : v[v.size() / 2];
}
} // namespace

int main(int argc, char *argv[]) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  const int cpuSeconds = argc > 1 ? std::atoi(argv[1]) : 30;
  const int clicks = argc > 2 ? std::atoi(argv[2]) : 200;

  Receiver receiver(std::make_unique<SimulatedPort>());
  auto &port = *static_cast<SimulatedPort *>(receiver.port());
  ReceiverLink &link = receiver.link();
  if (qEnvironmentVariableIsSet("EKD_FIXED_LEVEL"))
    port.receiver().setFixedLevel(qEnvironmentVariableIntValue("EKD_FIXED_LEVEL"));
  FrontPanel panel(&receiver);
  panel.show();

  QElapsedTimer clock;
  clock.start();
  qint64 lastLevel = 0;
  int levels = 0;
  QObject::connect(&link, &ReceiverLink::stateChanged, [&](const ReceiverState &, unsigned what) {
    if (!(what & ReceiverState::Level))
      return;
    lastLevel = clock.nsecsElapsed();
    ++levels;
  });
  QByteArray tail;
  qint64 commandDone = 0;
  const QByteArray command = "D01m2C01";
  QObject::connect(&port, &SimulatedPort::written, [&](const QByteArray &b) {
    tail = (tail + b).right(command.size());
    if (tail == command)
      commandDone = clock.nsecsElapsed();
  });

  panel.controls().RS232_switch->click();
  if (!waitFor([&] { return levels > 10; }, 5000)) {
    std::printf("the link did not start\n");
    return 1;
  }

  PaintCounter counter;
  app.installEventFilter(&counter);
  CpuMeter cpu;
  cpu.start();
  wait(cpuSeconds * 1000);
  std::printf("panel cpu\t%.4f s/s\tover %d s of polling, window shown (offscreen)\n",
              cpu.perWallSecond(), cpuSeconds);
  app.removeEventFilter(&counter);
  QStringList painted;
  for (auto it = counter.paints.cbegin(); it != counter.paints.cend(); ++it)
    painted << QStringLiteral("%1 %2").arg(it.key()).arg(double(it.value()) / cpuSeconds, 0, 'f',
                                                         1);
  painted.sort();
  std::printf("panel paints/s\t%s\n", qPrintable(painted.join(QStringLiteral(", "))));

  std::vector<double> latency, bound;
  auto *a3 = panel.controls().mode[1];
  for (int i = 0; i < clicks; ++i) {
    wait(static_cast<int>(QRandomGenerator::global()->bounded(30))); // anywhere in a level cycle
    commandDone = 0;
    const qint64 clicked = clock.nsecsElapsed();
    a3->click();
    if (!waitFor([&] { return commandDone != 0; }, 3000))
      continue;
    // First level reading decoded after the click: the command leaves from there.
    const qint64 levelAfter = lastLevel >= clicked ? lastLevel : clicked;
    latency.push_back(double(commandDone - clicked) / 1e6);
    bound.push_back(double(levelAfter - clicked) / 1e6 + 10.0 * double(command.size()));
    // Let the status reply and its pause pass before the next click.
    const int seen = levels;
    waitFor([&] { return levels > seen + 1 && !link.variables().Befehl_neu; }, 3000);
  }
  if (latency.empty())
    return 0;
  std::vector<double> over;
  for (size_t i = 0; i < latency.size(); ++i)
    over.push_back(latency[i] / bound[i]);
  std::printf("command latency\tmedian %.1f ms, max %.1f ms\tbound median %.1f ms, max %.1f ms"
              "\tratio median %.3f, max %.3f (%zu clicks)\n",
              median(latency), *std::max_element(latency.begin(), latency.end()), median(bound),
              *std::max_element(bound.begin(), bound.end()), median(over),
              *std::max_element(over.begin(), over.end()), latency.size());
  return 0;
}
