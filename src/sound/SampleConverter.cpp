/*
 * Turns raw capture bytes into 48 kHz mono 16-bit samples. push joins the bytes left from the call
 * before, takes the whole frames, averages their channels and interpolates between rates; a source
 * already in the target format is copied straight through. The leftover bytes, the last input
 * sample and the output position carry over, so blocks must come in order and from one source.
 */
#include "SampleConverter.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace {
int bytesOf(SampleConverter::Sample s) {
  switch (s) {
  case SampleConverter::Sample::UInt8:
    return 1;
  case SampleConverter::Sample::Int16:
    return 2;
  case SampleConverter::Sample::Int32:
  case SampleConverter::Sample::Float:
    return 4;
  }
  return 2;
}

// Full scale 1.0 becomes 32768, one more than qint16 holds, so the clamp makes it 32767.
qint16 toInt16(float v) { return qint16(std::clamp(std::lround(v * 32768.0f), -32768L, 32767L)); }
} // namespace

SampleConverter::SampleConverter(int rate, int channels, Sample sample)
    : m_rate(std::max(rate, 1)), m_channels(std::max(channels, 1)), m_sample(sample),
      m_bytesPerSample(bytesOf(sample)) {}

int SampleConverter::bytesFor(int ms) const {
  // Dividing before the channels come in keeps whole frames: 11025 Hz for 20 ms gives 220 frames,
  // not 220.5.
  return m_rate * ms / 1000 * m_channels * m_bytesPerSample;
}

// Native byte order, as the sound server hands it.
float SampleConverter::value(const char *at) const {
  switch (m_sample) {
  case Sample::UInt8:
    return (float(uchar(*at)) - 128.0f) / 128.0f;
  case Sample::Int16: {
    qint16 v;
    std::memcpy(&v, at, 2);
    return float(v) / 32768.0f;
  }
  case Sample::Int32: {
    qint32 v;
    std::memcpy(&v, at, 4);
    return float(double(v) / 2147483648.0);
  }
  case Sample::Float: {
    float v;
    std::memcpy(&v, at, 4);
    return std::isfinite(v) ? v : 0.0f;
  }
  }
  return 0;
}

void SampleConverter::push(const QByteArray &bytes, std::vector<qint16> &out) {
  const int frameBytes = m_bytesPerSample * m_channels;
  QByteArray data = m_rest.isEmpty() ? bytes : m_rest + bytes;
  const qsizetype frames = data.size() / frameBytes;
  m_rest = data.mid(frames * frameBytes);
  if (passesThrough()) {
    const size_t at = out.size();
    out.resize(at + size_t(frames));
    std::memcpy(out.data() + at, data.constData(), size_t(frames) * 2);
    return;
  }
  std::vector<float> mono(static_cast<size_t>(frames));
  for (qsizetype f = 0; f < frames; ++f) {
    const char *p = data.constData() + f * frameBytes;
    float sum = 0;
    for (int c = 0; c < m_channels; ++c)
      sum += value(p + c * m_bytesPerSample);
    mono[size_t(f)] = sum / float(m_channels);
  }
  if (m_rate == Rate) {
    for (float v : mono)
      out.push_back(toInt16(v));
    return;
  }
  if (mono.empty())
    return;
  if (!m_started) {
    // With no earlier sample, the first one stands in, so the output doesn't ramp up from zero.
    m_last = mono.front();
    m_started = true;
  }
  // Input sample i of this block sits at i + 1 after m_last (at 0).
  const double step = double(m_rate) / Rate;
  const double end = double(mono.size());
  // Example: at 96 kHz the step is 2, so a first block of 3 samples gives outputs at 0 and 2 and
  // leaves the position at 4.
  while (m_position <= end) {
    const auto i = qsizetype(std::floor(m_position));
    const double frac = m_position - double(i);
    const float a = i == 0 ? m_last : mono[size_t(i - 1)];
    const float b = i < qsizetype(mono.size()) ? mono[size_t(i)] : a;
    if (i >= qsizetype(mono.size()) && frac > 0)
      break;
    out.push_back(toInt16(float(a + (b - a) * frac)));
    m_position += step;
  }
  // The block's last sample becomes the new 0: position 4 after 3 samples turns into 1, the next
  // block's first sample.
  m_position -= end;
  m_last = mono.back();
}
