/*
 * Tunes the receiver to a list of stations one after another and notes the mean level of each.
 * start calls next, which requests a station; onState then waits for the receiver to confirm the
 * frequency and adds up readings until record stores the result and moves on. A timer covers
 * stations that are not confirmed or measured in time. finish runs at the end of the list as well
 * as on cancelling and tunes back to the earlier setting.
 */
#include "StationScan.h"

#include "HistoryLog.h"

#include "Receiver.h"

#include <algorithm>
#include <cmath>
#include <iterator>

Q_LOGGING_CATEGORY(lcHistory, "ekd500.history", QtInfoMsg)

StationScan::StationScan(Receiver *receiver, QObject *parent)
    : QObject(parent), m_receiver(receiver) {
  m_timer.setSingleShot(true);
  m_timer.setInterval(TimeoutMs);
  connect(&m_timer, &QTimer::timeout, this, &StationScan::timeout);
  connect(receiver, &Receiver::changed, this,
          [this](const ReceiverView &view, unsigned what) { onState(view.reported, what); });
}

void StationScan::start(std::vector<Target> targets) {
  const ReceiverState &at = m_receiver->state();
  m_before.reset();
  // The way back needs frequency, mode and bandwidth together; with one unknown, the receiver is
  // left at the last station.
  if (at.frequencyKhz() && at.mode() && at.bandwidth())
    m_before = Target{QString(), *at.frequencyKhz(), *at.mode(), *at.bandwidth()};
  m_targets = std::move(targets);
  m_results.clear();
  m_index = -1;
  m_clock.start();
  next();
}

void StationScan::next() {
  ++m_index;
  if (m_index >= int(m_targets.size())) {
    finish(false);
    return;
  }
  const Target &t = m_targets[size_t(m_index)];
  m_tuned = false;
  m_count = 0;
  m_sum = 0;
  // Read before the request is sent, so that a status reply already counted cannot pass for the
  // confirmation of the new frequency.
  m_statusBefore = m_receiver->state().statusReplies;
  m_receiver->submit(RequestOrigin::Window, ReceiverRequest::tune(t.khz, t.mode, t.bandwidth));
  m_timer.start();
}

void StationScan::onState(const ReceiverState &state, unsigned what) {
  if (!running())
    return;
  const Target &t = m_targets[size_t(m_index)];
  if (!m_tuned && (what & ReceiverState::Status) && state.statusReplies > m_statusBefore) {
    // Tuned once a status reply shows the station's frequency.
    const auto have = state.frequencyKhz();
    // Within 10 Hz counts as arrived; an exact comparison of floating-point values could fail on
    // rounding.
    m_tuned = have && std::fabs(*have - t.khz) < 0.01;
  } else if (m_tuned && (what & ReceiverState::Level)) {
    m_sum += state.levelDbuv();
    if (++m_count == Readings)
      record(m_sum / Readings);
  }
}

// No level means the station timed out, but it still gets a result, so results and targets stay in
// step.
void StationScan::record(std::optional<double> level) {
  m_timer.stop();
  m_results.push_back({m_targets[size_t(m_index)], level, now()});
  const int done = int(m_results.size()), total = int(m_targets.size());
  // The mean time so far gives the estimate: 4 of 10 stations after 20 s are 5 s each, so 30 s
  // remain.
  const double perStation = double(m_clock.elapsed()) / 1000.0 / done;
  Q_EMIT progress(done, total, perStation * (total - done));
  next();
}

void StationScan::timeout() {
  if (running())
    record(std::nullopt);
}

void StationScan::cancel() {
  if (running())
    finish(true);
}

void StationScan::finish(bool cancelled) {
  qCDebug(lcHistory, "scan %s with %zu results", cancelled ? "cancelled" : "done",
          m_results.size());
  m_timer.stop();
  m_index = -1;
  // Back to where the receiver was.
  if (m_before)
    m_receiver->submit(RequestOrigin::Window,
                       ReceiverRequest::tune(m_before->khz, m_before->mode, m_before->bandwidth));
  Q_EMIT finished(cancelled);
}

// Strongest first, stations without a level last. The stable sort keeps the scan's order among
// equals.
std::vector<StationScan::Result> StationScan::ranked() const {
  std::vector<Result> out = m_results;
  std::stable_sort(out.begin(), out.end(), [](const Result &a, const Result &b) {
    if (a.level.has_value() != b.level.has_value())
      return a.level.has_value();
    return a.level && *a.level > *b.level;
  });
  return out;
}

std::optional<double> StationScan::noiseFloor(const std::vector<Result> &results) {
  std::optional<double> low, high;
  for (const Result &r : results) {
    if (!r.level)
      continue;
    low = low ? std::min(*low, *r.level) : *r.level;
    high = high ? std::max(*high, *r.level) : *r.level;
  }
  // low and high are set together, so testing one is enough. With too small a spread the weakest
  // level cannot be told apart as noise, and there is no floor.
  if (!low || *high - *low < HeardAboveFloorDb)
    return std::nullopt;
  return low;
}

// The higher of S1Dbuv and the floor plus its margin, and not below 0; without a floor S1Dbuv
// alone counts.
double StationScan::defaultThreshold(const std::vector<Result> &results) {
  const auto floor = noiseFloor(results);
  return std::max(0.0, floor ? std::max(S1Dbuv, *floor + HeardAboveFloorDb) : S1Dbuv);
}

std::vector<StationScan::Result> StationScan::heard(const std::vector<Result> &results,
                                                    double threshold) {
  std::vector<Result> out;
  // A level exactly at the threshold is not heard.
  std::copy_if(results.begin(), results.end(), std::back_inserter(out),
               [threshold](const Result &r) { return r.level && *r.level > threshold; });
  return out;
}

std::vector<StationScan::Target> StationScan::targetsOf(const std::vector<Station> &stations) {
  // Accepts a single character from 1 to 8 and returns its number; 0 marks anything else, so
  // stations with an empty or longer mode or bandwidth are left out, like those without a
  // frequency.
  const auto digit = [](const QString &t) {
    return t.size() == 1 && t.at(0) >= QLatin1Char('1') && t.at(0) <= QLatin1Char('8')
               ? t.at(0).unicode() - '0'
               : 0;
  };
  std::vector<Target> targets;
  for (const Station &s : stations) {
    if (s.qrg && digit(s.m) && digit(s.b))
      targets.push_back({s.station, *s.qrg, digit(s.m), digit(s.b)});
  }
  return targets;
}
