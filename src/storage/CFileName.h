#pragma once

#include <QFile>
#include <QString>

// A file's name as the C libraries take it. SQLite and libFLAC take UTF-8 on Windows (and turn
// it into the system's wide names), the file system's own encoding elsewhere.
inline QByteArray utf8FileName(const QString &path) {
#ifdef Q_OS_WIN
  return path.toUtf8();
#else
  return QFile::encodeName(path);
#endif
}

// For a library that opens files with the system's narrow names (libmdb): on Windows, names
// beyond the user's code page (a Cyrillic user name on a German system) are given as the file's
// short name, which is plain ASCII where the volume keeps short names.
QByteArray narrowFileName(const QString &path);
