#pragma once

#include <QFile>
#include <QString>

// The level history beside a recording (".levels.csv"), one line a second: the lowest, the
// highest and the held level the receiver reported in it. A second the receiver sent no new
// reading in (a steady level, a busy machine) carries the last reading, so that the history
// lines up with the sound second by second. A help beside the sound: a recording goes on
// without it.
class LevelTrack {
public:
  // Begins the history beside `recording`; false (with error()) where it cannot be written.
  bool open(const QString &recording);
  // The level at the start (the receiver shows one before a new reading comes).
  void startAt(qint64 second, float level, float held);
  // A reading in second `at` (seconds since the epoch, UTC).
  void reading(qint64 at, float level, float held);
  // Every second before `until` gets its line.
  void until(qint64 until);
  void flush();
  void close();
  QString path() const { return m_file.isOpen() ? m_file.fileName() : QString(); }
  QString error() const { return m_file.errorString(); }
  // Over the span: the highest level and held maximum reported (a retune on the way starts the
  // receiver's held maximum again).
  double maxLevel() const { return m_maxLevel; }
  double maxHeld() const { return m_maxHeld; }

private:
  void writeSecond();

  QFile m_file;
  struct Second {
    qint64 at = -1; // s since the epoch; -1: none yet
    float min = 0, max = 0, held = 0;
  } m_second, m_written; // the second being read, the last line written
  float m_level = 0;     // the last reading, carried into a second that brought none
  double m_maxLevel = 0, m_maxHeld = 0;
};
