#pragma once

#include "RecordingTimer.h"

#include <QDateTime>
#include <QDialog>

#include <optional>

class QCheckBox;
class QComboBox;
class QDateEdit;
class QDoubleSpinBox;
class QLabel;
class QLineEdit;
class QSpinBox;
class QTimeEdit;
struct ScheduleEntry;

// "Aufnehmen …": a timer's frequency, mode, bandwidth, start and stop (UTC), its days (once,
// daily, chosen weekdays) and its margins, checked before it is taken.
class TimerDialog : public QDialog {
  Q_OBJECT
public:
  explicit TimerDialog(const RecordingTimer &t, QWidget *parent = nullptr);
  // The timer as filled in; its reason when it cannot run (the dialog stays open on OK then).
  RecordingTimer timer() const;

  // A broadcast of the schedule as a timer: its station, frequency, times and days, until its
  // season ends; A3 with the broadcast filter. One on the air round the clock (0000-2400) gets
  // the next full hour, once, since a timer records less than a day; its note says so.
  static RecordingTimer fromSchedule(const ScheduleEntry &e, const QString &described,
                                     const QDateTime &now);
  // Something to record from now on (the station list): today, from the next quarter hour, an
  // hour long.
  static RecordingTimer startingSoon(const QString &name, double khz, int mode, int bandwidth,
                                     const QDateTime &now);
  // Opens the dialog; the timer as accepted, none when cancelled.
  static std::optional<RecordingTimer> ask(QWidget *parent, const RecordingTimer &t);

protected:
  bool eventFilter(QObject *watched, QEvent *event) override;

private:
  void accept() override;
  void showDays();

  qint64 m_id;
  qint64 m_doneUntil;
  QString m_schedule;
  QLineEdit *m_name;
  QDoubleSpinBox *m_khz;
  QComboBox *m_mode, *m_bandwidth, *m_repeat;
  QTimeEdit *m_start, *m_stop;
  QDateEdit *m_first, *m_last;
  QCheckBox *m_hasLast;
  QCheckBox *m_day[7];
  QSpinBox *m_before, *m_after;
  QLabel *m_note, *m_problem;
};
