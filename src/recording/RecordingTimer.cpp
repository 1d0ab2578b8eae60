/*
 * Works out in UTC when a timer's recordings run, checks its settings, puts them into words and
 * finds timers that clash. runOn makes one day's run with its margins, nextRun searches the days
 * for the first run not yet over, and runsBetween and pending build on that. findOverlaps compares
 * the runs of all timers that pass invalid. Nothing here changes a timer.
 */
#include "RecordingTimer.h"

#include "Language.h"

#include <QStringList>

#include <algorithm>
#include <set>
#include <utility>

namespace {
QDateTime utcDay(const QDate &day) { return QDateTime(day, QTime(0, 0), Qt::UTC); }
// How far back a run may start and still not be over: a stop is at most a day after its start,
// and the margins are small.
constexpr int DaysBack = 2;
constexpr int MaxDaysAhead = 366;
} // namespace

std::optional<RecordingTimer::Run> RecordingTimer::runOn(const QDate &day) const {
  if (!day.isValid())
    return std::nullopt;
  if (days == Once) {
    if (day != first)
      return std::nullopt;
  } else {
    if ((first.isValid() && day < first) || (last.isValid() && day > last))
      return std::nullopt;
    // Bit 0 is Monday: a Wednesday, day 3, tests bit 2.
    if (!(days & (1u << (day.dayOfWeek() - 1))))
      return std::nullopt;
  }
  Run r;
  r.start = utcDay(day).addSecs(qint64(startMin) * 60);
  // A stop not later than the start belongs to the next day: 1380 to 60 runs from 23:00 to 01:00.
  // A stop of 1440 is the midnight ending the same day.
  r.stop = utcDay(stopMin > startMin ? day : day.addDays(1)).addSecs(qint64(stopMin) * 60);
  r.tuneAt = r.start.addSecs(-beforeS);
  r.endAt = r.stop.addSecs(afterS);
  return r;
}

std::optional<RecordingTimer::Run> RecordingTimer::nextRun(const QDateTime &after) const {
  if (days == Once) {
    const auto r = runOn(first);
    return r && r->endAt > after ? r : std::nullopt;
  }
  // A run from 23:59 on the 1st to 23:58 on the 2nd with 600 seconds after it ends at 00:08 on the
  // 3rd; a search from 00:05 that day must begin at the 1st to find it.
  QDate day = after.toUTC().date().addDays(-DaysBack);
  if (first.isValid() && day < first)
    day = first;
  for (int i = 0; i < MaxDaysAhead; ++i, day = day.addDays(1)) {
    if (last.isValid() && day > last)
      break;
    if (const auto r = runOn(day); r && r->endAt > after)
      return r;
  }
  return std::nullopt;
}

std::vector<RecordingTimer::Run> RecordingTimer::runsBetween(const QDateTime &from,
                                                             const QDateTime &to) const {
  std::vector<Run> out;
  // nextRun wants an end strictly later than the time given, so passing a run's own end moves on
  // to the following one.
  for (std::optional<Run> r = nextRun(from); r && r->tuneAt < to; r = nextRun(r->endAt))
    out.push_back(*r);
  return out;
}

std::optional<RecordingTimer::Run> RecordingTimer::pending() const {
  return nextRun(QDateTime::fromMSecsSinceEpoch(doneUntil, Qt::UTC));
}

QString RecordingTimer::invalid() const {
  // Written as a negation so that a NaN is refused too.
  if (!(khz > 0 && khz <= 30000))
    return tr("Die Frequenz fehlt (kHz, bis 30000).");
  if (mode < 1 || mode > 8 || bandwidth < 1 || bandwidth > 8)
    return tr("Betriebsart oder Bandbreite fehlt.");
  if (startMin < 0 || startMin > 1439 || stopMin < 1 || stopMin > 1440)
    return tr("Beginn und Ende sind Uhrzeiten (UTC) von 00:00 bis 24:00.");
  // runOn would make a full 24 hours of either case.
  if (startMin == stopMin || (startMin == 0 && stopMin == 1440))
    return tr("Beginn und Ende sind gleich: eine Aufnahme dauert weniger als einen Tag.");
  if (days == Once && !first.isValid())
    return tr("Der Tag fehlt.");
  if (beforeS < 0 || beforeS > 600 || afterS < 0 || afterS > 600)
    return tr("Vorlauf und Nachlauf: 0 bis 600 Sekunden.");
  if (days != Once && first.isValid() && last.isValid() && last < first)
    return tr("Der letzte Tag liegt vor dem ersten.");
  return {};
}

QString RecordingTimer::daysText() const {
  if (days == Once)
    return tr("einmal am %1").arg(first.toString(Qt::ISODate));
  QString text;
  if (days == Daily)
    text = tr("täglich");
  else {
    QStringList on;
    for (int d = 0; d < 7; ++d) {
      if (days & (1u << d))
        on << Language::weekday(d);
    }
    text = on.join(QStringLiteral(", "));
  }
  if (last.isValid())
    text += tr(" bis %1").arg(last.toString(Qt::ISODate));
  return text;
}

QString RecordingTimer::minutesText(int minutes) { return Language::hoursMinutes(minutes); }

QString RecordingTimer::timesText() const {
  return minutesText(startMin) + QChar(0x2013) + minutesText(stopMin);
}

std::vector<TimerOverlap> findOverlaps(const std::vector<RecordingTimer> &timers,
                                       const QDateTime &from) {
  QDateTime to = from.addDays(8);
  for (const RecordingTimer &t : timers) {
    // Eight days cover a weekly pattern; a one-off timer further ahead stretches the window past
    // its day, up to the cap below.
    if (t.days == RecordingTimer::Once && t.first.isValid())
      to = std::max(to, utcDay(t.first.addDays(2)));
  }
  to = std::min(to, from.addDays(MaxDaysAhead));

  struct Taken {
    QDateTime tuneAt, endAt;
    qint64 id;
  };
  std::vector<Taken> runs;
  for (const RecordingTimer &t : timers) {
    if (!t.invalid().isEmpty())
      continue;
    for (const RecordingTimer::Run &r : t.runsBetween(from, to))
      runs.push_back({r.tuneAt, r.endAt, t.id});
  }
  std::sort(runs.begin(), runs.end(),
            [](const Taken &a, const Taken &b) { return a.tuneAt < b.tuneAt; });
  std::vector<TimerOverlap> out;
  std::set<std::pair<qint64, qint64>> seen;
  for (size_t i = 0; i < runs.size(); ++i) {
    // Sorted by tuning time, so the first run that begins at or after this one's end stops the
    // search. Touching runs do not clash.
    for (size_t j = i + 1; j < runs.size() && runs[j].tuneAt < runs[i].endAt; ++j) {
      if (runs[i].id == runs[j].id)
        continue;
      // Ordering the ids makes 7 with 3 the same pair as 3 with 7, so two timers are reported
      // once, at their first clash.
      const auto pair = std::minmax(runs[i].id, runs[j].id);
      if (seen.insert(pair).second)
        out.push_back({runs[i].id, runs[j].id, runs[j].tuneAt});
    }
  }
  return out;
}
