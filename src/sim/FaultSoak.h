#pragma once

#include <QString>

// Runs the link against the simulated receiver while faults are injected one after another:
// lost replies, garbage bytes, truncated replies, extra bytes, CTS dropping and returning, the
// device vanishing (and the operator opening it again). Measures how the link recovers.
struct SoakResult {
  int faults = 0;
  int recoveries = 0;         // faults after which a good reading came within 2 s
  double worstRecoveryMs = 0; // longest time from a fault clearing to the next good reading
  QString worstFault;
  int goodReadings = 0;
  int commandsQueued = 0;
  int commandsLost = 0; // never executed by the receiver within 2.5 s
  double cpuPerWallSecond = 0;
  QString byKind; // "lost replies 12, garbage 11, ..."
};

// Runs for `seconds`, or ends early once `stopAfterFaults` faults have been injected and the
// last has recovered: a loaded machine then takes longer instead of seeing fewer faults.
SoakResult runFaultSoak(int seconds, unsigned seed = 1, int stopAfterFaults = 0);
