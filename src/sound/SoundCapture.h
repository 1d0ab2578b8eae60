#pragma once

#include "SampleConverter.h"

#include <QAudioDevice>
#include <QElapsedTimer>
#include <QObject>
#include <QPointer>
#include <QTimer>

#include <memory>
#include <optional>

class QAudioSource;
class QIODevice;
class QMediaDevices;
class SoundStream;

// The receiver's audio from a sound card's input into the stream, through Qt Multimedia (on
// Linux the sound server, PulseAudio or PipeWire). It runs only while the stream is wanted.
// Trouble (no such input, an input that vanished, a server that went away, an input that has
// gone silent at the driver) goes into the stream's state in the user's language, and the
// capture tries again until its input is back.
class SoundCapture : public QObject {
  Q_OBJECT
public:
  static constexpr int BufferMs = 20;   // what the source holds before we read
  static constexpr int RetryMs = 2000;  // looking for the input again
  static constexpr int SilentMs = 3000; // no data this long while running: trouble

  struct Input {
    QByteArray id;
    QString description;
    bool isDefault = false;
  };
  static QList<Input> inputs();

  explicit SoundCapture(SoundStream *stream, QObject *parent = nullptr);
  ~SoundCapture() override;

  // "" the system's default input, "off" none, else an input's id or its description.
  void setInput(const QString &choice);
  QString input() const { return m_choice; }
  bool off() const { return m_choice == QLatin1String("off"); }

private:
  void follow(bool wanted);
  void watchDevices();
  void start();
  void stop();
  void dropSource();
  void read();
  void trouble(const QString &why);
  void check();
  std::optional<QAudioDevice> device() const;

  SoundStream *m_stream;
  QMediaDevices *m_devices = nullptr;
  QString m_choice;
  // A child, so that one whose deletion was deferred goes with the capture at the latest.
  QAudioSource *m_source = nullptr;
  QPointer<QIODevice> m_io;
  std::unique_ptr<SampleConverter> m_converter;
  std::vector<qint16> m_samples;
  QByteArray m_deviceId;
  QString m_deviceName;
  QTimer m_retry, m_watch;
  QElapsedTimer m_heard; // the last data from the input
  bool m_lost = false;   // trouble said; retrying until the input is back
};
