#pragma once

#include <QString>

// A display the panel paints itself, as a screen reader reads it: its reading in words (the
// accessible text) and as a number (the accessible value). Asked when the reader asks, so a
// display that changes 30 times a second raises no event for each change.
class SpokenDisplay {
public:
  virtual ~SpokenDisplay() = default;
  virtual QString spokenText() const = 0;
  virtual double spokenValue() const = 0;
  virtual double spokenMinimum() const = 0;
  virtual double spokenMaximum() const = 0;
};

// Lets Qt's accessibility find the interface of every SpokenDisplay widget. Once per program;
// again is harmless.
void installDisplayAccess();
