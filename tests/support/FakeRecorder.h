#pragma once

#include "Recorder.h"

#include <QStringList>

// What records, by hand: counts what the receiver's gate let through and says no when told to.
struct FakeRecorder : Recorder {
  bool runs = false;
  int started = 0, ended = 0;
  QString refuse;      // not empty: a start fails with these words
  QStringList notes;   // what an end was told
  RecordingAsked last; // what the last start was of

  QString startRecording(const RecordingAsked &what) override {
    if (!refuse.isEmpty())
      return refuse;
    ++started;
    last = what;
    runs = true;
    return {};
  }
  void endRecording(const QString &note) override {
    ++ended;
    if (!note.isEmpty())
      notes << note;
    runs = false;
  }
  bool recordingRuns() const override { return runs; }
};
