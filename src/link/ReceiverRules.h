#pragma once

#include "ReceiverRequest.h"

// Who may do what: one table for every door, request and situation. The receiver asks it for
// each request before it carries anything out; doors check no rule themselves.
namespace ReceiverRules {
struct Situation {
  bool ready = true;       // the port is open and the receiver holds CTS
  bool timerHolds = false; // a timer has the receiver (and records)
};
enum class Verdict {
  Go,       // carried out
  Ask,      // the operator is asked on the panel; a no leaves everything as it is
  NotReady, // refused: the line cannot carry it now
  Busy,     // refused: a timer has the receiver
  Role,     // refused: this origin may never do this
};
Verdict rule(RequestOrigin origin, ReceiverRequest::Kind kind, const Situation &now);
} // namespace ReceiverRules
