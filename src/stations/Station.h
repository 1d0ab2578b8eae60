#pragma once

#include "Khz.h"

#include <QString>

#include <optional>

// One row of the station table.
struct Station {
  qint64 id = 0; // the row's key in the file; 0 before it is stored
  QString station;
  std::optional<double> qrg; // kHz; empty allowed
  QString m;
  QString b;
  // What another tool stored in QRG when it is not a number ("abc"): shown as stored and
  // written back only when the frequency itself is edited. Empty for numbers and NULL.
  QString qrgText;
};

// The frequency as the list shows it: two decimals with a decimal comma ("775,00").
inline QString formatQrg(const std::optional<double> &qrg) {
  return qrg ? Khz::listText(*qrg) : QString();
}

// The frequency field of a station as shown: the number, or what was stored when it is none.
inline QString shownQrg(const Station &s) {
  return s.qrgText.isEmpty() ? formatQrg(s.qrg) : s.qrgText;
}
