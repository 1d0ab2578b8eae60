#include "SortKeys.h"

#include <QStringList>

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
  const double n = text.mid(op + 2).trimmed().toDouble(&ok);
  if (!ok)
    return std::nullopt;
  return FindCriterion{*field, n};
}
