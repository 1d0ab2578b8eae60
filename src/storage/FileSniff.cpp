/*
 * Classifies the file at a path by its first 32 bytes; a missing or empty file is Nothing.
 */
#include "FileSniff.h"

#include <QFile>
#include <QFileInfo>

FileSniff FileSniff::at(const QString &path) {
  const QFileInfo info(path);
  if (!info.exists() || info.size() == 0)
    return {};
  QFile f(path);
  if (!f.open(QIODevice::ReadOnly))
    return {Unreadable, f.errorString()};
  const QByteArray head = f.read(32);
  if (head.startsWith("SQLite format 3"))
    return {Sqlite, {}};
  // The name follows four leading bytes, hence mid(4).
  const bool access =
      head.mid(4).startsWith("Standard Jet DB") || head.mid(4).startsWith("Standard ACE DB");
  return {access ? Access : Other, {}};
}
