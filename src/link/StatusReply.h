#pragma once

#include <QString>

#include <optional>

// A status reply of the receiver, read backwards from its second-last character:
// mode digit, bandwidth digit, status character, then up to 8 characters of frequency (kHz).
struct StatusReply {
  QString rxFrequenz; // decimal comma
  QString rxMod;
  QString rxBw;
  QString display; // mode, bandwidth, status, three blanks, frequency with "."
  QString status;  // the status character (empty when the reply is too short)
  // The frequency text as a number, when it reads wholly as one.
  std::optional<double> khz;

  static StatusReply decode(const QString &buffer);
};

// Which of the eight mode buttons to light for a mode digit: 1..8 a button, 0 for "all grey"
// (digit 9), nothing for any other text.
std::optional<int> modeIndicator(const QString &rxMod);
// Bandwidth: 1..8 a button; "9" and everything else change nothing.
std::optional<int> bandwidthIndicator(const QString &rxBw);
