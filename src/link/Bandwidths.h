#pragma once

#include <QtGlobal>

// The receiver's eight filters by their digit: 150, 400, 750, 1750, 3100 and 6000 Hz, and the
// 3000 Hz sideband filters 3000+ (7) and 3000- (8). 0 for any other digit.
inline qint64 bandwidthHz(int digit) {
  constexpr qint64 widths[] = {150, 400, 750, 1750, 3100, 6000, 3000, 3000};
  return digit >= 1 && digit <= 8 ? widths[digit - 1] : 0;
}
