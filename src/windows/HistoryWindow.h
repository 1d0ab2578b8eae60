#pragma once

#include "LevelHistory.h"

#include <QWidget>

#include <functional>

class LevelRecorder;
class QComboBox;
class QCheckBox;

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

protected:
  void paintEvent(QPaintEvent *) override;
  void wheelEvent(QWheelEvent *e) override;
  void mousePressEvent(QMouseEvent *e) override;
  void mouseMoveEvent(QMouseEvent *e) override;

private:
  const LevelHistory *m_history;
  qint64 m_span = 5 * 60 * 1000;
  bool m_live = true;
  qint64 m_end = 0;
  int m_dragX = -1;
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
