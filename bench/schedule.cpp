// Broadcast schedules at scale: parsing and storing a season (N lines) and the lookup the
// panel runs after every status reply, at that size. Prints figures; asserts nothing.
#include "Schedule.h"
#include "ScheduleParser.h"
#include "ScheduleTable.h"
#include "StationFile.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <vector>

// Each argument is a line count, 10000 if there are none, and gets its own pass: a generated
// season is parsed, stored, read back into a Schedule and queried. One timer is restarted before
// each stage, so generating the text and opening the store stay out of the figures.
int main(int argc, char *argv[]) {
  QCoreApplication app(argc, argv);
  for (int i = 1; i < std::max(argc, 2); ++i) {
    const int n = argc > 1 ? std::atoi(argv[i]) : 10000;
    QByteArray file = "kHz:75;Time(UTC):93;Days:59;ITU:49;Station:201;Lng:49;Target:62;Remarks:135;"
                      "P:35;Start:60;Stop:60\n";
    for (int k = 0; k < n; ++k) {
      // The multiplier shares no factor with 23700, so frequencies scatter over 2300 to 25999 and
      // repeat only after 23700 lines; k = 3 gives 2357.
      const int khz = 2300 + (k * 7919) % 23700;
      const int start = (k * 37) % 24;
      // Broadcasts last one to three hours and may wrap past midnight: k = 11 gives 2300-0200.
      file += QByteArray::number(khz) + ';' +
              QByteArray::number(start * 100).rightJustified(4, '0') + '-' +
              QByteArray::number(((start + 1 + k % 3) % 24) * 100).rightJustified(4, '0') +
              (k % 5 ? ";;" : ";Mo-Fr;") + "D;Station " + QByteArray::number(k) + ";E;Eu;;1;;\n";
    }
    // Declared before the store, so the store is destroyed before its directory is removed.
    QTemporaryDir dir;
    StationFile store;
    store.open(dir.filePath(QStringLiteral("ekd500.mdb")));
    QElapsedTimer t;
    t.start();
    const auto parsed = ScheduleParser::parse(file);
    const double parseMs = double(t.nsecsElapsed()) / 1e6;
    t.restart();
    ScheduleTable::replace(store, QStringLiteral("sked-b26.csv"), parsed.entries);
    const double storeMs = double(t.nsecsElapsed()) / 1e6;
    Schedule s;
    t.restart();
    s.set(ScheduleTable::load(store));
    const double loadMs = double(t.nsecsElapsed()) / 1e6;
    std::vector<double> lookups;
    // One instant serves all lookups, so only the frequency varies between them.
    const QDateTime when = QDateTime::currentDateTimeUtc();
    size_t found = 0;
    for (int k = 0; k < 2000; ++k) {
      t.restart();
      found += s.onAirAt(2300 + (k * 104729) % 23700, 3.0, when).size();
      lookups.push_back(double(t.nsecsElapsed()) / 1e3);
    }
    // Sorting puts the median at index 1000 and the maximum last.
    std::sort(lookups.begin(), lookups.end());
    std::printf("schedule of %d lines\tparse %.0f ms, store %.0f ms, read at start %.0f ms\t"
                "on-air lookup median %.1f us, max %.1f us (%zu found in 2000)\n",
                n, parseMs, storeMs, loadMs, lookups[lookups.size() / 2], lookups.back(), found);
  }
  return 0;
}
