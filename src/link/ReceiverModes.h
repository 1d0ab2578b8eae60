#pragma once

#include <QString>
#include <QtGlobal>

#include <optional>

// How other programs name the receiver's eight modes and eight filters, in one table: gqrx's
// bookmarks, rigctld's clients and ADIF logs each have a word for what a setting sounds like
// (a sideband, AM, CW, frequency-shift keying), none for the receiver's own distinctions (R3
// and J3 are both a sideband, F0 and F+ both RTTY to a log). A setting is written as the
// family it is heard as and read back as that family's first mode, unless the setting kept
// beside it is heard exactly so: then that one wins, so that reading back what was written
// changes nothing.
namespace ReceiverModes {
struct Setting {
  int mode = 0;      // 1 A1 … 8 F+; 0 none
  int bandwidth = 0; // 1 150 Hz … 6 6000 Hz, 7 3000+, 8 3000-; 0 none
  bool valid() const { return mode >= 1 && mode <= 8 && bandwidth >= 1 && bandwidth <= 8; }
  friend bool operator==(const Setting &, const Setting &) = default;
};

enum class Format { Gqrx, Rigctl, Adif };

// What a program is told: its name for the mode, ADIF's submode ("USB"/"LSB", else empty), and
// the filter's width in Hz (0 for a filter the receiver does not have).
struct Heard {
  QString name, submode;
  qint64 widthHz = 0;
};
// None for a mode the receiver has no name for.
std::optional<Heard> heard(Setting setting, Format format);

// A program's name (with ADIF's submode) and width back to a setting; `widthHz` 0 means none
// given (the family's usual filter), -1 keep the filter of `kept` where the family has it.
// None for a name that has no counterpart here.
std::optional<Setting> read(Format format, const QString &name, const QString &submode,
                            qint64 widthHz, Setting kept = {});

// The nearest of filters 1..`widest` (symmetric widths only) to a width in Hz, by ratio.
int nearestFilter(qint64 widthHz, int widest = 6);
} // namespace ReceiverModes
