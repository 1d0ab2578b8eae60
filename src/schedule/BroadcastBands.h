#pragma once

#include <QCoreApplication>

#include <iterator>

// The broadcast bands a listener chooses from (in kHz), the first "all". Shared by the windows
// that filter by band.
namespace BroadcastBands {
struct Band {
  const char *name; // translated through the context "BroadcastBands"
  double from, to;
};
inline constexpr Band All[] = {{QT_TRANSLATE_NOOP("BroadcastBands", "alle"), 0, 1e9},
                               {"LW", 14, 300},
                               {"MW", 300, 1800},
                               {"120 m", 2300, 2500},
                               {"90 m", 3200, 3400},
                               {"75 m", 3900, 4000},
                               {"60 m", 4750, 5100},
                               {"49 m", 5900, 6200},
                               {"41 m", 7200, 7600},
                               {"31 m", 9400, 9900},
                               {"25 m", 11600, 12100},
                               {"22 m", 13570, 13870},
                               {"19 m", 15100, 15830},
                               {"16 m", 17480, 17900},
                               {"15 m", 18900, 19020},
                               {"13 m", 21450, 21850},
                               {"11 m", 25670, 26100}};
// 49 m, the evening's band: where a view of one band starts.
inline constexpr int Evening = 7;
inline QString name(const Band &b) { return QCoreApplication::translate("BroadcastBands", b.name); }
// The band a frequency lies in, else the nearest one (7010 kHz: 41 m); never "all".
inline int nearest(double khz) {
  int best = 1;
  double bestGap = 1e12;
  for (int i = 1; i < int(std::size(All)); ++i) {
    const double gap = khz < All[i].from ? All[i].from - khz : khz > All[i].to ? khz - All[i].to : 0;
    if (gap < bestGap) {
      best = i;
      bestGap = gap;
    }
  }
  return best;
}
} // namespace BroadcastBands
