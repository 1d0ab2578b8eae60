/*
 * Walks a status reply backwards once and splits it into texts and numbers, then maps the decoded
 * digits to panel keys. The two indicator functions differ in how they take digit 9.
 */
#include "StatusReply.h"

#include "Khz.h"

namespace {
std::optional<int> digitOf(const QString &text) {
  if (text.size() != 1 || text.at(0) < QLatin1Char('1') || text.at(0) > QLatin1Char('9'))
    return std::nullopt;
  return text.at(0).unicode() - '0';
}
} // namespace

StatusReply StatusReply::decode(const QString &buffer) {
  // The length is signed, so a reply under three characters skips the loop and leaves only the
  // display's three blanks. "a52.1S34b" becomes "43S1,25": mode 4, bandwidth 3, status S,
  // frequency "1,25".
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
  r.RX_Frequenz = converted.mid(3, 8);
  r.RX_MOD = converted.left(1);
  r.RX_BW = converted.mid(1, 1);
  r.display = shown.left(3) + QStringLiteral("   ") + shown.mid(3, 8);
  r.status = converted.mid(2, 1);
  if (!r.RX_Frequenz.isEmpty() && r.RX_Frequenz.at(0).isDigit())
    r.khz = Khz::read(r.RX_Frequenz);
  r.modeDigit = digitOf(r.RX_MOD);
  r.bandwidthDigit = digitOf(r.RX_BW);
  return r;
}

std::optional<int> modeIndicator(const StatusReply &reply) {
  if (reply.modeDigit == 9)
    return 0;
  return reply.modeDigit;
}

std::optional<int> bandwidthIndicator(const StatusReply &reply) {
  if (reply.bandwidthDigit == 9)
    return std::nullopt;
  return reply.bandwidthDigit;
}
