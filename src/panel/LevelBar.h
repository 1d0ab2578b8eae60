#pragma once

#include <QLabel>
#include <QPixmap>
#include <QProgressBar>
#include <QRegion>
#include <QTimer>

#include "DisplayAccess.h"

#include <functional>

// Repaints a display that changes with nearly every level reading (34 a second) at most every
// IntervalMs: a change shows at once, the ones after it together at the end of the interval.
// What the widget holds (its text, its value) is always the newest; only the picture waits.
class RepaintPacer : public QObject {
  Q_OBJECT
public:
  static constexpr int IntervalMs = 80;
  explicit RepaintPacer(QWidget *widget);
  // Runs `change` with the widget's own repaint held back, then paces one.
  void change(const std::function<void()> &change);
  // The part of the widget a repaint renews (the rest is covered by controls above it).
  void setRegion(const QRegion &region) { m_region = region; }

private:
  void repaint();

  QWidget *m_widget;
  QTimer m_timer;
  QRegion m_region;
  bool m_pending = false;
};

// The level bar under the S-meter scale: a progress bar that paints itself cheaply (a cached
// gradient, clipped to the level), at the pacer's rate. The level is its own, not the progress
// bar's value: a value raises an accessibility event on every change, and a screen reader would
// speak some of the 30 readings a second. A reader asks for the level when it wants it.
class LevelBar : public QProgressBar, public SpokenDisplay {
  Q_OBJECT
public:
  explicit LevelBar(QWidget *parent = nullptr);
  // The reading is the bar's at once; the repaint is paced.
  void setLevel(int value);
  int level() const { return m_level; }
  RepaintPacer &pacer() { return m_pacer; }
  // The reading in words, when a screen reader asks ("34 dBµV, S9, held 40 dBµV").
  std::function<QString()> words;

  QString spokenText() const override { return words ? words() : QString(); }
  double spokenValue() const override { return m_level; }
  double spokenMinimum() const override { return minimum(); }
  double spokenMaximum() const override { return maximum(); }

protected:
  void paintEvent(QPaintEvent *event) override;
  void resizeEvent(QResizeEvent *event) override;

private:
  QPixmap m_full;
  int m_level = 0;
  RepaintPacer m_pacer{this};
};

// The scale above the bar: a label that never changes but is redrawn with the bar it lies
// under; drawn once into a picture, then copied.
class ScaleLabel : public QLabel {
  Q_OBJECT
public:
  using QLabel::QLabel;

protected:
  void paintEvent(QPaintEvent *event) override;
  void changeEvent(QEvent *event) override;
  void resizeEvent(QResizeEvent *event) override;

private:
  QPixmap m_picture;
};
