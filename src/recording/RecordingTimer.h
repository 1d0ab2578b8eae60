#pragma once

#include <QCoreApplication>
#include <QDateTime>
#include <QString>

#include <algorithm>
#include <optional>
#include <vector>

// A recording set for later: what to tune (frequency, mode and bandwidth digits), when (UTC
// minutes of the day, as the schedule gives them) and on which days. It tunes `beforeS` ahead
// of the start and records until `afterS` past the stop. Plain value: what is due when is
// answered here for any moment given, so tests set the clock.
struct RecordingTimer {
  Q_DECLARE_TR_FUNCTIONS(RecordingTimer)

public:
  static constexpr int DefaultMarginS = 15;
  static constexpr quint8 Once = 0;     // on `first` only
  static constexpr quint8 Daily = 0x7f; // else bit 0 Monday .. bit 6 Sunday, as the schedule's

  qint64 id = 0;
  QString name; // the station: names the file and the log entry
  double khz = 0;
  int mode = 2;      // the receiver's digits (A3)
  int bandwidth = 6; // (6000 Hz)
  int startMin = 0;  // 0 .. 1439
  int stopMin = 60;  // 1 .. 1440; at or before the start: the next day
  quint8 days = Once;
  QDate first; // once: its day; else the first day it may run
  QDate last;  // the last day it runs (the schedule's season); none: no end
  int beforeS = DefaultMarginS, afterS = DefaultMarginS;
  QString schedule;     // the schedule's entry it was made from, as the schedule window shows it
  qint64 doneUntil = 0; // UTC ms: runs that end by then are over, recorded or missed
  QString note;         // said in the dialog that opens it (why its times were chosen); not kept

  struct Run {
    QDateTime start, stop;   // the broadcast
    QDateTime tuneAt, endAt; // with the margins: when the receiver is the timer's
    bool operator==(const Run &) const = default;
  };

  // Its run starting on this UTC day, if it runs that day.
  std::optional<Run> runOn(const QDate &day) const;
  // The first run that has not ended by `after`.
  std::optional<Run> nextRun(const QDateTime &after) const;
  // The runs that end after `from` and tune before `to`, in order.
  std::vector<Run> runsBetween(const QDateTime &from, const QDateTime &to) const;
  // The first run not yet over (after doneUntil).
  std::optional<Run> pending() const;
  // The run to show as next at `now`: the one running, else the next to come.
  std::optional<Run> upcoming(const QDateTime &now) const {
    return nextRun(std::max(now, QDateTime::fromMSecsSinceEpoch(doneUntil, Qt::UTC)));
  }

  // Empty when it can run; otherwise why not, in the user's language.
  QString invalid() const;
  // "täglich", "einmal am 2026-12-13", "Mo, Mi, Fr"
  QString daysText() const;
  // "21:00–22:00"
  QString timesText() const;
  static QString minutesText(int minutes);
};

// Two timers that want the one receiver at the same time, at the first run where they do.
struct TimerOverlap {
  qint64 first = 0, second = 0; // ids; `first` tunes first
  QDateTime from;               // when the second wants the receiver while the first has it
};
// Every pair of timers whose runs overlap from `from` on: within eight days (every weekday),
// and through the last day a timer set once runs on (at most a year ahead).
std::vector<TimerOverlap> findOverlaps(const std::vector<RecordingTimer> &timers,
                                       const QDateTime &from);
