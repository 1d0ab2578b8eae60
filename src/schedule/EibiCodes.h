#pragma once

#include <QString>

// Names for the codes of EiBi's schedules (language, target area, transmitting country) in the
// program's language: "A" is "Arabisch" or "Arabic". The table is data (eibi-codes.tsv); a code
// it does not know is shown as it stands.
namespace EibiCodes {
enum class Kind { Language, Target, Country };
// The name in `language` ("de" or "en"; empty: the program's); the code itself when unknown.
QString name(Kind kind, const QString &code, const QString &language = QString());
// "Arabisch → Naher Osten": language and target as a listener reads them; either may be empty.
QString languageToTarget(const QString &languageCode, const QString &targetCode);
} // namespace EibiCodes
