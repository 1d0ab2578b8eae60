#pragma once

#include <QString>

// A count with its noun, the singular for one: "1 Zeile", "2 Zeilen". Here because every room
// that reports counts to the operator sits on storage.
inline QString counted(qsizetype n, const char *one, const char *many) {
  return QStringLiteral("%1 %2").arg(n).arg(QString::fromUtf8(n == 1 ? one : many));
}
