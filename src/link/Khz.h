#pragma once

#include <QString>

#include <optional>

// The receiver's frequencies in one place: the range it tunes, and the kHz texts that the
// receiver, the station list and the operator write.
namespace Khz {
// The EKD 500 tunes from 14 kHz to 30 MHz, the range its data sheet gives; the status reply
// carries the frequency in 10 Hz steps ("06190,00"), which two decimals hold exactly.
constexpr double Min = 14.0;
constexpr double Max = 30000.0;
constexpr int Decimals = 2;

bool inRange(double khz);
// A number as written here: a decimal comma or point, spaces around it ignored, no thousands
// separators. None when it is not a finite number ("", "6190 kHz", "1e999").
std::optional<double> read(const QString &text);
// As the station list shows and stores it: "6190,00".
QString listText(double khz);
// As the receiver is sent it: "6190.00".
QString lineText(double khz);
} // namespace Khz
