#pragma once

#include <QCoreApplication>
#include <QString>

// A count with its noun in the user's language ("1 Zeile", "2 Zeilen"): the translations carry
// each language's plural forms. Here because every room that reports counts sits on storage.
namespace Counted {
inline QString stations(qsizetype n) {
  return QCoreApplication::translate("Counted", "%n Station(en)", nullptr, int(n));
}
inline QString entries(qsizetype n) {
  return QCoreApplication::translate("Counted", "%n Eintrag/Einträge", nullptr, int(n));
}
inline QString lines(qsizetype n) {
  return QCoreApplication::translate("Counted", "%n Zeile(n)", nullptr, int(n));
}
inline QString broadcasts(qsizetype n) {
  return QCoreApplication::translate("Counted", "%n Sendung(en)", nullptr, int(n));
}
} // namespace Counted
