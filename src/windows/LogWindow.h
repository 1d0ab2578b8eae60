#pragma once

#include "ReceptionLog.h"

#include <QDateTime>
#include <QWidget>

#include <functional>
#include <optional>

class Receiver;
class QComboBox;
class QLineEdit;
class QTableWidget;
class QUrl;

// The reception log: F11 (or the level display's menu) logs what the receiver shows now with
// a remark and a SINPO code; F12 opens the log, which sorts, filters by text, band and date,
// takes edits, exports CSV and ADIF and writes a reception report for an entry.
class LogWindow : public QWidget {
  Q_OBJECT
public:
  LogWindow(Receiver *receiver, ReceptionLog *log);

  // What the operator adds to an entry.
  struct Asked {
    QString remark, sinpo;
  };

  // Logs the receiver's present state; false with a message when it cannot be stored.
  bool logNow();
  // Logs the stations a scan heard, each with its level; false with a message on failure.
  bool logScan(const std::vector<StationScan::Result> &results);
  void open();

  // Seams: the remark asked for (nullopt: cancelled), the station and schedule names at a
  // frequency, the clock, and messages.
  std::function<std::optional<Asked>(const QString &what)> askRemark;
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
  // The entries shown (after the filters), in the log's order.
  const std::vector<ReceptionLog::Entry> &shown() const { return m_shown; }
  // The filters: text (station, remark, …), band (index into BroadcastBands::All) and the
  // last days (0: all).
  void setFilters(const QString &text, int band, int days);
  bool saveCsv(const QString &path);
  bool saveAdif(const QString &path);
  // Shows the reception report of the entry in the table's row (a dialog to copy from).
  void showReport(int row);
  // A recording's entry: plays its file, opens its folder, shows its level history.
  // False where the row has no recording or its file is gone (said through `tell`).
  bool playRecording(int row);
  bool openRecordingFolder(int row);
  bool showRecordingLevels(int row);

  // The column after the log's own: the recording's file and length.
  static constexpr int RecordingColumn = ReceptionLog::Columns;
  // How files and folders are opened (the desktop's player, its file manager); tests set it.
  std::function<bool(const QUrl &)> openUrl;

private:
  void makeFilters();
  void makeTable();
  void storeEdits();
  void offerRowActions();
  StorageResult saveKept();
  const ReceptionLog::Entry *recordingAt(int row);

  Receiver *m_receiver;
  ReceptionLog *m_log;
  QLineEdit *m_filter;
  QComboBox *m_band, *m_days;
  QTableWidget *m_table;
  std::vector<ReceptionLog::Entry> m_shown;
  bool m_filling = false;
  std::vector<ReceptionLog::Entry> m_unsaved;
};
