#pragma once

#include "ReceiverState.h"
#include "Station.h"

#include <QDateTime>
#include <QElapsedTimer>
#include <QObject>
#include <QTimer>

#include <functional>
#include <optional>
#include <vector>

class Receiver;

// Which of my stations can I hear now? Tunes each station in turn through the one-command
// queue, waits for the status reply that shows it tuned and a few level readings, notes the
// level and goes on; a station whose replies do not come is marked and passed after a time.
// At the end (or on cancel) the receiver goes back to the setting it had.
class StationScan : public QObject {
  Q_OBJECT
public:
  static constexpr int Readings = 5;
  static constexpr int TimeoutMs = 3000;
  // A station's time on the real line at 2400 baud (status reply and five levels), measured
  // with the simulated receiver: for the estimate before a scan starts.
  static constexpr double TypicalSecondsPerStation = 0.65;

  struct Target {
    QString name;
    double khz = 0;
    int mode = 0, bandwidth = 0; // digits 1..8
  };
  // The stations the receiver can be set to: a frequency, a mode and a bandwidth it knows.
  static std::vector<Target> targetsOf(const std::vector<Station> &stations);
  struct Result {
    Target target;
    std::optional<double> level; // mean dBµV; none: the receiver did not answer
    QDateTime utc;               // when it was measured
  };

  explicit StationScan(Receiver *receiver, QObject *parent = nullptr);

  void start(std::vector<Target> targets);
  void cancel();
  bool running() const { return m_index >= 0; }
  const std::vector<Result> &results() const { return m_results; }
  // Results by level, strongest first; unanswered last.
  std::vector<Result> ranked() const;

  // S1 in dBµV (S9 = 34 dBµV into 50 Ω, 6 dB a unit).
  static constexpr double S1Dbuv = 34.0 - 8 * 6.0;
  // One S-unit above the noise: a station this far above the floor counts as heard.
  static constexpr double HeardAboveFloorDb = 6.0;
  // The noise floor a scan measured: its weakest answer, where at least two answered and
  // they differ (a floor that every station reads is no floor). None otherwise.
  static std::optional<double> noiseFloor(const std::vector<Result> &results);
  // What counts as heard by default: one S-unit above the measured floor, else S1; never
  // below the receiver's scale, whose 0 dBµV is what it reads where nothing is heard.
  static double defaultThreshold(const std::vector<Result> &results);
  // The results above a level (not at it), in their order.
  static std::vector<Result> heard(const std::vector<Result> &results, double threshold);
  // The station's time is up (production: a timer).
  void timeout();
  // The clock of the results.
  std::function<QDateTime()> now = [] { return QDateTime::currentDateTimeUtc(); };

Q_SIGNALS:
  void progress(int done, int total, double secondsLeft);
  void finished(bool cancelled);

private:
  void onState(const ReceiverState &state, unsigned what);
  void next();
  void finish(bool cancelled);
  void record(std::optional<double> level);

  Receiver *m_receiver;
  QTimer m_timer;
  QElapsedTimer m_clock;
  std::vector<Target> m_targets;
  std::vector<Result> m_results;
  int m_index = -1;
  bool m_tuned = false;
  quint64 m_statusBefore = 0;
  int m_count = 0;
  double m_sum = 0;
  std::optional<Target> m_before; // the receiver's setting at the start
};
