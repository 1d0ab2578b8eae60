#include "PanelLock.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QSet>

namespace {
// The locks this process holds now: a lock naming this process and not among them was left by
// an earlier process of the same number.
QSet<QString> &heldHere() {
  static QSet<QString> held;
  return held;
}
} // namespace

void PanelLock::Release::operator()(QLockFile *lock) const {
  heldHere().remove(lock->fileName());
  delete lock;
}

PanelLock PanelLock::take(const QString &path) {
  PanelLock out;
  const QString lockPath = QFileInfo(path + QStringLiteral(".lock")).absoluteFilePath();
  out.lock.reset(new QLockFile(lockPath));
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
  // A lock naming this very process is left from an earlier one that was killed and whose
  // number the system gave out again (Windows does so soon, wine at once): stale.
  if (!locked && out.otherPid == QCoreApplication::applicationPid() &&
      !heldHere().contains(lockPath)) {
    out.lock->removeStaleLockFile();
    locked = out.lock->tryLock(0);
    out.otherPid = 0;
  }
  if (locked)
    heldHere().insert(lockPath);
  if (!locked) {
    out.otherPanel = out.lock->error() == QLockFile::LockFailedError;
    if (out.otherPanel && out.otherPid == 0)
      out.lock->getLockInfo(&out.otherPid, &host, &app);
    out.lock.reset();
  }
  return out;
}
