/*
 * Encodes a path as narrow bytes, turning to the Windows short name only when the code page cannot
 * hold the path unchanged.
 */
#include "CFileName.h"

#ifdef Q_OS_WIN
#include <QDir>

#include <string>

#include <windows.h>
#endif

QByteArray narrowFileName(const QString &path) {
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
  // On success got leaves out the terminating null that needed counts, so a value not below needed
  // means the name did not fit.
  if (got == 0 || got >= needed)
    return narrow;
  shortName.resize(got);
  return QString::fromStdWString(shortName).toLocal8Bit();
#else
  return QFile::encodeName(path);
#endif
}
