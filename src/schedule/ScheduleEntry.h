#pragma once

#include <QDateTime>
#include <QString>

// One line of a broadcast schedule (EiBi's CSV): who transmits on which frequency, when.
// Times are UTC minutes of the day; an end before the start runs over midnight.
struct ScheduleEntry {
  double khz = 0;
  int startMin = 0;      // 0 .. 1439
  int endMin = 1440;     // 1 .. 1440 ("2400" is 1440)
  quint8 days = 0x7f;    // bit 0 Monday .. bit 6 Sunday
  bool daysKnown = true; // false: a remark such as "irr" stood there; counted as every day
  QString itu, station, language, target, remarks;
  int persistence = 0; // the P column; 0 when empty
  int startDate = 0;   // mmdd (month * 100 + day), 0: none
  int stopDate = 0;
  QString site, power; // where a file has such columns (EiBi's own keeps the site in remarks)
  QString source;      // the file it came from ("sked-b26.csv"); several may be loaded
  QDate seasonEnd;     // the last day of the season its file is named for; none: no season

  // The file's season is over by this UTC day: nothing of it is on the air any more.
  bool seasonOver(const QDate &utcDay) const { return seasonEnd.isValid() && utcDay > seasonEnd; }
  // The same broadcast, whichever file lists it (seasons overlap; files are loaded twice).
  bool sameBroadcast(const ScheduleEntry &o) const {
    return khz == o.khz && startMin == o.startMin && endMin == o.endMin && days == o.days &&
           station == o.station && language == o.language && target == o.target;
  }

  // On the air at this moment (converted to UTC here, whatever the local zone).
  bool onAir(const QDateTime &when) const;
};
