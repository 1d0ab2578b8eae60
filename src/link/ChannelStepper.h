#pragma once

#include <QString>

// The channel buttons: an empty box counts as channel 1, numbers wrap between 1 and 99, and
// blanks and leading zeros are ignored. A text that is no number starts again from channel 1,
// like an empty box, so a stray letter never blocks the buttons.
namespace ChannelStepper {
QString down(const QString &text);
QString up(const QString &text);
} // namespace ChannelStepper
