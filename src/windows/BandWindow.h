#pragma once

#include "BandPlan.h"
#include "Schedule.h"

#include <QWidget>

#include <functional>

class QComboBox;
class QLabel;
class QPainter;
class QTreeWidget;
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
  // The range shown changed (zoomed, panned, another band).
  std::function<void()> rangeChanged;
  // Today's transmissions in the range shown, by frequency, each once, and whether on the air.
  std::vector<std::pair<const ScheduleEntry *, bool>> entriesShown() const;
  // The menu of one transmission: tune it, or set a timer for it.
  void entryMenu(const ScheduleEntry &entry, const QPoint &globalAt);

protected:
  void paintEvent(QPaintEvent *) override;
  bool event(QEvent *e) override;
  void wheelEvent(QWheelEvent *e) override;
  void mousePressEvent(QMouseEvent *e) override;
  void mouseMoveEvent(QMouseEvent *e) override;
  void mouseReleaseEvent(QMouseEvent *e) override;
  void contextMenuEvent(QContextMenuEvent *e) override;

private:
  void drawScales(QPainter &p, const QRect &area, const BandPlan::View &v) const;
  BandPlan::View view() const;

  Receiver *m_receiver;
  const Schedule *m_schedule;
  double m_from = 5900, m_to = 6200;
  QPoint m_pressAt;
  double m_pressFrom = 0, m_pressTo = 0;
  bool m_dragging = false, m_pressed = false;
};

// The band view's window: a band to choose, the view, beside it the same transmissions as a
// list (the keyboard's and a screen reader's way in: Enter tunes, the menu key records), and a
// line for messages.
class BandWindow : public QWidget {
  Q_OBJECT
public:
  BandWindow(Receiver *receiver, const Schedule *schedule);
  BandView *view() const { return m_view; }
  void open();
  // Shows the band of BroadcastBands::All at `index`.
  void showBand(int index);

  std::function<void(const QString &)> tell;
  QTreeWidget *list() const { return m_list; }

private:
  void makeList();
  void wireList();
  void fillList();

  BandView *m_view;
  QTreeWidget *m_list;
  QComboBox *m_band;
  QLabel *m_status;
  Receiver *m_receiver;
};
