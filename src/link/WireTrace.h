#pragma once

#include <QByteArray>
#include <QLoggingCategory>
#include <QString>

// The link's log categories. "ekd500.wire" is the wire trace, off unless switched on
// (QT_LOGGING_RULES="ekd500.wire.debug=true"): every character out, every chunk the device
// hands over and every reply the poll cycle reads, each with a millisecond time stamp.
// "ekd500.port" carries the port's warnings and is on by default.
Q_DECLARE_LOGGING_CATEGORY(lcWire)
Q_DECLARE_LOGGING_CATEGORY(lcPort)

namespace WireTrace {
// Milliseconds since the program started, with microseconds, for the trace's time stamps.
double stampMs();
// Bytes as readable text: printable ASCII as is, everything else as \r, \n or \xNN.
QString escaped(const QByteArray &bytes);
} // namespace WireTrace
