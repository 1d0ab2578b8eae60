#pragma once

#include "LevelHistory.h"

#include <QWidget>

#include <QString>

#include <functional>
#include <vector>

class LevelRecorder;
class QComboBox;
class QCheckBox;

// Where the history's axes put their marks, apart from drawing.
namespace HistoryAxes {
struct Tick {
  qint64 ms;
  QString text;
};
// Time ticks in UTC at a round step that leaves at least `minGap` pixels between them.
std::vector<Tick> timeTicks(qint64 from, qint64 to, int width, int minGap = 90);
// Of labels starting at `x` (ascending) with `widths`, those that can be written without
// touching the one written before them (`gap` pixels apart).
std::vector<bool> labelsThatFit(const std::vector<int> &x, const std::vector<int> &widths,
                                int gap = 6);
// The S-unit at a level in dBµV (S9 = 34 dBµV into 50 Ω, 6 dB a unit): "S7", "S9+20".
QString sUnit(double dbuv);
} // namespace HistoryAxes

// The signal history: every level reading of the last day, drawn as one minimum and maximum
// per pixel column, with the held maximum and the frequency changes marked; zoom with the
// wheel, pan by dragging, and a picture or CSV of what is shown.
class HistoryView : public QWidget {
  Q_OBJECT
public:
  explicit HistoryView(const LevelHistory *history, QWidget *parent = nullptr);

  void setSpan(qint64 ms);
  qint64 span() const { return m_span; }
  // Follows the newest reading, or stays where the operator panned to.
  void setLive(bool live);
  qint64 end() const;
  void draw(QPainter &p, const QRect &area) const;
  // What the readout under the mouse says at a time: "20:15:03 UTC  62 dBµV (S9+28)  6005,00
  // kHz  Radio X"; empty where nothing was read.
  QString readout(qint64 ms) const;
  // Names the station heard at a frequency at a time (the list, the schedule then).
  std::function<QString(double khz, qint64 ms)> stationAt;

protected:
  void paintEvent(QPaintEvent *) override;
  void wheelEvent(QWheelEvent *e) override;
  void mousePressEvent(QMouseEvent *e) override;
  void mouseMoveEvent(QMouseEvent *e) override;
  void mouseReleaseEvent(QMouseEvent *e) override;
  void leaveEvent(QEvent *e) override;

private:
  const LevelHistory *m_history;
  qint64 m_span = 5 * 60 * 1000;
  bool m_live = true;
  qint64 m_end = 0;
  int m_dragX = -1;
  int m_mouseX = -1; // the readout's place; -1: none
  QRect plotArea(const QRect &area) const;
};

class HistoryWindow : public QWidget {
  Q_OBJECT
public:
  // Shows what the recorder keeps; the recorder records whether this window exists or not.
  explicit HistoryWindow(const LevelRecorder *recorder);

  HistoryView *view() const { return m_view; }
  void open();
  bool saveCsv(const QString &path) const;

private:
  void recorded(qint64 ms);

  const LevelHistory *m_history;
  HistoryView *m_view;
  QComboBox *m_range;
  QCheckBox *m_live;
  qint64 m_lastRepaint = 0;
};
