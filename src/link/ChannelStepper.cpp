/*
 * Steps a channel number held as text by one, wrapping at both ends.
 */
#include "ChannelStepper.h"

#include <QLocale>

namespace ChannelStepper {
namespace {
double read(const QString &text) {
  const QString t = text.trimmed();
  bool ok = false;
  // The system's number format is tried first, then the C one with a decimal point.
  double n = QLocale::system().toDouble(t, &ok);
  if (!ok)
    n = QLocale::c().toDouble(t, &ok);
  return ok ? n : 1;
}

QString write(double n) { return QString::number(n, 'g', 15); }
} // namespace

QString down(const QString &text) {
  const double n = read(text) - 1;
  // An empty box reads as 1, so stepping down gives 0 and thus "99".
  return n <= 0 ? QStringLiteral("99") : write(n);
}

QString up(const QString &text) {
  const double n = read(text) + 1;
  return n >= 100 ? QStringLiteral("1") : write(n);
}
} // namespace ChannelStepper
