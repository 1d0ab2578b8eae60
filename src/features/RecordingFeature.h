#pragma once

#include "LevelTrack.h"
#include "Recorder.h"
#include "RecordingFile.h"
#include "ServerFeature.h"

#include <QElapsedTimer>
#include <QStringList>
#include <QTimer>

#include <functional>
#include <memory>

class Receiver;
class SoundStream;
struct ReceiverState;

// What recordings keep between starts.
struct RecordingSettings {
  QString folder; // empty: the user's music folder, "ekd500/"
  int bitrate = RecordingFile::DefaultBitrate;
  RecordingFile::Format format = RecordingFile::Format::Opus;
};

// Recording what the receiver plays, now: the same capture the pages hear, written to a file of
// its own in the recordings folder, named by the time, the frequency, the mode and the station.
// Its status: whether it records, the file, the seconds so far ("clients"), and why it ended.
// Beside each file the level history of its span is kept (".levels.csv", one line a second);
// what happened to the sound on the way (the input gone, back) is noted with the time.
class RecordingFeature : public ServerFeature, public Recorder {
  Q_OBJECT
public:
  // A recording that ended, for its log entry.
  struct Done {
    QString path, levels; // the file and its level history
    RecordingTags tags;
    QDateTime began, ended; // UTC
    double seconds = 0;
    QString origin;                // what made it ("Timer „…“"); empty: recorded by hand
    QString problem;               // why it ended early; empty: stopped as asked
    QStringList events;            // "21:13:05 UTC: …", what happened on the way
    double maxLevel = 0, held = 0; // dBµV over its span
  };

  RecordingFeature(SoundStream *stream, Receiver *receiver, const RecordingSettings &settings,
                   QObject *parent = nullptr);
  ~RecordingFeature() override;

  // What is being received now (the frequency, mode, bandwidth and station); the session sets it.
  std::function<RecordingTags()> describe;

  // The folder and the format asked for, remembered at once.
  void start(const RecordingSettings &asked);
  QString folder() const;
  // Starts a recording of what is received now; false with the reason in the status.
  bool record();
  // Starts a recording described by `tags`, made by `origin` (a timer); one already running
  // ends first.
  bool record(const RecordingTags &tags, const QString &origin);
  // Ends the recording running; the settings stay.
  void stop() override;
  // Notes what happened to the recording running, with the time, for its log entry.
  void note(const QString &what);
  QString request(bool on) override;
  // What the receiver's gate records through.
  QString startRecording(const RecordingAsked &what) override;
  void endRecording(const QString &why) override;
  bool recordingRuns() const override { return recording(); }
  Status status() const override;
  RecordingStatus recordingStatus() const;
  bool recording() const { return m_file != nullptr; }
  double seconds() const;
  RecordingSettings settings() const { return m_settings; }
  // The clock of the level history and the notes (UTC); tests set it.
  std::function<QDateTime()> now = [] { return QDateTime::currentDateTimeUtc(); };

Q_SIGNALS:
  void ended(const RecordingFeature::Done &done);

private:
  bool refuse(const QString &cannot);
  void begin(std::unique_ptr<RecordingFile> file, const QString &path);
  void take(const qint16 *samples, qsizetype n);
  void end(const QString &why);
  void follow(const ReceiverState &state, unsigned what);
  void check();
  // While the input is gone: silence up to now, so that the file's length stays its wall time
  // and lines up with its level history second by second.
  void padToNow();
  void renameSettled();

  SoundStream *m_stream;
  Receiver *m_receiver;
  RecordingSettings m_settings;
  std::unique_ptr<RecordingFile> m_file;
  QString m_lastFile;
  QMetaObject::Connection m_following; // the receiver's readings, while it records
  QTimer m_tick;                       // the length shown and the file looked for, once a second
  Done m_done;
  LevelTrack m_levels;
  QString m_soundProblem;
  bool m_inputGone = false;   // the capture stopped with a problem: the file gets silence
  bool m_unsettled = false;   // begun before the receiver's first status
  bool m_settledLate = false; // that status came while it recorded: named after it at the end
};
