#include "ReceiverRules.h"

namespace ReceiverRules {
namespace {
using Kind = ReceiverRequest::Kind;
using V = Verdict;

// What a request is, for the rules.
enum Class { Retune, Setting, Maximum, Port, RecordStart, RecordStop, Hold, Classes };

Class classOf(Kind kind) {
  switch (kind) {
  case Kind::StepSize:
  case Kind::Agc:
  case Kind::StoreChannel:
    return Setting;
  case Kind::ClearHold:
    return Maximum;
  case Kind::Port:
    return Port;
  case Kind::RecordStart:
    return RecordStart;
  case Kind::RecordStop:
    return RecordStop;
  case Kind::Hold:
  case Kind::Release:
    return Hold;
  default:
    return Retune;
  }
}

// One cell: the verdict with the receiver free, with the line not ready, with a timer holding it.
struct Cell {
  V free, notReady, timerHolds;
};
constexpr Cell Go{V::Go, V::Go, V::Go};
constexpr Cell No{V::Role, V::Role, V::Role};
constexpr Cell Queue{V::Go, V::Go, V::Ask};          // the operator's own: queued, asked
constexpr Cell AskFirst{V::Go, V::NotReady, V::Ask}; // needs the line; asked
constexpr Cell Refuse{V::Go, V::NotReady, V::Busy};  // needs the line; refused
constexpr Cell AnyLine{V::Go, V::Go, V::Busy};       // any line; refused

// The panel's single keys are queued for when the line carries them, as the original's were; a
// whole tune from a list, a window, the page or a client needs a receiver that can take it now.
// While a timer records, whoever sits at the panel is asked; the page and clients are refused
// with the timer's words. Nobody but the operator at the panel ends a timer's recording, and
// only a timer takes the receiver and gives it back.
// clang-format off
constexpr Cell Rules[7][Classes] = {
    //                Retune    Setting Maximum Port     RecordStart RecordStop Hold
    /* Panel */       {Queue,    Go,     Go,     Queue,   Queue,      Queue,     No},
    /* StationList */ {AskFirst, No,     No,     No,      No,         No,        No},
    /* Window */      {AskFirst, No,     No,     No,      No,         No,        No},
    /* PageOperator */{Refuse,   No,     Go,     AnyLine, AnyLine,    AnyLine,   No},
    /* PageListener */{No,       No,     No,     No,      No,         No,        No},
    /* Network */     {Refuse,   No,     No,     No,      No,         No,        No},
    /* Timer */       {Go,       Go,     Go,     Go,      Go,         Go,        Go},
};
// clang-format on
} // namespace

Verdict rule(RequestOrigin origin, ReceiverRequest::Kind kind, const Situation &now) {
  const Cell &cell = Rules[int(origin)][classOf(kind)];
  if (cell.free == V::Role)
    return V::Role;
  // A timer's hold outranks the line: asking first, or naming the timer, says more than
  // "not ready" to somebody the timer has kept out.
  if (now.timerHolds)
    return cell.timerHolds;
  return now.ready ? cell.free : cell.notReady;
}
} // namespace ReceiverRules
