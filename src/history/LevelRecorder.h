#pragma once

#include "LevelHistory.h"

#include <QObject>

#include <functional>

class Receiver;
struct ReceiverState;

// Keeps the level history from the first reading on, whether or not anybody looks at it:
// every level reading with the held maximum shown then, and every change of frequency.
class LevelRecorder : public QObject {
  Q_OBJECT
public:
  explicit LevelRecorder(Receiver *receiver, QObject *parent = nullptr);

  const LevelHistory &history() const { return m_history; }
  LevelHistory &history() { return m_history; }
  // The clock the readings are stamped with (UTC ms); tests set it.
  std::function<qint64()> now;

Q_SIGNALS:
  // A reading was kept, stamped `ms`.
  void recorded(qint64 ms);

private:
  void record(const ReceiverState &state, unsigned what);

  LevelHistory m_history;
};
