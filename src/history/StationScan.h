#pragma once

#include "ReceiverState.h"

#include <QElapsedTimer>
#include <QObject>
#include <QTimer>

#include <optional>
#include <vector>

class ReceiverLink;

// Which of my stations can I hear now? Tunes each station in turn through the one-command
// queue, waits for the status reply that shows it tuned and a few level readings, notes the
// level and goes on; a station whose replies do not come is marked and passed after a time.
// At the end (or on cancel) the receiver goes back to the setting it had.
class StationScan : public QObject {
  Q_OBJECT
public:
  static constexpr int Readings = 5;
  static constexpr int TimeoutMs = 3000;

  struct Target {
    QString name, khz, mode, bandwidth; // as the station list shows them ("775,00")
  };
  struct Result {
    Target target;
    std::optional<double> level; // mean dBµV; none: the receiver did not answer
  };

  explicit StationScan(ReceiverLink *link, QObject *parent = nullptr);

  void start(std::vector<Target> targets);
  void cancel();
  bool running() const { return m_index >= 0; }
  const std::vector<Result> &results() const { return m_results; }
  // Results by level, strongest first; unanswered last.
  std::vector<Result> ranked() const;
  // The station's time is up (production: a timer).
  void timeout();

Q_SIGNALS:
  void progress(int done, int total, double secondsLeft);
  void finished(bool cancelled);

private:
  void onState(const ReceiverState &state, unsigned what);
  void next();
  void finish(bool cancelled);
  void record(std::optional<double> level);

  ReceiverLink *m_link;
  QTimer m_timer;
  QElapsedTimer m_clock;
  std::vector<Target> m_targets;
  std::vector<Result> m_results;
  int m_index = -1;
  bool m_tuned = false;
  quint64 m_statusBefore = 0;
  int m_count = 0;
  double m_sum = 0;
  Target m_before; // the receiver's setting at the start
};
