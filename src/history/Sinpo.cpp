/*
 * Turns a typed reception code into bare digits and those digits into readable text. Explaining a
 * code runs it through the same parser first, so raw input with blanks or dashes is accepted there
 * too, and the digits that come out can index the grade tables directly. The tables hold only
 * marked source texts; tr() is applied each time a string is built, so the result follows the
 * language in force at that call.
 */
#include "Sinpo.h"

#include <QStringList>

namespace {
// The grades of a disturbance (interference, noise, fading), 1 to 5.
const char *const Disturbance[] = {
    QT_TRANSLATE_NOOP("Sinpo", "sehr stark"), QT_TRANSLATE_NOOP("Sinpo", "stark"),
    QT_TRANSLATE_NOOP("Sinpo", "mäßig"), QT_TRANSLATE_NOOP("Sinpo", "gering"),
    QT_TRANSLATE_NOOP("Sinpo", "keine")};
const char *const Strength[] = {
    QT_TRANSLATE_NOOP("Sinpo", "kaum hörbar"), QT_TRANSLATE_NOOP("Sinpo", "schlecht"),
    QT_TRANSLATE_NOOP("Sinpo", "befriedigend"), QT_TRANSLATE_NOOP("Sinpo", "gut"),
    QT_TRANSLATE_NOOP("Sinpo", "ausgezeichnet")};
const char *const Merit[] = {
    QT_TRANSLATE_NOOP("Sinpo", "unbrauchbar"), QT_TRANSLATE_NOOP("Sinpo", "schlecht"),
    QT_TRANSLATE_NOOP("Sinpo", "befriedigend"), QT_TRANSLATE_NOOP("Sinpo", "gut"),
    QT_TRANSLATE_NOOP("Sinpo", "ausgezeichnet")};

// The five scales; SIO uses the first, second and last.
struct Scale {
  char letter;
  const char *name;
  const char *const *grades; // 1 to 5
};
// The order matters: a five-figure code uses a figure's position as the row here, and SioScales
// holds row numbers of this table.
const Scale Scales[] = {
    {'S', QT_TRANSLATE_NOOP("Sinpo", "Signalstärke"), Strength},
    {'I', QT_TRANSLATE_NOOP("Sinpo", "Störung durch andere Sender"), Disturbance},
    {'N', QT_TRANSLATE_NOOP("Sinpo", "Rauschen"), Disturbance},
    {'P', QT_TRANSLATE_NOOP("Sinpo", "Ausbreitungsstörung (Fading)"), Disturbance},
    {'O', QT_TRANSLATE_NOOP("Sinpo", "Gesamteindruck"), Merit},
};
// Rows of Scales for a three-figure code: "434" reads as S 4, I 3, O 4, passing over N and P.
constexpr int SioScales[] = {0, 1, 4};
} // namespace

std::optional<QString> Sinpo::parse(const QString &typed) {
  QString code;
  for (const QChar c : typed) {
    if (c.isSpace() || c == QLatin1Char('-'))
      continue;
    // One character outside 1 to 5 rejects the whole text. explain() depends on this range for its
    // table index.
    if (c < QLatin1Char('1') || c > QLatin1Char('5'))
      return std::nullopt;
    code += c;
  }
  // Blank input, or dashes alone, passes as an empty code, which callers can tell from nullopt.
  if (!code.isEmpty() && code.size() != 3 && code.size() != 5)
    return std::nullopt;
  return code;
}

QString Sinpo::explain(const QString &code) {
  const auto valid = parse(code);
  if (!valid || valid->isEmpty())
    return QString();
  QStringList parts;
  for (qsizetype i = 0; i < valid->size(); ++i) {
    const Scale &s = Scales[valid->size() == 3 ? SioScales[i] : i];
    // parse() has limited the digit to 1 to 5, so grade - 1 stays within the five entries: "4"
    // picks index 3, "gut" for S.
    const int grade = valid->at(i).digitValue();
    parts << QStringLiteral("%1 %2 %3")
                 .arg(QLatin1Char(s.letter))
                 .arg(grade)
                 .arg(tr(s.grades[grade - 1]));
  }
  return parts.join(QStringLiteral(", "));
}

QString Sinpo::scales() {
  QStringList lines{tr("SINPO (oder SIO): je eine Ziffer von 1 (am schlechtesten) bis 5 (am "
                       "besten)")};
  for (const Scale &s : Scales) {
    QStringList grades;
    for (int g = 5; g >= 1; --g)
      grades << QStringLiteral("%1 %2").arg(g).arg(tr(s.grades[g - 1]));
    lines << QStringLiteral("%1 – %2: %3")
                 .arg(QString(QLatin1Char(s.letter)), tr(s.name),
                      grades.join(QStringLiteral(", ")));
  }
  return lines.join(QLatin1Char('\n'));
}
