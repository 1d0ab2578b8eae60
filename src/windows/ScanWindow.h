#pragma once

#include "StationScan.h"

#include <QWidget>

class QLabel;
class QProgressBar;
class QPushButton;
class QTableWidget;

// The station scan: progress with time left and a cancel, then the stations by level, each
// with a bar; a station that did not answer is marked.
class ScanWindow : public QWidget {
  Q_OBJECT
public:
  explicit ScanWindow(StationScan *scan);
  void start(std::vector<StationScan::Target> targets);

private:
  void showResults(bool cancelled);

  StationScan *m_scan;
  QProgressBar *m_progress;
  QLabel *m_left;
  QPushButton *m_cancel;
  QTableWidget *m_table;
};
