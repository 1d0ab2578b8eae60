#pragma once

#include "DisplayAccess.h"

#include <QLabel>

// The frequency display: the receiver's row of digits for the eye ("25 1   00980.50"); for a
// screen reader the frequency, mode and bandwidth in words and the frequency as a number.
class FrequencyDisplay : public QLabel, public SpokenDisplay {
  Q_OBJECT
public:
  using QLabel::QLabel;
  void setSpoken(const QString &words, double khz) {
    m_words = words;
    m_khz = khz;
  }
  QString spokenText() const override { return m_words; }
  double spokenValue() const override { return m_khz; }
  double spokenMinimum() const override { return 0; }
  double spokenMaximum() const override { return 30000; }

private:
  QString m_words;
  double m_khz = 0;
};
