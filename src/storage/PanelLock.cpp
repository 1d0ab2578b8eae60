#include "PanelLock.h"

#include <QDir>
#include <QFileInfo>

PanelLock PanelLock::take(const QString &path) {
  PanelLock out;
  const QString lockPath = path + QStringLiteral(".lock");
  out.lock = std::make_unique<QLockFile>(lockPath);
  out.lock->setStaleLockTime(0); // only a lock whose process is gone is stale
  bool locked = out.lock->tryLock(0);
  QString host, app;
  if (!locked && out.lock->error() == QLockFile::LockFailedError &&
      !out.lock->getLockInfo(&out.otherPid, &host, &app)) {
    // Empty, garbage or a folder where the lock belongs: no panel holds it. Stale.
    if (QFileInfo(lockPath).isDir())
      QDir().rmdir(lockPath);
    else
      out.lock->removeStaleLockFile();
    locked = out.lock->tryLock(0);
    out.otherPid = 0;
  }
  if (!locked) {
    out.otherPanel = out.lock->error() == QLockFile::LockFailedError;
    if (out.otherPanel && out.otherPid == 0)
      out.lock->getLockInfo(&out.otherPid, &host, &app);
    out.lock.reset();
  }
  return out;
}
