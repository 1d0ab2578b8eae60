#pragma once

#include "Schedule.h"

#include <QDateTime>
#include <QObject>
#include <QStringList>

#include <functional>
#include <vector>

class Receiver;
struct ReceiverState;

// What is on the air at the receiver's frequency now: matched after every status reply (and
// when the schedule changes) against the UTC clock, within half the bandwidth in force. The
// program's one answer to that question; the title, the tooltip and the log read it here.
class OnAirMatcher : public QObject {
  Q_OBJECT
public:
  OnAirMatcher(Receiver *receiver, const Schedule *schedule, QObject *parent = nullptr);

  // The clock the matching uses; tests set it.
  std::function<QDateTime()> now = [] { return QDateTime::currentDateTimeUtc(); };

  // Best first: nearest frequency, then the lower P code. Valid until the schedule changes.
  const std::vector<const ScheduleEntry *> &here() const { return m_here; }
  // The receiver's frequency the answer is for (none before the first status reply).
  std::optional<double> khz() const { return m_khz; }
  // How the panel's title names it (the best match; empty when nothing is on the air here),
  // and one line per match, "9420 kHz  1900-2000  Station, Deutsch → Europa".
  QString title() const;
  QStringList lines() const;
  // Matches again (the schedule was replaced, or the hour turned).
  void refresh();

  static double toleranceKhz(int bandwidthDigit);

Q_SIGNALS:
  void changed();

private:
  void follow(const ReceiverState &state, unsigned what);

  const Schedule *m_schedule;
  std::optional<double> m_khz;
  int m_bandwidth = 0;
  std::vector<const ScheduleEntry *> m_here;
};
