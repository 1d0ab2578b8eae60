/*
 * Supplies the link's log categories, the trace's running clock and the readable form of raw
 * bytes.
 */
#include "WireTrace.h"

#include <QElapsedTimer>

Q_LOGGING_CATEGORY(lcWire, "ekd500.wire", QtInfoMsg)
Q_LOGGING_CATEGORY(lcPort, "ekd500.port")

namespace WireTrace {
double stampMs() {
  // Starts at the first call, which returns nearly 0.
  static const QElapsedTimer clock = [] {
    QElapsedTimer t;
    t.start();
    return t;
  }();
  return double(clock.nsecsElapsed()) / 1e6;
}

QString escaped(const QByteArray &bytes) {
  QString out;
  out.reserve(bytes.size());
  for (const char c : bytes) {
    // Unsigned, so that byte 0xE4 is written as \xe4, not as a negative number.
    const auto u = static_cast<unsigned char>(c);
    if (c == '\r')
      out += QLatin1String("\\r");
    else if (c == '\n')
      out += QLatin1String("\\n");
    else if (c == '\\')
      out += QLatin1String("\\\\");
    else if (u >= 0x20 && u < 0x7f)
      out += QLatin1Char(c);
    else
      out += QStringLiteral("\\x%1").arg(u, 2, 16, QLatin1Char('0'));
  }
  return out;
}
} // namespace WireTrace
