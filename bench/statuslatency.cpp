// From the last piece of a status reply reaching the host to the frequency display showing it,
// per delivery mode, against the quiet time that holds a status reply until it is whole; and
// the level poll rate in that mode. Prints figures; asserts nothing.
#include "BenchUtil.h"
#include "FrequencyDisplay.h"
#include "FrontPanel.h"
#include "Receiver.h"
#include "SimulatedPort.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QLabel>
#include <QTimer>

#include <algorithm>
#include <cstdio>
#include <vector>

int main(int argc, char *argv[]) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  const int commands = argc > 1 ? std::atoi(argv[1]) : 200;
  const QString mode = argc > 2 ? QString::fromLatin1(argv[2]) : QStringLiteral("whole");
  const auto delivery = Delivery::parse(mode);
  if (!delivery) {
    std::fprintf(stderr, "usage: bench_statuslatency COMMANDS whole|char|usb:N:MS\n");
    return 2;
  }

  Receiver receiver(std::make_unique<SimulatedPort>());
  auto &port = *static_cast<SimulatedPort *>(receiver.port());
  port.setDelivery(*delivery);
  ReceiverLink &link = receiver.link();
  FrontPanel panel(&receiver);
  panel.show();
  const QLabel *display = panel.controls().EKD_Frequenz_Anzeige;

  QElapsedTimer clock;
  clock.start();
  qint64 lastPiece = 0;
  QObject::connect(&port, &SimulatedPort::delivered, [&] { lastPiece = clock.nsecsElapsed(); });

  std::vector<double> latency;
  int sent = 0;
  QString shown;
  QElapsedTimer wall;
  quint64 levelsAtStart = 0;
  auto next = [&] {
    // A new frequency each time, so that every reply changes the display.
    link.queueCommand(QStringLiteral("D01f%1,00eC01").arg(1000 + 7 * sent++));
  };
  // Connected after the panel: runs once the display has been written.
  QObject::connect(&link, &ReceiverLink::stateChanged, [&](const ReceiverState &s, unsigned what) {
    if (!(what & ReceiverState::Status))
      return;
    if (display->text() != shown && s.statusReplies > 1) {
      latency.push_back(double(clock.nsecsElapsed() - lastPiece) / 1e6);
      if (latency.size() == 1) {
        wall.start();
        levelsAtStart = s.levelReadings;
      }
    }
    shown = display->text();
    if (int(latency.size()) >= commands) {
      const double w = double(wall.nsecsElapsed()) / 1e9;
      std::sort(latency.begin(), latency.end());
      std::printf("status to display (%s)\tmedian %.1f ms, max %.1f ms\tquiet time %d ms\t"
                  "level readings %.1f /s while commanding\n",
                  qPrintable(delivery->name()), latency[latency.size() / 2], latency.back(),
                  port.quietMs(), double(s.levelReadings - levelsAtStart) / w);
      QCoreApplication::quit();
      return;
    }
    QTimer::singleShot(150, [&] { next(); });
  });
  link.clickRs232();
  QTimer::singleShot(1500, [&] { next(); });
  return QApplication::exec();
}
