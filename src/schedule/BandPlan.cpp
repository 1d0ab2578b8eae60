/*
 * Turns a frequency-sorted schedule into rectangles for one UTC day and converts between frequency
 * and x on the same linear scale. place() finds the first entry that can touch the picture by
 * binary search, walks up until the right edge is passed and asks airsOn() which parts of an entry
 * belong to today. The bars point into the vector passed in, so they last only while it stays
 * unchanged.
 */
#include "BandPlan.h"

#include <algorithm>

namespace BandPlan {
double xOf(double khz, const View &view) {
  const double span = view.toKhz - view.fromKhz;
  return span > 0 ? (khz - view.fromKhz) / span * view.size.width() : 0;
}

double khzAt(double x, const View &view) {
  const double w = view.size.width();
  return w > 0 ? view.fromKhz + x / w * (view.toKhz - view.fromKhz) : view.fromKhz;
}

bool airsOn(const ScheduleEntry &e, const QDate &date) {
  // Qt counts Monday as 1, so Wednesday (3) tests bit 2.
  if (!(e.days & (1u << (date.dayOfWeek() - 1))) || e.seasonOver(date))
    return false;
  const int today = date.month() * 100 + date.day();
  // A start after the stop wraps over New Year: 1025 to 330 holds 1231 and 101, but not 701.
  if (e.startDate && e.stopDate)
    return e.startDate <= e.stopDate ? today >= e.startDate && today <= e.stopDate
                                     : today >= e.startDate || today <= e.stopDate;
  if (e.startDate)
    return today >= e.startDate;
  if (e.stopDate)
    return today <= e.stopDate;
  return true;
}

std::vector<Bar> place(const std::vector<ScheduleEntry> &sorted, const View &view) {
  std::vector<Bar> out;
  if (view.toKhz <= view.fromKhz || view.size.isEmpty())
    return out;
  const double pxPerKhz = view.size.width() / (view.toKhz - view.fromKhz);
  const double width = std::max(MinBarWidth, 5.0 * pxPerKhz); // a broadcast channel: 5 kHz
  // A bar is centred on its frequency: entries up to half a bar outside still show.
  const double margin = width / 2 / pxPerKhz;
  const auto first =
      std::lower_bound(sorted.begin(), sorted.end(), view.fromKhz - margin,
                       [](const ScheduleEntry &e, double khz) { return e.khz < khz; });
  const QDateTime utc = view.now.toUTC();
  const QDate today = utc.date(), yesterday = today.addDays(-1);
  const double perMinute = view.size.height() / 1440.0;
  for (auto it = first; it != sorted.end() && it->khz <= view.toKhz + margin; ++it) {
    const ScheduleEntry &e = *it;
    const double x = xOf(e.khz, view) - width / 2;
    const bool onAir = e.onAir(utc);
    auto bar = [&](int from, int to) {
      out.push_back({QRectF(x, from * perMinute, width, (to - from) * perMinute), &e, onAir});
    };
    if (e.endMin > e.startMin) {
      if (airsOn(e, today))
        bar(e.startMin, e.endMin);
    } else {
      // Over midnight: tonight's start, and this morning's end of last night's broadcast.
      if (airsOn(e, today))
        bar(e.startMin, 1440);
      // The morning part belongs to the day the broadcast began, so yesterday's weekday and dates
      // decide. 2200-0200 gives minutes 1320 to 1440 and 0 to 120; an end of 0 would be a bar
      // without height.
      if (airsOn(e, yesterday) && e.endMin > 0)
        bar(0, e.endMin);
    }
  }
  return out;
}
} // namespace BandPlan
