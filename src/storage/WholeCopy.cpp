/*
 * Lets SQLite's backup fill a fresh side file, then swaps it in for `path`; `why` stays empty
 * until a step fails and decides between rename and cleanup.
 */
#include "WholeCopy.h"
#include "CFileName.h"

#include <QCoreApplication>
#include <QFile>

#include <sqlite3.h>

QString copyWhole(sqlite3 *from, const QString &path) {
  const QString partPath = path + QStringLiteral(".part");
  QFile::remove(partPath);
  sqlite3 *target = nullptr;
  const QByteArray part = utf8FileName(partPath);
  QString why;
  if (sqlite3_open_v2(part.constData(), &target, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE,
                      nullptr) == SQLITE_OK) {
    sqlite3_backup *copy = sqlite3_backup_init(target, "main", from, "main");
    if (copy) {
      sqlite3_backup_step(copy, -1);
      sqlite3_backup_finish(copy);
    }
    // Finishing the backup leaves any error from the step in the target's handle, as a failed init
    // does, so this one check covers all three calls.
    if (sqlite3_errcode(target) != SQLITE_OK)
      why = QString::fromUtf8(sqlite3_errmsg(target));
  } else {
    why = target ? QString::fromUtf8(sqlite3_errmsg(target))
                 : QCoreApplication::translate("StationFile", "out of memory");
  }
  sqlite3_close(target);
  if (why.isEmpty()) {
    // QFile::rename does not overwrite, so an existing file has to go first.
    QFile::remove(path);
    if (!QFile::rename(partPath, path))
      why = QCoreApplication::translate("StationFile", "die Datei lässt sich nicht umbenennen");
  }
  if (!why.isEmpty())
    QFile::remove(partPath);
  return why;
}
