#pragma once

#include "Decimator.h"
#include "SoundPackets.h"

#include <QObject>
#include <QString>

#include <memory>
#include <vector>

struct OpusEncoder;

// The receiver's sound once for everyone: the capture feeds it 48 kHz mono samples, it cuts
// them into frames, encodes each frame once per codec that somebody listens to, and hands the
// same packet to every listener. It knows nothing of sound cards or sockets; it says when
// somebody wants sound (demandChanged), so the capture runs only then, and it carries the
// capture's state (running, the input's name, what is wrong) to whoever shows it.
class SoundStream : public QObject {
  Q_OBJECT
public:
  static constexpr int Rate = 48000;
  static constexpr int PcmRate = Rate / Decimator::Factor;
  static constexpr int DefaultBitrate = 32000;
  static constexpr int MinBitrate = 6000, MaxBitrate = 128000;
  static constexpr int DefaultFrameMs = 20;

  struct Format {
    SoundPackets::Codec codec = SoundPackets::Codec::Opus;
    int rate = Rate;
    int frameMs = DefaultFrameMs;
    int bitrate = 0; // Opus only
    bool operator==(const Format &) const = default;
  };
  struct State {
    bool running = false;
    QString input;   // the input's name, as the sound server gives it
    QString problem; // in the user's language; empty: none
    bool operator==(const State &) const = default;
  };

  explicit SoundStream(QObject *parent = nullptr);
  ~SoundStream() override;

  // Takes effect at the next frame; frameMs is 10 or 20, the bit rate within its bounds.
  void setBitrate(int bitsPerSecond);
  void setFrameMs(int ms);
  int bitrate() const { return m_bitrate; }
  int frameMs() const { return m_frameMs; }
  Format format(SoundPackets::Codec codec) const;

  // A listener's wish for one codec; each call to listen() is ended by one call to unlisten().
  void listen(SoundPackets::Codec codec);
  void unlisten(SoundPackets::Codec codec);
  int listeners() const { return m_listeners[0] + m_listeners[1]; }
  // A recording takes the samples themselves (and encodes them its own way): the capture runs
  // for it as for a page.
  void record(bool on);
  bool wanted() const { return listeners() + m_recorders > 0; }

  // From the capture: 48 kHz mono, the first sample taken at capturedMs (ms since 1970).
  void feed(const qint16 *samples, qsizetype n, double capturedMs);
  // The capture starts anew (another input, or the same one back): frames start afresh.
  void restart();

  void setState(const State &state);
  State state() const { return m_state; }

Q_SIGNALS:
  void packet(SoundPackets::Codec codec, const QByteArray &wire);
  // For recordings: 48 kHz mono as it comes, the first sample taken at capturedMs.
  void samples(const qint16 *samples, qsizetype n, double capturedMs);
  void demandChanged(bool wanted);
  void stateChanged();
  void formatChanged();

private:
  void frame(const qint16 *samples, double capturedMs);
  bool encoderReady();

  OpusEncoder *m_opus = nullptr;
  Decimator m_decimator;
  int m_bitrate = DefaultBitrate;
  int m_frameMs = DefaultFrameMs;
  int m_encoderFrameMs = 0;
  int m_encoderBitrate = 0;
  int m_listeners[2] = {0, 0}; // Opus, PCM
  int m_recorders = 0;
  quint32 m_seq[2] = {0, 0};
  std::vector<qint16> m_pending; // samples short of a frame
  double m_pendingAt = 0;        // capture time of m_pending's first sample
  std::vector<qint16> m_pcm;
  std::vector<unsigned char> m_encoded;
  State m_state;
};
