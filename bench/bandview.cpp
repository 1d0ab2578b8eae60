// The band view's redraw with a full season's schedule: 49 m drawn into a picture of a common
// window's size, 200 times; prints the median and the worst. A season file has about 10,800
// lines (the real one's day fields are in tests/fixtures); this one is made alike: most
// transmissions in the broadcast bands, a third of them over an hour long, some over midnight.
#include "BandWindow.h"
#include "Receiver.h"
#include "SimulatedPort.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QImage>
#include <QRandomGenerator>

#include <algorithm>
#include <cstdio>

int main(int argc, char **argv) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  const int entries = argc > 1 ? QString::fromLatin1(argv[1]).toInt() : 10800;
  QRandomGenerator rng(500);
  const double bands[][2] = {{2300, 2500},   {3200, 3400},   {3900, 4000},   {4750, 5100},
                             {5900, 6200},   {7200, 7600},   {9400, 9900},   {11600, 12100},
                             {13570, 13870}, {15100, 15830}, {17480, 17900}, {21450, 21850}};
  std::vector<ScheduleEntry> season;
  for (int i = 0; i < entries; ++i) {
    const auto &b = bands[rng.bounded(int(std::size(bands)))];
    ScheduleEntry e;
    e.khz = std::round(b[0] + rng.bounded(b[1] - b[0]));
    e.startMin = int(rng.bounded(24)) * 60 + (rng.bounded(2) ? 30 : 0);
    e.endMin = std::min(1440, e.startMin + 30 * int(1 + rng.bounded(6)));
    if (rng.bounded(10) == 0)
      e.endMin = (e.startMin + 180) % 1440 + 1; // over midnight, now and then
    e.station = QStringLiteral("Station %1").arg(i);
    e.language = QStringLiteral("E");
    e.target = QStringLiteral("Eu");
    season.push_back(e);
  }
  Schedule schedule;
  schedule.set(std::move(season));
  Receiver receiver(std::make_unique<SimulatedPort>());
  BandView view(&receiver, &schedule);
  view.now = [] { return QDateTime(QDate(2026, 12, 14), QTime(20, 0), Qt::UTC); };
  view.resize(900, 600);
  view.setRange(5900, 6200);
  QImage picture(view.size(), QImage::Format_RGB32);
  std::vector<double> ms;
  QElapsedTimer clock;
  for (int i = 0; i < 200; ++i) {
    clock.start();
    view.render(&picture);
    ms.push_back(double(clock.nsecsElapsed()) / 1e6);
  }
  const double first = ms.front(); // the first paint also loads the fonts' glyphs
  std::sort(ms.begin(), ms.end());
  int inBand = 0;
  for (const ScheduleEntry &e : schedule.entries())
    inBand += e.khz >= 5900 && e.khz <= 6200;
  std::printf("band view\t49 m, %d of %d transmissions, 900x600\tredraw median %.2f ms, "
              "max %.2f ms (the first %.2f ms) over 200\tgoal < 16 ms\n",
              inBand, entries, ms[ms.size() / 2], ms.back(), first);
  return 0;
}
