#pragma once

#include <QString>

#include <sqlite3.h>

// Text in and out of SQLite statements, as UTF-8, for every table the program keeps.
inline void sqlBindText(sqlite3_stmt *st, int i, const QString &s) {
  const QByteArray u = s.toUtf8();
  sqlite3_bind_text(st, i, u.constData(), static_cast<int>(u.size()), SQLITE_TRANSIENT);
}

inline QString sqlColumnText(sqlite3_stmt *st, int col) {
  const auto *p = reinterpret_cast<const char *>(sqlite3_column_text(st, col));
  return p ? QString::fromUtf8(p, sqlite3_column_bytes(st, col)) : QString();
}
