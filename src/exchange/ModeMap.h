#pragma once

#include <QString>
#include <QStringList>

// How gqrx's modulations and filter widths meet the receiver's 8 modes and 8 bandwidths: the
// names are the receiver's table of modes (ReceiverModes); this adds gqrx's tags.
// Digits are the receiver's: mode 1 A1, 2 A3, 3 R3, 4 J3, 5 Br8, 6 B8, 7 F0, 8 F+; bandwidth
// 1 150 Hz, 2 400, 3 750, 4 1750, 5 3100, 6 6000, 7 3000 upper sideband, 8 3000 lower.
namespace ModeMap {
struct Setting {
  int mode = 0; // 0: the modulation has no counterpart
  int bandwidth = 0;
};

// gqrx modulation name and width in Hz to the receiver's mode and bandwidth. With `tags` (a
// bookmark's), the receiver's own setting written beside them (gqrxTag) comes back as it went
// out, as long as the modulation and width are still the ones written for it: changed in
// gqrx, they win.
Setting fromGqrx(const QString &modulation, qint64 widthHz, const QStringList &tags = {});
// The tag that carries the receiver's exact setting through gqrx ("EKD 500 R3 3000+"): gqrx's
// modulations cannot tell them all apart (R3 and A3 are both AM there). Empty for digits the
// receiver has no name for.
QString gqrxTag(int mode, int bandwidth);
// The receiver's mode and bandwidth to a gqrx modulation name and width in Hz.
QString gqrxModulation(int mode, int bandwidth);
qint64 widthHz(int bandwidth);
} // namespace ModeMap
