#pragma once

#include "StationScan.h"

#include <QWidget>

#include <functional>

class Receiver;
class QDoubleSpinBox;
class QLabel;
class QProgressBar;
class QPushButton;
class QTableWidget;

// The station scan: progress with time left and a cancel, then the stations by level, each
// with a bar; a station that did not answer is marked.
class ScanWindow : public QWidget {
  Q_OBJECT
public:
  ScanWindow(StationScan *scan, Receiver *receiver);
  // Starts, after asking when the scan would take long; false when not started.
  bool start(std::vector<StationScan::Target> targets);

  // Asked before a long scan (the question; true: go on); tests replace it.
  std::function<bool(const QString &question)> confirm;
  // Messages to the operator.
  std::function<void(const QString &)> tell;
  // Writes the stations heard into the reception log (the session connects it).
  std::function<bool(const std::vector<StationScan::Result> &)> logResults;
  // Logs the stations heard (above the threshold shown), once; false when there is nothing
  // (new) to log.
  bool logShown();
  // The level a station must pass to count as heard; the operator may change it.
  double threshold() const;

  // "40 s", "4 min 10 s", "17 h 27 min".
  static QString duration(double seconds);
  // A scan longer than this is asked about first.
  static constexpr double LongScanSeconds = 300;

private:
  void makeThreshold();
  void showResults(bool cancelled);
  void markHeard();
  void tuneRow(int row);

  StationScan *m_scan;
  Receiver *m_receiver;
  std::vector<StationScan::Result> m_shown;
  QProgressBar *m_progress;
  QLabel *m_left;
  QPushButton *m_cancel;
  QPushButton *m_log;
  QDoubleSpinBox *m_threshold;
  QLabel *m_floor;
  bool m_thresholdChosen = false; // by the operator: kept for the next scan
  bool m_logged = false;
  QTableWidget *m_table;
};
