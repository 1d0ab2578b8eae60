#pragma once

#include "RecordingTimer.h"
#include "TimerBook.h"

#include <QDateTime>
#include <QWidget>

#include <functional>
#include <map>
#include <optional>
#include <vector>

class QLabel;
class QTableWidget;

// The timers: each with its station, frequency, times, days and its next run; the one recording
// now marked, and the ones one receiver cannot serve together shown before they happen. New,
// edit (a double-click) and delete; the recordings folder one click away. It knows the timers
// through their book.
class TimersWindow : public QWidget {
  Q_OBJECT
public:
  enum Column { Name, Khz, Mode, Times, Days, Next, Overlap, Columns };

  explicit TimersWindow(TimerBook *book);

  // The dialog (tests answer it themselves).
  std::function<std::optional<RecordingTimer>(const RecordingTimer &)> edit;
  // Why no timer can record now (no sound input); empty when one can (the session's).
  std::function<QString()> cannotRecord;
  // What "New" starts from: the next quarter hour, and what the receiver is on (the session's).
  std::function<RecordingTimer()> newTimer;
  std::function<bool(const QString &question)> confirm;
  std::function<void(const QString &)> tell;
  std::function<void()> openFolder;

  void open();
  void refill();
  // Asks for a new timer starting from `t` and stores it; false when cancelled or refused.
  bool create(const RecordingTimer &t);
  bool editRow(int row);
  bool deleteRow(int row);
  QTableWidget *table() const { return m_table; }

private:
  std::map<qint64, QString> overlapsOf(int &clashes) const;
  TimerBook *m_book;
  QTableWidget *m_table;
  QLabel *m_status;
  std::vector<RecordingTimer> m_shown;
};
