/*
 * Turns a receiver digit into display text or a width by table lookup. The public functions check
 * the digit with known() before reading entry digit - 1, so 0, 9 or a negative digit never indexes
 * outside a table. Designations come straight from the tables, while meanings pass through the
 * translator on each call and so follow the language installed at that moment.
 */
#include "ReceiverNames.h"

#include <QCoreApplication>

namespace ReceiverNames {
namespace {
struct Name {
  const char *designation;
  const char *meaning; // nullptr: the designation says it all
};
// clang-format off
constexpr Name Modes[8] = {
    {"A1", QT_TRANSLATE_NOOP("Receiver", "CW, Telegrafie")},
    {"A3", QT_TRANSLATE_NOOP("Receiver", "AM")},
    {"R3", QT_TRANSLATE_NOOP("Receiver", "Einseitenband, reduzierter Träger")},
    {"J3", QT_TRANSLATE_NOOP("Receiver", "SSB, unterdrückter Träger")},
    {"Br8", QT_TRANSLATE_NOOP("Receiver", "zwei unabhängige Seitenbänder, reduzierter Träger")},
    {"B8", QT_TRANSLATE_NOOP("Receiver", "zwei unabhängige Seitenbänder")},
    {"F0", nullptr},
    {"F+", nullptr},
};
// A null meaning also decides the unit: bandwidthDesignation() appends " Hz" only to entries
// without one.
constexpr Name Bandwidths[8] = {
    {"150", nullptr}, {"400", nullptr}, {"750", nullptr}, {"1750", nullptr},
    {"3100", nullptr}, {"6000", nullptr},
    {"3000+", QT_TRANSLATE_NOOP("Receiver", "oberes Seitenband")},
    {"3000-", QT_TRANSLATE_NOOP("Receiver", "unteres Seitenband")},
};
// Must keep the order of Bandwidths, since the same digit indexes both.
constexpr qint64 Widths[8] = {150, 400, 750, 1750, 3100, 6000, 3000, 3000};
// clang-format on

bool known(int digit) { return digit >= 1 && digit <= 8; }

QString withMeaning(const QString &designation, const char *meaning) {
  if (!meaning)
    return designation;
  // The context "Receiver" must match the one in the tables' QT_TRANSLATE_NOOP, or the lookup
  // falls back to the German source text.
  return QStringLiteral("%1 (%2)").arg(designation,
                                       QCoreApplication::translate("Receiver", meaning));
}
} // namespace

QString modeDesignation(int digit) {
  return known(digit) ? QString::fromLatin1(Modes[digit - 1].designation) : QString();
}
QString bandwidthKey(int digit) {
  return known(digit) ? QString::fromLatin1(Bandwidths[digit - 1].designation) : QString();
}
QString bandwidthDesignation(int digit) {
  if (!known(digit))
    return {};
  return Bandwidths[digit - 1].meaning ? bandwidthKey(digit)
                                       : bandwidthKey(digit) + QStringLiteral(" Hz");
}
QString modeName(int digit) {
  return known(digit) ? withMeaning(modeDesignation(digit), Modes[digit - 1].meaning) : QString();
}
QString bandwidthName(int digit) {
  if (!known(digit))
    return {};
  // Digit 7 gives "3000+" with its meaning in brackets; digit 5 has none and becomes "3100 Hz".
  return Bandwidths[digit - 1].meaning
             ? withMeaning(bandwidthKey(digit), Bandwidths[digit - 1].meaning)
             : bandwidthDesignation(digit);
}
qint64 bandwidthHz(int digit) { return known(digit) ? Widths[digit - 1] : 0; }
} // namespace ReceiverNames
