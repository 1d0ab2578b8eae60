#pragma once

#include "Schedule.h"

#include <QWidget>

#include <functional>

class FrontPanel;
class StationStore;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QTableWidget;
struct ReceiverState;
struct Station;

// The broadcast schedule: loaded into the station file, matched to the receiver's frequency
// and the UTC clock after every status reply (the best match goes to the panel's window title
// and the frequency display's tooltip), and shown in its own window with filters, where a
// double-click tunes and "Zu meinen Stationen" copies an entry to the station list.
class ScheduleWindow : public QWidget {
  Q_OBJECT
public:
  ScheduleWindow(FrontPanel *panel, StationStore *store);

  // Reads an EiBi file and replaces the schedule with it; the summary, or why it failed.
  bool loadFile(const QString &path, QString *summary);
  const Schedule &schedule() const { return m_schedule; }
  // The clock the matching uses; tests set it.
  std::function<QDateTime()> now = [] { return QDateTime::currentDateTimeUtc(); };
  // Copies an entry to the station list.
  std::function<bool(const Station &)> addStation;
  // Messages to the operator.
  std::function<void(const QString &)> tell;

  // What is on the air now at the receiver's frequency, best first.
  std::vector<const ScheduleEntry *> onAirHere() const;

  static QString describe(const ScheduleEntry &e);

private:
  void follow(const ReceiverState &state, unsigned what);
  void refill();
  void tuneRow(int row);
  void addRow();
  double toleranceKhz() const;

  FrontPanel *m_panel;
  StationStore *m_store;
  Schedule m_schedule;
  double m_khz = -1;
  int m_bandwidth = 0;
  QCheckBox *m_nowOnly;
  QComboBox *m_band;
  QLineEdit *m_language, *m_target, *m_text;
  QComboBox *m_sort;
  QTableWidget *m_table;
  QLabel *m_status;
  std::vector<const ScheduleEntry *> m_shown;
};
