#pragma once

#include "ScheduleEntry.h"
#include "Station.h"

#include <QByteArray>
#include <QDateTime>
#include <QString>

#include <memory>
#include <vector>

// What the pages' searches look in, taken on the program's thread in a moment and searched on
// the page's: the station list as it stands (its stations copied once for each change of them,
// and the order it is shown in), the schedule's entries (never changed, only replaced), and
// the time on the air.
struct SearchSources {
  // Each station as read, with the text a search looks in (name and frequency, lower case).
  struct Stations {
    std::vector<Station> stations;
    std::vector<QString> text;
  };
  std::shared_ptr<const Stations> stations;
  std::vector<int> order; // the list's rows, as indexes into stations
  std::shared_ptr<const std::vector<ScheduleEntry>> schedule;
  QDateTime now;
};

// The pages' searches in the station list and in what is on the air now, each answered with at
// most MaxRows rows.
class PageSearch {
public:
  static constexpr int MaxRows = 200;

  static QByteArray stations(const SearchSources &from, const QString &search);
  QByteArray onAirNow(const SearchSources &from, const QString &search);

private:
  // What is on the air this minute, each broadcast once, with the text a search looks in:
  // made once a minute (or for another schedule), not at every search.
  struct OnAirIndex {
    std::shared_ptr<const std::vector<ScheduleEntry>> schedule;
    qint64 minute = -1;
    std::vector<const ScheduleEntry *> entries;
    std::vector<QString> text; // "Station, language → target" lower case, for the search
    std::vector<QString> khz;  // "6005", as a search by frequency starts
  };
  const OnAirIndex &onAirIndex(const SearchSources &from);

  OnAirIndex m_onAir;
};
