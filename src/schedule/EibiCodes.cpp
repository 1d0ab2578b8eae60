/*
 * Looks codes up in three hash tables, one per Kind, read from a tab-separated resource on the
 * first lookup and kept from then on. name() picks the German or English text, and
 * languageToTarget() joins two such lookups. If the resource does not open, the tables stay empty
 * and codes come back unchanged.
 */
#include "EibiCodes.h"

#include "Language.h"

#include <QFile>
#include <QHash>
#include <QTextStream>

namespace EibiCodes {
namespace {
struct Names {
  QString de, en;
};
using Table = QHash<QString, Names>;

const Table &table(Kind kind) {
  static const auto tables = [] {
    std::array<Table, 3> t;
    QFile f(QStringLiteral(":/schedule/eibi-codes.tsv"));
    if (!f.open(QIODevice::ReadOnly))
      return t;
    QTextStream in(&f);
    in.setEncoding(QStringConverter::Utf8);
    while (!in.atEnd()) {
      const QString line = in.readLine();
      if (line.startsWith(QLatin1Char('#')))
        continue;
      const QStringList f4 = line.split(QLatin1Char('\t'));
      if (f4.size() != 4)
        continue;
      // These numbers must follow the order of Kind, because table() casts the enum straight to
      // the index.
      const int k = f4[0] == QLatin1String("language")  ? 0
                    : f4[0] == QLatin1String("target")  ? 1
                    : f4[0] == QLatin1String("country") ? 2
                                                        : -1;
      // A code listed twice keeps the names of its later line.
      if (k >= 0)
        t[size_t(k)].insert(f4[1], {f4[2], f4[3]});
    }
    return t;
  }();
  return tables[size_t(kind)];
}
} // namespace

QString name(Kind kind, const QString &code, const QString &language) {
  const QString trimmed = code.trimmed();
  const Table &t = table(kind);
  auto found = t.constFind(trimmed);
  // A target may be a country ("G", "USA") as well as an area.
  if (found == t.cend() && kind == Kind::Target) {
    const Table &countries = table(Kind::Country);
    found = countries.constFind(trimmed);
    if (found == countries.cend())
      return code;
  } else if (found == t.cend()) {
    return code;
  }
  const QString in = language.isEmpty() ? Language::current() : language;
  // Any language other than "en" gets the German name.
  return in == QLatin1String("en") ? found->en : found->de;
}

QString languageToTarget(const QString &languageCode, const QString &targetCode) {
  // Blank codes are kept from name(), which would hand unknown blanks back and leave an arrow with
  // nothing beside it.
  const QString from =
      languageCode.trimmed().isEmpty() ? QString() : name(Kind::Language, languageCode);
  const QString to = targetCode.trimmed().isEmpty() ? QString() : name(Kind::Target, targetCode);
  if (from.isEmpty() || to.isEmpty())
    return from.isEmpty() ? to : from;
  return from + QStringLiteral(" → ") + to;
}
} // namespace EibiCodes
