/*
 * Builds a test signal sample by sample from a 300 Hz tone swelling three times a second, a steady
 * 1250 Hz tone and Gaussian noise.
 */
#pragma once

#include "SoundStream.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <random>
#include <vector>

// Something like a short-wave broadcast, 48 kHz mono: a voice band's tones under noise.
inline std::vector<qint16> programme(int seconds) {
  std::vector<qint16> s(size_t(SoundStream::Rate) * size_t(seconds));
  // The fixed seed gives repeated runs the same noise.
  std::mt19937 rng(7);
  std::normal_distribution<double> noise(0, 1500);
  for (size_t i = 0; i < s.size(); ++i) {
    const double t = double(i) / SoundStream::Rate;
    const double v = 6000 * std::sin(2 * std::numbers::pi * 300 * t) *
                         (1 + std::sin(2 * std::numbers::pi * 3 * t)) +
                     3000 * std::sin(2 * std::numbers::pi * 1250 * t) + noise(rng);
    // The tones reach at most 6000 x 2 + 3000 = 15000, but the noise is unbounded, and converting
    // an out-of-range double is undefined.
    s[i] = qint16(std::clamp(v, -32768.0, 32767.0));
  }
  return s;
}
