#pragma once

#include <QString>

#include <optional>

// A status reply of the receiver, read backwards from its second-last character:
// mode digit, bandwidth digit, status character, then up to 8 characters of frequency (kHz).
// Decoded once here; the texts are the panel's window variables, the numbers what the rest of
// the program reads.
struct StatusReply {
  QString RX_Frequenz; // decimal comma
  QString RX_MOD;
  QString RX_BW;
  QString display; // mode, bandwidth, status, three blanks, frequency with "."
  QString status;  // the status character (empty when the reply is too short)
  // The frequency text as a number, when it reads wholly as one.
  std::optional<double> khz;
  // The mode and bandwidth characters as digits 1..9, when they are one.
  std::optional<int> modeDigit;
  std::optional<int> bandwidthDigit;

  static StatusReply decode(const QString &buffer);
};

// Which of the eight mode buttons to light: 1..8 a button, 0 for "all grey" (digit 9),
// nothing (no change) for any other text.
std::optional<int> modeIndicator(const StatusReply &reply);
// Bandwidth: 1..8 a button; "9" and everything else change nothing.
std::optional<int> bandwidthIndicator(const StatusReply &reply);
