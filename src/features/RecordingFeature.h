#pragma once

#include "RecordingFile.h"
#include "ServerFeature.h"

#include <QElapsedTimer>
#include <QTimer>

#include <functional>
#include <memory>

class SoundStream;

// What recordings keep between starts.
struct RecordingSettings {
  QString folder; // empty: the user's music folder, "ekd500/"
  int bitrate = RecordingFile::DefaultBitrate;
};

// Recording what the receiver plays, now: the same capture the pages hear, written to a file of
// its own in the recordings folder, named by the time, the frequency, the mode and the station.
// Its status: whether it records, the file, the seconds so far ("clients"), and why it ended.
class RecordingFeature : public ServerFeature {
  Q_OBJECT
public:
  RecordingFeature(SoundStream *stream, const RecordingSettings &settings,
                   QObject *parent = nullptr);
  ~RecordingFeature() override;

  // What is being received now (the frequency, mode, bandwidth and station); the session sets it.
  std::function<RecordingTags()> describe;

  // The folder from the command line (empty: as remembered).
  void start(const QString &folder);
  QString folder() const;
  // Starts a recording of what is received now; false with the reason in the status.
  bool record();
  void stop();
  QString request(bool on) override;
  Status status() const override;
  bool recording() const { return m_file != nullptr; }
  double seconds() const;
  RecordingSettings settings() const { return m_settings; }

private:
  void take(const qint16 *samples, qsizetype n);
  void end(const QString &why);

  SoundStream *m_stream;
  RecordingSettings m_settings;
  std::unique_ptr<RecordingFile> m_file;
  QString m_lastFile;
  QTimer m_tick; // the length shown, once a second
};
