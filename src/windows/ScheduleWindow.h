#pragma once

#include "Schedule.h"

#include <QWidget>

#include <functional>

class OnAirMatcher;
class Receiver;
class StationFile;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QTableWidget;
struct Station;

// The broadcast schedule in its own window, with filters; it follows the receiver's frequency,
// a double-click tunes and "Zu meinen Stationen" copies an entry to the station list.
class ScheduleWindow : public QWidget {
  Q_OBJECT
public:
  // The table's columns: kHz, UTC, days, station, language, target, country, site, power,
  // remarks.
  enum : int { SiteColumn = 7, PowerColumn = 8, Columns = 10 };

  ScheduleWindow(Receiver *receiver, const Schedule *schedule, OnAirMatcher *matcher);

  // Copies an entry to the station list; what came of it, for the operator.
  std::function<QString(const Station &)> addStation;
  // "Aufnehmen …": a timer for an entry, to be asked for and kept by the session.
  std::function<void(const ScheduleEntry &)> recordLater;
  // Messages to the operator.
  std::function<void(const QString &)> tell;
  // Opens the band view on a band (an index into BroadcastBands::All).
  std::function<void(int band)> showBand;
  // Removes the entries of one loaded file (the session stores it; the window follows).
  std::function<void(const QString &source)> removeSource;
  // Asked before a file's entries are removed; tests replace it.
  std::function<bool(const QString &question)> confirm;
  // The loaded files with their seasons, and a warning for a season that is over.
  QString sourcesText() const;
  // The same for the window: an ended season marked red, the others not.
  QString sourcesHtml() const;
  std::function<QDate()> today = [] { return QDateTime::currentDateTimeUtc().date(); };

  // Shown afresh and brought to the front.
  void open();
  void refill();

private:
  // The rows point into the schedule: made again when it was replaced since.
  bool stale() const { return m_generation != m_schedule->generation(); }
  void tuneRow(int row);
  void selectNearest();
  void addRow();
  void recordRow();
  void showSources();
  // The loaded files in the order met, each with its number of entries.
  QList<QPair<QString, int>> loadedSources() const;

  Receiver *m_receiver;
  const Schedule *m_schedule;
  OnAirMatcher *m_matcher;
  qint64 m_filledMinute = -1;
  quint64 m_generation = 0;
  QCheckBox *m_nowOnly;
  QCheckBox *m_ended; // entries of seasons that are over, greyed
  QComboBox *m_band;
  QLineEdit *m_language, *m_target, *m_text;
  QComboBox *m_sort;
  QTableWidget *m_table;
  QLabel *m_status;
  QLabel *m_sources;
  std::vector<const ScheduleEntry *> m_shown;
};
