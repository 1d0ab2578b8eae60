#pragma once

#include <QDir>
#include <QFile>
#include <QString>

#include <string>

#ifdef Q_OS_WIN
#include <windows.h>
#endif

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
inline QByteArray narrowFileName(const QString &path) {
#ifdef Q_OS_WIN
  const QString native = QDir::toNativeSeparators(path);
  const QByteArray narrow = native.toLocal8Bit();
  if (QString::fromLocal8Bit(narrow) == native)
    return narrow;
  const std::wstring wide = native.toStdWString();
  const DWORD needed = GetShortPathNameW(wide.c_str(), nullptr, 0);
  if (needed == 0)
    return narrow;
  std::wstring shortName(needed, L'\0');
  const DWORD got = GetShortPathNameW(wide.c_str(), shortName.data(), needed);
  if (got == 0 || got >= needed)
    return narrow;
  shortName.resize(got);
  return QString::fromStdWString(shortName).toLocal8Bit();
#else
  return QFile::encodeName(path);
#endif
}
