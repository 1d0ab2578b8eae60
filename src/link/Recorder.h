#pragma once

#include "ReceiverRequest.h"

#include <QString>

// What the receiver's gate records through once its rules let a recording start or end.
class Recorder {
public:
  // Starts a recording of `what` (one running ends first); why it did not, empty once it runs.
  virtual QString startRecording(const RecordingAsked &what) = 0;
  // Ends the recording running; `note` is kept with it (empty: ended as asked).
  virtual void endRecording(const QString &note) = 0;
  virtual bool recordingRuns() const = 0;

protected:
  ~Recorder() = default;
};
