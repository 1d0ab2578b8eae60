#include "Decimator.h"

#include <algorithm>
#include <cmath>
#include <numbers>

Decimator::Decimator() {
  // Cut-off 5 kHz of 48 kHz: the receiver's widest AM channel passes, what would fold back
  // above 6 kHz is damped (Blackman window, about 70 dB in the stop band).
  constexpr double cutoff = 5000.0 / 48000.0;
  constexpr int mid = (Taps - 1) / 2;
  double sum = 0;
  for (int i = 0; i < Taps; ++i) {
    const int k = i - mid;
    const double sinc =
        k == 0 ? 2 * cutoff : std::sin(2 * std::numbers::pi * cutoff * k) / (std::numbers::pi * k);
    const double w = 0.42 - 0.5 * std::cos(2 * std::numbers::pi * i / (Taps - 1)) +
                     0.08 * std::cos(4 * std::numbers::pi * i / (Taps - 1));
    m_taps[size_t(i)] = float(sinc * w);
    sum += sinc * w;
  }
  for (float &t : m_taps)
    t = float(t / sum);
}

void Decimator::reset() {
  m_history.fill(0);
  m_at = 0;
}

void Decimator::push(const qint16 *in, qsizetype n, std::vector<qint16> &out) {
  for (qsizetype i = 0; i < n; ++i) {
    m_history[size_t(m_at)] = float(in[i]);
    m_at = (m_at + 1) % Taps;
    if ((i + 1) % Factor != 0)
      continue;
    float acc = 0;
    int h = m_at; // oldest
    for (int t = 0; t < Taps; ++t) {
      acc += m_taps[size_t(t)] * m_history[size_t(h)];
      h = h + 1 == Taps ? 0 : h + 1;
    }
    out.push_back(qint16(std::clamp(std::lround(acc), -32768L, 32767L)));
  }
}
