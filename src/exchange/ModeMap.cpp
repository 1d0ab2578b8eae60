#include "ModeMap.h"

#include "ReceiverNames.h"

#include <cmath>

namespace ModeMap {
qint64 widthHz(int bandwidth) { return bandwidthHz(bandwidth); }

int nearestBandwidth(qint64 hz) {
  if (hz <= 0)
    return 6; // no width given: the broadcast filter
  int best = 1;
  double bestDistance = 1e300;
  for (int b = 1; b <= 6; ++b) {
    // Filter widths go in steps of ratios, so nearness is a ratio too.
    const double d = std::fabs(std::log(double(hz) / double(bandwidthHz(b))));
    if (d < bestDistance) {
      bestDistance = d;
      best = b;
    }
  }
  return best;
}

Setting fromGqrx(const QString &modulation, qint64 hz) {
  const QString m = modulation.trimmed().toUpper();
  if (m == QLatin1String("USB"))
    return {4, 7}; // J3 with 3000+
  if (m == QLatin1String("LSB"))
    return {4, 8}; // J3 with 3000-
  const int bw = nearestBandwidth(hz);
  if (m == QLatin1String("AM") || m == QLatin1String("AM-SYNC"))
    return {2, bw};
  if (m == QLatin1String("CW-L") || m == QLatin1String("CW-U") || m == QLatin1String("CW"))
    return {1, bw};
  if (m.contains(QLatin1String("FM")))
    return {7, bw}; // frequency shift is the receiver's nearest to frequency modulation
  if (m == QLatin1String("RAW I/Q") || m == QLatin1String("DEMOD OFF") || m.isEmpty())
    return {2, bw};
  return {};
}

QString gqrxModulation(int mode, int bandwidth) {
  switch (mode) {
  case 1:
    return QStringLiteral("CW-U");
  case 4:
  case 5:
  case 6:
    return bandwidth == 8 ? QStringLiteral("LSB") : QStringLiteral("USB");
  case 7:
  case 8:
    return QStringLiteral("Narrow FM");
  default:
    return QStringLiteral("AM");
  }
}
} // namespace ModeMap
