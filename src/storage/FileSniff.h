#pragma once

#include <QString>

// What lies at a path, looked at before SQLite touches it: an Access file or anything else is
// left alone, and only an SQLite file (or nothing yet) is opened.
struct FileSniff {
  enum Kind { Nothing, Sqlite, Access, Other, Unreadable } kind = Nothing;
  QString error; // Unreadable: why

  static FileSniff at(const QString &path);
};
