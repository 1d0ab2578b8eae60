/*
 * Stamps what the receiver reports with the time and files it: a status change as a frequency, if
 * known, and a level change as a reading.
 */
#include "LevelRecorder.h"

#include "Receiver.h"

#include <QDateTime>

LevelRecorder::LevelRecorder(Receiver *receiver, QObject *parent) : QObject(parent) {
  now = [] { return QDateTime::currentMSecsSinceEpoch(); };
  connect(receiver, &Receiver::changed, this,
          [this](const ReceiverView &view, unsigned what) { record(view.reported, what); });
}

void LevelRecorder::record(const ReceiverState &state, unsigned what) {
  const qint64 t = now();
  if (what & ReceiverState::Status) {
    if (const auto khz = state.frequencyKhz())
      m_history.frequency(t, *khz);
  }
  if (what & ReceiverState::Level) {
    // Kept before the signal goes out, so a listener already finds the reading in the history.
    m_history.add(t, state.levelDbuv(), state.heldDbuv());
    Q_EMIT recorded(t);
  }
}
