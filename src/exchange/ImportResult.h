#pragma once

#include "Station.h"

#include <QList>
#include <QString>

#include <vector>

// What a station list read from a file came to: the stations to add, and what was left out.
struct ImportResult {
  struct Skipped {
    qsizetype line; // 1-based line (or row) of the file
    QString why;
  };

  std::vector<Station> stations;
  qsizetype read = 0;               // entries found in the file
  qsizetype outOfRange = 0;         // outside the receiver's 14 kHz to 30 MHz
  QList<qsizetype> outOfRangeLines; // their lines, where the file has lines
  QList<qsizetype> noFrequency;     // lines taken as stations without a frequency
  QList<Skipped> invalid;           // with line and reason
  QString error;                    // the file as a whole cannot be read: nothing is to be written
  QString note; // how the file was read, where it is worth saying (its encoding)

  bool ok() const { return error.isEmpty(); }
};
