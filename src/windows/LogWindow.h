#pragma once

#include "ReceptionLog.h"

#include <QDateTime>
#include <QWidget>

#include <functional>
#include <optional>

class Receiver;
class QLineEdit;
class QTableWidget;

// The reception log: F11 (or the level display's menu) logs what the receiver shows now with
// a remark; F12 opens the log, which sorts, filters, takes edits and exports CSV.
class LogWindow : public QWidget {
  Q_OBJECT
public:
  LogWindow(Receiver *receiver, ReceptionLog *log);

  // Logs the receiver's present state; false with a message when it cannot be stored.
  bool logNow();
  void open();

  // Seams: the remark asked for (nullopt: cancelled), the station and schedule names at a
  // frequency, the clock, and messages.
  std::function<std::optional<QString>(const QString &what)> askRemark;
  std::function<QString(double khz)> stationAt;
  std::function<QString()> scheduleNow;
  std::function<QDateTime()> now = [] { return QDateTime::currentDateTimeUtc(); };
  std::function<void(const QString &)> tell;
  // Asked before entries are deleted.
  std::function<bool(const QString &question)> confirm;
  // The file went away under the program: offers to save the list elsewhere (see the panel).
  std::function<bool(const QString &why)> rescue;

  void refill();
  // Entries that could not be stored (the file went read-only, the table is not ours): kept
  // with what was typed, and stored again before the next one.
  const std::vector<ReceptionLog::Entry> &unsaved() const { return m_unsaved; }

  // Deletes the entries marked in the table, after asking.
  void deleteSelected();

private:
  StorageResult saveKept();

  Receiver *m_receiver;
  ReceptionLog *m_log;
  QLineEdit *m_filter;
  QTableWidget *m_table;
  bool m_filling = false;
  std::vector<ReceptionLog::Entry> m_unsaved;
};
