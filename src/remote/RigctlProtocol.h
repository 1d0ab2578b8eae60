#pragma once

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
enum Error { Ok = 0, Invalid = 1, Io = 6, Protocol = 8, NotAvailable = 11 };

constexpr qsizetype MaxLineBytes = 1024;

struct Request {
  bool extended = false;
  char separator = '\n'; // after each record of an extended reply
  QString name;          // long name: "get_freq", "set_mode", ... (empty: nothing to do)
  QStringList args;
  bool quit = false;
};

// One line from a client, without its line end.
Request parse(const QByteArray &line);

struct Context {
  const ReceiverState *state = nullptr;
  bool canSet = false; // port open and CTS held: a set can reach the receiver
};

// A set the receiver is to carry out, as the Receiver's typed requests take it.
struct Setting {
  enum Kind { Frequency, Tune } kind = Frequency;
  double khz = 0;
  int mode = 0, bandwidth = 0; // Tune only
  bool operator==(const Setting &) const = default;
};

struct Reply {
  QByteArray text;
  std::optional<Setting> set; // to queue for the receiver
};

Reply answer(const Request &request, const Context &context);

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
// `passband` -1 keeps the bandwidth in force (`current`), 0 the mode's usual one.
std::optional<ReceiverMode> fromProtocol(const QString &token, qint64 passband, int current);

// The capabilities a network client reads when it connects.
QByteArray dumpState();
} // namespace RigctlProtocol
