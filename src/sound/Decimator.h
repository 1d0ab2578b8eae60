#pragma once

#include <QtGlobal>

#include <array>
#include <vector>

// 48 kHz to 12 kHz for pages that cannot decode Opus: a low-pass below the new Nyquist
// frequency (a windowed sinc), then every fourth sample. Keeps its history across calls, so a
// stream cut into frames is filtered as one.
class Decimator {
public:
  static constexpr int Factor = 4;
  static constexpr int Taps = 63;
  Decimator();
  // `n` a multiple of Factor; appends n / Factor samples to `out`.
  void push(const qint16 *in, qsizetype n, std::vector<qint16> &out);
  void reset();

private:
  std::array<float, Taps> m_taps{};
  std::array<float, Taps> m_history{}; // the last Taps inputs, newest at m_at - 1
  int m_at = 0;
};
