#pragma once

#include "ReceiverRequest.h"
#include "ReceiverState.h"

#include <QString>
#include <QtGlobal>

#include <optional>

// What was asked of the receiver, beside what it reports: a typed frequency until the status
// reply that answers it, a mode, bandwidth or channel until the receiver shows it, and the step
// size and regulation, which its replies never carry.
struct RequestedSettings {
  struct Typed {
    QString text;        // the frequency entry as typed
    quint64 request = 0; // the request that carries it
  };
  std::optional<Typed> frequency;
  std::optional<int> mode, bandwidth;
  std::optional<QString> channel;
  quint64 request = 0; // the newest request that changes the tuning
  std::optional<double> stepKhz;
  std::optional<int> agc;
};

// The receiver as every door renders it: what it reports, what was requested, who holds it.
// Receiver::changed announces it with the ReceiverState bits and these. The receiver's own,
// live: not a copy to keep.
struct ReceiverView {
  explicit ReceiverView(const ReceiverState &state) : reported(state) {}
  ReceiverView(const ReceiverView &) = delete;
  ReceiverView &operator=(const ReceiverView &) = delete;

  enum Change : unsigned {
    Settings = 32u,       // the step size or regulation requested changed
    TypedAnswered = 64u,  // `typedAnswer` holds the typed frequency just answered
    TuningSettled = 128u, // the newest retune was answered; `tuningOrigin` asked for it
    HeldBy = 256u,        // a timer took the receiver or gave it back
  };
  const ReceiverState &reported;
  RequestedSettings requested;
  // While a timer records, whose it is and until when, in the user's language; empty: free.
  QString heldBy;
  RequestOrigin tuningOrigin = RequestOrigin::Panel;
  struct TypedAnswer {
    QString typed;
    std::optional<double> khz; // what the receiver set (none: its reply had none)
  } typedAnswer;
};
