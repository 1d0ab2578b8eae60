#include "StatusReply.h"

StatusReply StatusReply::decode(const QString &buffer) {
  const qsizetype n = buffer.size();
  QString converted;
  QString shown;
  // Reply characters N-1 down to 2; the first and the last character are never used.
  for (qsizetype i = n - 2; i >= 1; --i) {
    const QChar c = buffer.at(i);
    shown.append(c);
    converted.append(c == QLatin1Char('.') ? QLatin1Char(',') : c);
  }
  StatusReply r;
  r.rxFrequenz = converted.mid(3, 8);
  r.rxMod = converted.left(1);
  r.rxBw = converted.mid(1, 1);
  r.display = shown.left(3) + QStringLiteral("   ") + shown.mid(3, 8);
  r.status = converted.mid(2, 1);
  bool ok = false;
  const double khz =
      QString(r.rxFrequenz).replace(QLatin1Char(','), QLatin1Char('.')).toDouble(&ok);
  if (ok && !r.rxFrequenz.isEmpty() && r.rxFrequenz.at(0).isDigit())
    r.khz = khz;
  return r;
}

namespace {
std::optional<int> digitOf(const QString &text, int highest) {
  if (text.size() != 1)
    return std::nullopt;
  const int d = text.at(0).unicode() - '0';
  if (d < 1 || d > highest)
    return std::nullopt;
  return d;
}
} // namespace

std::optional<int> modeIndicator(const QString &rxMod) {
  const auto d = digitOf(rxMod, 9);
  if (d == 9)
    return 0;
  return d;
}

std::optional<int> bandwidthIndicator(const QString &rxBw) { return digitOf(rxBw, 8); }
