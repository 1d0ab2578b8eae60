#pragma once

#include "ScheduleEntry.h"

#include <QDate>
#include <QDateTime>
#include <QRectF>

#include <vector>

// Where the band view draws a schedule: frequency across, the UTC day down (00:00 at the top).
// Each transmission of today a bar from its start to its stop at its frequency; one that runs
// over midnight two bars (its evening and the morning after). A pure function of the entries,
// the visible range and the picture's size, so that it is tested without a window.
namespace BandPlan {
struct Bar {
  QRectF rect;
  const ScheduleEntry *entry;
  bool onAir; // on the air at the moment given
};
struct View {
  double fromKhz = 0, toKhz = 0; // the frequencies across
  QSizeF size;                   // the plot's area, frequency across and 24 hours down
  QDateTime now;                 // the moment: today's days, and what is on the air
};
// Bars are at least this wide, so that a single frequency stays visible and can be pointed at.
constexpr double MinBarWidth = 3;

// Entries sorted by frequency (as Schedule keeps them).
std::vector<Bar> place(const std::vector<ScheduleEntry> &sorted, const View &view);
// The x of a frequency, and the frequency at an x.
double xOf(double khz, const View &view);
double khzAt(double x, const View &view);
// Airs on this UTC date: its day list holds the date's weekday (an entry without a day list
// counts as daily), and the date lies within its start and stop dates.
bool airsOn(const ScheduleEntry &e, const QDate &utcDate);
} // namespace BandPlan
