/*
 * Turns the receiver's status reports into schedule matches: follow() stores frequency and
 * bandwidth, refresh() looks them up and emits changed(), and title() and lines() format the
 * stored result. The matches are pointers into the schedule, so once it is replaced refresh() must
 * run before either is called.
 */
#include "OnAirMatcher.h"

#include "Language.h"
#include "Receiver.h"
#include "ReceiverNames.h"

OnAirMatcher::OnAirMatcher(Receiver *receiver, const Schedule *schedule, QObject *parent)
    : QObject(parent), m_schedule(schedule) {
  connect(receiver, &Receiver::changed, this,
          [this](const ReceiverView &view, unsigned what) { follow(view.reported, what); });
}

double OnAirMatcher::toleranceKhz(int bandwidthDigit) {
  const qint64 hz = bandwidthHz(bandwidthDigit);
  // Half the bandwidth, from Hz to kHz: 6000 Hz gives 3.0, also the fallback without a positive
  // bandwidth.
  return hz > 0 ? double(hz) / 2000.0 : 3.0;
}

void OnAirMatcher::follow(const ReceiverState &state, unsigned what) {
  if (!(what & ReceiverState::Status))
    return;
  m_khz = state.frequencyKhz();
  m_bandwidth = state.bandwidth().value_or(0);
  refresh();
}

void OnAirMatcher::refresh() {
  m_here = m_khz ? m_schedule->onAirAt(*m_khz, toleranceKhz(m_bandwidth), now())
                 : std::vector<const ScheduleEntry *>{};
  Q_EMIT changed();
}

QString OnAirMatcher::title() const {
  return m_here.empty() ? QString() : Schedule::describe(*m_here.front());
}

QStringList OnAirMatcher::lines() const {
  QStringList lines;
  for (const ScheduleEntry *e : m_here)
    lines << QStringLiteral("%1 kHz  %2  %3")
                 .arg(Language::decimal(e->khz))
                 .arg(Schedule::hours(*e), Schedule::describe(*e));
  return lines;
}
