#pragma once

#include "ReceiverModes.h"
#include "ReceiverState.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <optional>

// The rigctld network protocol (as its manual page describes it), as pure functions: one
// request line in, one reply out, and at most one setting for the receiver's queue.
// Written for a receiver: frequency, mode and passband, one VFO, no transmitter.
namespace RigctlProtocol {
// Hamlib's error numbers, sent negated after "RPRT".
// Rejected: the receiver is a timer's while it records ("Command rejected by the rig").
enum Error {
  Ok = 0,
  Invalid = 1,
  Timeout = 5,
  Io = 6,
  Protocol = 8,
  Rejected = 9,
  NotAvailable = 11
};

constexpr qsizetype MaxLineBytes = 1024;

struct Request {
  bool extended = false;
  char separator = '\n'; // after each record of an extended reply
  QString name;          // long name: "get_freq", "set_mode", ... (empty: nothing to do)
  QStringList args;
  QString vfo; // the VFO a client in VFO mode named first ("F VFOA 7074000")
  bool quit = false;
};

// One line from a client, without its line end.
Request parse(const QByteArray &line);

struct Context {
  const ReceiverState *state = nullptr;
  // Port open and CTS held: the receiver can be read and set. While it cannot, reads are
  // refused too: the last values may no longer be true (the knob turns with the port closed).
  bool reachable = false;
  // The frequency a client set last (Hz), once the receiver confirmed it: read back as set
  // while the receiver sits on its 10 Hz step.
  std::optional<qint64> setHz;
};

// A set the receiver is to carry out, as the Receiver's typed requests take it.
struct Setting {
  enum Kind { Frequency, Tune } kind = Frequency;
  double khz = 0;
  int mode = 0, bandwidth = 0; // Tune only
  bool operator==(const Setting &) const = default;
};

struct Reply {
  QByteArray text;            // empty while a set waits for the receiver
  std::optional<Setting> set; // to carry out; its answer is setAnswer() once it is done
};

Reply answer(const Request &request, const Context &context);
// The answer to a set once the receiver took it (Ok) or not (the error).
QByteArray setAnswer(const Request &request, int error);
// A frequency in Hz as the receiver's 10 Hz step it falls on.
qint64 step(double hz);

// The receiver's mode and bandwidth digits as a protocol mode token and passband, and back.
struct ProtocolMode {
  QString token;
  qint64 passband = 0;
};
std::optional<ProtocolMode> toProtocol(int mode, int bandwidth);
struct ReceiverMode {
  int mode = 0;
  int bandwidth = 0;
};
// `passband` -1 keeps the bandwidth in force (`current`'s), 0 the mode's usual one; a token and
// passband that `current` itself is told as keep `current` (R3 stays R3 when a client writes
// back the "USB 3000" it read).
std::optional<ReceiverMode> fromProtocol(const QString &token, qint64 passband,
                                         ReceiverModes::Setting current = {});

// The capabilities a network client reads when it connects.
QByteArray dumpState();
} // namespace RigctlProtocol
