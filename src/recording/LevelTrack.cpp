/*
 * Turns level readings into a CSV with one line a second. reading() gathers the extremes of the
 * current second in m_second; when another second begins, until() has writeSecond() write it and
 * fills any gap. open() comes first, as it clears the last run's state, and until() goes before
 * close(), which writes no pending second itself.
 */
#include "LevelTrack.h"

#include "RecordingFile.h"

#include <QDateTime>

#include <algorithm>

bool LevelTrack::open(const QString &recording) {
  close();
  m_second = m_written = {};
  m_maxLevel = m_maxHeld = 0;
  m_file.setFileName(recordingLevelsPath(recording));
  // Not in text mode: the same bytes on every system (and through the page).
  if (!m_file.open(QIODevice::WriteOnly | QIODevice::NewOnly))
    return false;
  m_file.write("utc;min_dbuv;max_dbuv;held_dbuv\n");
  return true;
}

void LevelTrack::startAt(qint64 second, float level, float held) {
  m_level = level;
  m_second = {second, level, level, held};
}

void LevelTrack::reading(qint64 at, float level, float held) {
  if (m_second.at != at) {
    until(at);
    m_second = {at, level, level, held};
  }
  // Set only after until() has run, so a gap is filled with the level before it, not with this
  // one.
  m_level = level;
  m_second.min = std::min(m_second.min, level);
  m_second.max = std::max(m_second.max, level);
  m_second.held = held;
  m_maxLevel = std::max(m_maxLevel, double(level));
  m_maxHeld = std::max(m_maxHeld, double(held));
}

void LevelTrack::writeSecond() {
  if (m_second.at < 0 || !m_file.isOpen())
    return;
  const QByteArray line =
      QDateTime::fromSecsSinceEpoch(m_second.at, Qt::UTC).toString(Qt::ISODate).toLatin1() + ';' +
      QByteArray::number(m_second.min) + ';' + QByteArray::number(m_second.max) + ';' +
      QByteArray::number(m_second.held) + '\n';
  if (m_file.write(line) != line.size())
    m_file.close(); // the disk is full: the sound's own file says so
  m_written = m_second;
  m_second.at = -1;
}

void LevelTrack::until(qint64 until) {
  if (m_second.at >= 0 && m_second.at < until)
    writeSecond();
  // With second 100 just written and a reading at 103, this adds lines for 101 and 102; 103 stays
  // open.
  while (m_written.at >= 0 && m_written.at + 1 < until && m_second.at < 0 && m_file.isOpen()) {
    m_second = {m_written.at + 1, m_level, m_level, m_written.held};
    writeSecond();
  }
}

void LevelTrack::flush() {
  if (m_file.isOpen())
    m_file.flush();
}

void LevelTrack::close() { m_file.close(); }
