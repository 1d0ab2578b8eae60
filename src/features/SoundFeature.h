#pragma once

#include "ServerFeature.h"
#include "SoundCapture.h"
#include "SoundStream.h"

// What the sound keeps between starts.
struct SoundSettings {
  QString input;                             // an input's id or name, "off", empty: the default
  int bitrate = SoundStream::DefaultBitrate; // of the Opus stream, bits per second
  int frameMs = SoundStream::DefaultFrameMs; // 10 or 20
};

// The receiver's sound from a sound card's input, for the pages that listen (and what else
// takes it): one capture, run only while somebody listens. Its status says which input, how
// many listen, and what is wrong with the input; the rest of the program goes on whatever the
// sound does.
class SoundFeature : public ServerFeature {
  Q_OBJECT
public:
  explicit SoundFeature(const SoundSettings &settings, QObject *parent = nullptr);

  // With the input ("off", a name; empty: the system's default) and the bit rate asked for,
  // remembered at once.
  void start(const SoundSettings &asked);
  // No capture any more; the input chosen stays remembered.
  void stop() override;
  // From the menu: an input by its id ("off": none, empty: the system's default).
  void choose(const QString &input);
  QString request(bool on) override;
  Status status() const override;

  SoundSettings settings() const { return m_settings; }
  SoundStream &stream() { return m_stream; }

private:
  void remember(const SoundSettings &settings);

  SoundSettings m_settings;
  SoundStream m_stream;
  SoundCapture m_capture{&m_stream};
  QString m_lastInput; // switched back on from the menu
};
