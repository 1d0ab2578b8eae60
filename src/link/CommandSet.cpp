#include "CommandSet.h"

namespace CommandSet {
namespace {
QString withValue(QChar item, const QString &value) {
  return QStringLiteral("D01") + item + value + QStringLiteral("eC01");
}
} // namespace

QString mode(int digit) { return QStringLiteral("D01m%1C01").arg(digit); }
QString bandwidth(int digit) { return QStringLiteral("D01b%1C01").arg(digit); }
QString stepUp() { return QStringLiteral("D01+C01"); }
QString stepDown() { return QStringLiteral("D01-C01"); }
QString stepSize(const QString &entry) { return withValue(QLatin1Char('d'), entry); }
QString frequency(const QString &qrg) { return withValue(QLatin1Char('f'), qrg); }
QString callChannel(const QString &channel) { return withValue(QLatin1Char('c'), channel); }
QString storeChannel(const QString &channel) { return withValue(QLatin1Char('s'), channel); }

std::optional<QString> agc(const QString &entry) {
  static const std::pair<const char *, const char *> order[] = {{"Hand", "1"},
                                                                {"Hand/Langsam", "4"},
                                                                {"Hand/Schnell", "3"},
                                                                {"Langsam", "2"},
                                                                {"Schnell", "1"}};
  for (const auto &[text, code] : order) {
    if (entry == QLatin1String(text))
      return withValue(QLatin1Char('g'), QLatin1String(code));
  }
  return std::nullopt;
}

QString tune(const QString &qrg, const QString &mod, const QString &bw) {
  return QStringLiteral("D01f") + qrg + QStringLiteral("em") + mod + QStringLiteral("b") + bw +
         QStringLiteral("C01");
}
} // namespace CommandSet
