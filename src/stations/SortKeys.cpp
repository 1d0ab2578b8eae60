/*
 * Turns sort and find texts into typed keys and orders station names. Both parsers look fields up
 * through fieldByName() and return nothing for text they can't read in full. compareNames() and
 * namePrefix() both reduce characters with baseLetter(), one to compare two names directly, the
 * other to pack the start of a name into integers for a cheap first comparison.
 */
#include "SortKeys.h"

#include <QStringList>

#include <algorithm>
#include <array>

std::optional<StationField> fieldByName(const QString &name) {
  static const std::pair<const char *, StationField> fields[] = {{"station", StationField::Station},
                                                                 {"qrg", StationField::Qrg},
                                                                 {"m", StationField::M},
                                                                 {"b", StationField::B}};
  for (const auto &[n, f] : fields) {
    if (name.compare(QLatin1String(n), Qt::CaseInsensitive) == 0)
      return f;
  }
  return std::nullopt;
}

// One bad part rejects the whole text, and so does an empty part: "station,," fails, as does an
// empty text, which splits into a single empty part. Without a direction a key ascends.
std::optional<std::vector<SortKey>> parseSort(const QString &text) {
  std::vector<SortKey> keys;
  const QStringList parts = text.split(QLatin1Char(','));
  for (const QString &part : parts) {
    const QStringList words = part.simplified().split(QLatin1Char(' '), Qt::SkipEmptyParts);
    if (words.isEmpty() || words.size() > 2)
      return std::nullopt;
    const auto field = fieldByName(words.at(0));
    if (!field)
      return std::nullopt;
    SortKey key{*field, false};
    if (words.size() == 2) {
      if (words.at(1).compare(QLatin1String("DESC"), Qt::CaseInsensitive) == 0)
        key.descending = true;
      else if (words.at(1).compare(QLatin1String("ASC"), Qt::CaseInsensitive) != 0)
        return std::nullopt;
    }
    keys.push_back(key);
  }
  return keys;
}

std::optional<FindCriterion> parseFind(const QString &text) {
  const qsizetype op = text.indexOf(QLatin1String(">="));
  if (op < 0)
    return std::nullopt;
  const auto field = fieldByName(text.left(op).trimmed());
  if (!field || *field != StationField::Qrg)
    return std::nullopt;
  bool ok = false;
  // Reads a decimal point only, whatever the locale: "QRG >=980" gives 980, while "QRG >=775,00"
  // is rejected.
  const double n = text.mid(op + 2).trimmed().toDouble(&ok);
  if (!ok)
    return std::nullopt;
  return FindCriterion{*field, n};
}

namespace {
// The letter a character is ordered as: ASCII lower-cased, a Latin letter with an accent as its
// plain letter (from its Unicode decomposition), ß as s, the rest case-folded.
char32_t baseLetter(char32_t c) {
  if (c < 128)
    return (c >= 'A' && c <= 'Z') ? c + 32 : c;
  constexpr char32_t Latin = 0x250; // Latin-1 Supplement and Latin Extended-A and -B
  static const std::array<char32_t, Latin> table = [] {
    std::array<char32_t, Latin> t{};
    for (char32_t x = 0; x < Latin; ++x) {
      // The decomposition of ä is a followed by a combining mark, so its first character is the
      // plain letter. ß has no decomposition and is set by hand below.
      const QString parts = QChar::decomposition(x);
      char32_t b = parts.isEmpty() ? x : parts.at(0).unicode();
      if (x == 0xDF)
        b = 's';
      t[x] = QChar::toCaseFolded(b < 128 && b >= 'A' && b <= 'Z' ? b + 32 : b);
    }
    return t;
  }();
  return c < Latin ? table[c] : QChar::toCaseFolded(c);
}

// The tie-break: case-folded characters as they are, accents counting.
int compareFolded(const QString &a, const QString &b) {
  const qsizetype n = std::min(a.size(), b.size());
  for (qsizetype i = 0; i < n; ++i) {
    char32_t x = a.at(i).unicode();
    char32_t y = b.at(i).unicode();
    if (x == y)
      continue;
    x = QChar::toCaseFolded(x);
    y = QChar::toCaseFolded(y);
    if (x != y)
      return x < y ? -1 : 1;
  }
  return a.size() == b.size() ? 0 : (a.size() < b.size() ? -1 : 1);
}
} // namespace

// Base letters decide first, then length, and accents only between names otherwise alike. "Zürich"
// and "Zurich" match letter by letter and in length, so compareFolded() settles it: u (0x75) is
// below ü (0xFC), and "Zurich" comes first.
int compareNames(const QString &a, const QString &b) {
  const qsizetype n = std::min(a.size(), b.size());
  const QChar *pa = a.constData();
  const QChar *pb = b.constData();
  for (qsizetype i = 0; i < n; ++i) {
    if (pa[i] == pb[i])
      continue;
    const char32_t x = baseLetter(pa[i].unicode());
    const char32_t y = baseLetter(pb[i].unicode());
    if (x != y)
      return x < y ? -1 : 1;
  }
  if (a.size() != b.size())
    return a.size() < b.size() ? -1 : 1;
  return compareFolded(a, b);
}

std::pair<quint64, quint64> namePrefix(const QString &name) {
  quint64 w[2] = {0, 0};
  const qsizetype n = std::min<qsizetype>(name.size(), 16);
  for (qsizetype i = 0; i < n; ++i) {
    const char32_t c = baseLetter(name.at(i).unicode());
    // The first character goes into the highest byte, so comparing the words as integers compares
    // the earliest letters first. "Ab" gives 0x6162000000000000 and 0; unused bytes stay zero,
    // which puts a name before its own longer forms.
    w[i / 8] |= quint64(std::min<char32_t>(c, 0xFF)) << (8 * (7 - i % 8));
  }
  return {w[0], w[1]};
}
