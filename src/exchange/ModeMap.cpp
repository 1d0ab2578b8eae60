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

namespace {
Setting fromModulation(const QString &modulation, qint64 hz) {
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
} // namespace

QString gqrxTag(int mode, int bandwidth) {
  const QString m = ReceiverNames::modeDesignation(mode);
  const QString b = ReceiverNames::bandwidthKey(bandwidth);
  return m.isEmpty() || b.isEmpty() ? QString() : QStringLiteral("EKD 500 %1 %2").arg(m, b);
}

Setting fromGqrx(const QString &modulation, qint64 hz, const QStringList &tags) {
  for (const QString &tag : tags) {
    for (int mode = 1; mode <= 8; ++mode) {
      for (int bw = 1; bw <= 8; ++bw) {
        if (tag.trimmed() == gqrxTag(mode, bw) &&
            gqrxModulation(mode, bw).compare(modulation.trimmed(), Qt::CaseInsensitive) == 0 &&
            widthHz(bw) == hz)
          return {mode, bw};
      }
    }
  }
  return fromModulation(modulation, hz);
}

QString gqrxModulation(int mode, int bandwidth) {
  switch (mode) {
  case 1:
    return QStringLiteral("CW-U");
  case 3: // a reduced carrier: a sideband with its filter, else heard as AM
    if (bandwidth == 7 || bandwidth == 8)
      return bandwidth == 8 ? QStringLiteral("LSB") : QStringLiteral("USB");
    return QStringLiteral("AM");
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
