#pragma once

#include "BandPlan.h"
#include "Schedule.h"

#include <QWidget>

#include <functional>

class QComboBox;
class QLabel;
class Receiver;

// A band as a picture: frequency across, the UTC day down, each transmission of today a bar
// from its start to its stop, the ones on the air now bright, the receiver's frequency a line,
// the stations of the list marked under the frequency scale. Hover names a transmission, a
// click tunes it, the wheel zooms and dragging pans.
class BandView : public QWidget {
  Q_OBJECT
public:
  BandView(Receiver *receiver, const Schedule *schedule);

  void setRange(double fromKhz, double toKhz);
  double fromKhz() const { return m_from; }
  double toKhz() const { return m_to; }
  // The plot's area inside the widget (the scales take the rest).
  QRect plotArea() const;
  // The transmission under a point of the widget, if any.
  const ScheduleEntry *entryAt(const QPoint &at) const;
  // What hovering over an entry shows.
  static QString describe(const ScheduleEntry &e);

  std::function<QDateTime()> now = [] { return QDateTime::currentDateTimeUtc(); };
  // Frequencies of the station list, marked under the scale.
  std::function<std::vector<double>()> stationKhz;
  // A click on a transmission (the window tunes it).
  std::function<void(const ScheduleEntry &)> clicked;
  // "Aufnehmen …" from a transmission's menu: a timer for it (the session asks and keeps it).
  std::function<void(const ScheduleEntry &)> recordLater;

protected:
  void paintEvent(QPaintEvent *) override;
  bool event(QEvent *e) override;
  void wheelEvent(QWheelEvent *e) override;
  void mousePressEvent(QMouseEvent *e) override;
  void mouseMoveEvent(QMouseEvent *e) override;
  void mouseReleaseEvent(QMouseEvent *e) override;
  void contextMenuEvent(QContextMenuEvent *e) override;

private:
  BandPlan::View view() const;

  Receiver *m_receiver;
  const Schedule *m_schedule;
  double m_from = 5900, m_to = 6200;
  QPoint m_pressAt;
  double m_pressFrom = 0, m_pressTo = 0;
  bool m_dragging = false, m_pressed = false;
};

// The band view's window: a band to choose, the view, and a line for messages.
class BandWindow : public QWidget {
  Q_OBJECT
public:
  BandWindow(Receiver *receiver, const Schedule *schedule);
  BandView *view() const { return m_view; }
  void open();
  // Shows the band of BroadcastBands::All at `index`.
  void showBand(int index);

  std::function<void(const QString &)> tell;

private:
  BandView *m_view;
  QComboBox *m_band;
  QLabel *m_status;
  Receiver *m_receiver;
};
