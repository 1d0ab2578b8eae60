#pragma once

#include <QByteArray>
#include <QtGlobal>

#include <vector>

// Whatever the sound card gives (8, 16 or 32 bits or float, any number of channels, any rate)
// as the 48 kHz mono 16-bit samples the stream takes: channels averaged, linear interpolation
// between rates. Keeps the odd bytes and the interpolation's place between calls.
class SampleConverter {
public:
  enum class Sample { UInt8, Int16, Int32, Float };
  static constexpr int Rate = 48000;

  SampleConverter(int rate, int channels, Sample sample);
  // Appends to `out` what `bytes` (and the bytes kept from the last call) make.
  void push(const QByteArray &bytes, std::vector<qint16> &out);
  // The source's bytes for `ms` milliseconds, for the capture's buffer size.
  int bytesFor(int ms) const;
  bool passesThrough() const {
    return m_rate == Rate && m_channels == 1 && m_sample == Sample::Int16;
  }

private:
  float value(const char *at) const;

  int m_rate, m_channels;
  Sample m_sample;
  int m_bytesPerSample;
  QByteArray m_rest;
  double m_position = 0; // of the next output sample, in input samples after m_last
  float m_last = 0;      // the input sample before the current block
  bool m_started = false;
};
