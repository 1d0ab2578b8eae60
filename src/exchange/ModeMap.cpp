/*
 * Translates between the receiver's mode and bandwidth digits and gqrx's modulation names, with
 * ReceiverModes deciding what corresponds to what. A tag is recognised by comparing it with
 * gqrxTag's own output, so writing and reading share one spelling.
 */
#include "ModeMap.h"

#include "ReceiverModes.h"
#include "ReceiverNames.h"

namespace ModeMap {
using ReceiverModes::Format;

qint64 widthHz(int bandwidth) { return bandwidthHz(bandwidth); }

QString gqrxTag(int mode, int bandwidth) {
  const QString m = ReceiverNames::modeDesignation(mode);
  const QString b = ReceiverNames::bandwidthKey(bandwidth);
  return m.isEmpty() || b.isEmpty() ? QString() : QStringLiteral("EKD 500 %1 %2").arg(m, b);
}

Setting fromGqrx(const QString &modulation, qint64 hz, const QStringList &tags) {
  ReceiverModes::Setting tagged;
  // Tries the digit pairs from 1 1 to 8 8; once `tagged` is valid the mode loop no longer runs, so
  // the first tag that matches wins over later ones.
  for (const QString &tag : tags) {
    for (int mode = 1; mode <= 8 && !tagged.valid(); ++mode) {
      for (int bw = 1; bw <= 8; ++bw) {
        if (tag.trimmed() == gqrxTag(mode, bw)) {
          tagged = {mode, bw};
          break;
        }
      }
    }
  }
  // A width of 0 in a bookmark is none given; the tag's filter is only kept for its own width.
  const auto s = ReceiverModes::read(Format::Gqrx, modulation, {}, hz, tagged);
  return s ? Setting{s->mode, s->bandwidth} : Setting{};
}

QString gqrxModulation(int mode, int bandwidth) {
  const auto h = ReceiverModes::heard({mode, bandwidth}, Format::Gqrx);
  return h ? h->name : QStringLiteral("AM");
}
} // namespace ModeMap
