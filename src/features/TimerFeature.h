#pragma once

#include "RecordingTimer.h"
#include "StorageResult.h"
#include "TimerBook.h"
#include "TimerTable.h"

#include <QDateTime>
#include <QObject>
#include <QTimer>

#include <functional>
#include <map>
#include <optional>
#include <set>
#include <vector>

class Receiver;
class RecordingFeature;
class StationFile;

// The timers at work: a minute before a run the operator is told; at its start minus the margin
// the receiver is tuned through its typed requests, marked busy (the panel asks, rigctld and
// the page are refused) and the recording starts; at its stop plus the margin it ends and the
// receiver is free. A run that ended while the program did not run (or the receiver was another
// timer's) is reported as missed, once, and the timer's next run comes all the same. The clock
// is a function the tests set; they call check() where the program's own timer would.
class TimerFeature : public QObject {
  Q_OBJECT
public:
  static constexpr int WarnAheadS = 60;
  // A run begun later than this after its moment says so in its log entry.
  static constexpr int LateS = 5;
  // Runs missed longer ago than this are not counted.
  static constexpr int MissedDaysBack = 366;

  TimerFeature(Receiver *receiver, RecordingFeature *recordings, StationFile *file,
               QObject *parent = nullptr);
  ~TimerFeature() override;

  std::function<QDateTime()> now = [] { return QDateTime::currentDateTimeUtc(); };

  // Reads the timers from the station file, reports the runs missed since the program last ran,
  // and keeps the time from then on.
  void start();
  const std::vector<RecordingTimer> &timers() const { return m_timers; }
  // A new timer's runs count from now on: one whose run has begun starts at once, late.
  StorageResult add(RecordingTimer &t);
  StorageResult update(const RecordingTimer &t);
  StorageResult remove(qint64 id);
  // The pairs of timers one receiver cannot serve, from now on.
  std::vector<TimerOverlap> overlaps() const;
  // The timer whose run has the receiver now; none: free.
  const RecordingTimer *running() const;
  // The timers as a window reads and changes them.
  TimerBook &book() { return m_book; }

  // Does what is due at now(): the warning, the start, the end, the missed.
  void check();
  // The program ends: a run going on ends now (its recording closed and logged), nothing more
  // is started.
  void stop();
  // "6005 kHz A3 6000 Hz, 21:00–22:00 UTC"
  static QString describe(const RecordingTimer &t);

Q_SIGNALS:
  void timersChanged();
  // A minute before a timer takes the receiver, in the user's language.
  void comingUp(const QString &message);
  void started(const QString &message);
  void finished();
  // A run that did not happen (at start: the last of each timer, with how many there were).
  void missed(const RecordingTimer &timer, const RecordingTimer::Run &run, const QString &message);

private:
  class Book : public TimerBook {
  public:
    explicit Book(TimerFeature &timers) : m_timers(timers) {}
    std::vector<RecordingTimer> timers() const override { return m_timers.timers(); }
    std::vector<TimerOverlap> overlaps() const override { return m_timers.overlaps(); }
    std::optional<qint64> running() const override {
      const RecordingTimer *t = m_timers.running();
      return t ? std::optional(t->id) : std::nullopt;
    }
    StorageResult add(RecordingTimer &t) override { return m_timers.add(t); }
    StorageResult update(const RecordingTimer &t) override { return m_timers.update(t); }
    StorageResult remove(qint64 id) override { return m_timers.remove(id); }
    QDateTime now() const override { return m_timers.now(); }

  private:
    TimerFeature &m_timers;
  } m_book{*this};

  void begin(const RecordingTimer &t, const RecordingTimer::Run &run);
  void finishRun();
  void reportMissed(RecordingTimer &timer, const QDateTime &t);
  void markDone(RecordingTimer &t, const QDateTime &until);
  void arm();
  RecordingTimer *find(qint64 id);

  Receiver *m_receiver;
  RecordingFeature *m_recordings;
  TimerTable m_table;
  std::vector<RecordingTimer> m_timers;
  struct Active {
    RecordingTimer timer;
    RecordingTimer::Run run;
  };
  std::optional<Active> m_active;
  std::map<qint64, QDateTime> m_warned;  // the run each timer was warned of
  std::map<qint64, QString> m_blockedBy; // timers kept waiting by a running one
  std::set<qint64> m_resuming;           // runs cut short by the program's end, taken up again
  QTimer m_wake;
};
