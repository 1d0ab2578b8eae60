// The signal history at a full day: 24 hours of readings at the poll rate (the time simulated,
// not waited for), the memory they take, the cost of recording one, and the redraw of the
// history window at 24 hours and at 5 minutes. Prints figures; asserts nothing.
#include "BenchUtil.h"
#include "HistoryWindow.h"
#include "LevelHistory.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QImage>
#include <QPainter>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <vector>

int main(int argc, char *argv[]) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  const double rate = argc > 1 ? std::atof(argv[1]) : 34.0; // readings a second
  const double before = peakRssMb();
  LevelHistory h;
  const qint64 start = 1'800'000'000'000;
  const auto n = qint64(rate * 24 * 3600);
  QElapsedTimer t;
  t.start();
  const double cpu0 = processCpuSeconds();
  for (qint64 i = 0; i < n; ++i) {
    const qint64 ms = start + qint64(double(i) * 1000.0 / rate);
    h.add(ms, 40 + 20 * std::sin(double(i) / 5000.0), 60);
    if (i % 100000 == 0)
      h.frequency(ms, 6000 + double(i / 100000));
  }
  const double perReadingUs = (processCpuSeconds() - cpu0) / double(n) * 1e6;
  std::printf("history of 24 h at %.0f readings/s\t%lld readings, %.0f MB kept (%.0f MB peak "
              "resident growth)\trecording %.2f us of CPU a reading (%.4f %% of a core at that "
              "rate)\n",
              rate, qint64(h.size()), double(h.bytes()) / 1e6, peakRssMb() - before, perReadingUs,
              perReadingUs * rate / 1e4);

  // The window's drawing, into an image of a typical window's size.
  HistoryView view(&h);
  QImage img(1000, 400, QImage::Format_RGB32);
  {
    // The process's first text loads the font database; the panel has done so long before
    // anyone opens this window.
    t.restart();
    QPainter p(&img);
    p.drawText(img.rect(), QStringLiteral("0123456789 dBµV"));
    std::printf("first text drawn in this process (loads the fonts)\t%.2f ms\n",
                double(t.nsecsElapsed()) / 1e6);
  }
  for (const qint64 span : {24 * 3600 * 1000LL, 5 * 60 * 1000LL}) {
    view.setSpan(span);
    std::vector<double> ms;
    for (int k = 0; k < 50; ++k) {
      t.restart();
      QPainter p(&img);
      view.draw(p, img.rect());
      p.end();
      ms.push_back(double(t.nsecsElapsed()) / 1e6);
    }
    std::sort(ms.begin(), ms.end());
    std::printf("history redraw, %s span, 1000 x 400\tmedian %.2f ms, max %.2f ms\tgoal < 16 ms\n",
                span > 3600000 ? "24 h" : "5 min", ms[ms.size() / 2], ms.back());
  }
  return 0;
}
