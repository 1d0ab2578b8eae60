#pragma once

#include <QLockFile>
#include <QString>

#include <memory>

// One panel per station file: the lock beside it ("….lock") says which process writes it. A
// lock whose process is gone, or one left empty or broken, is stale and taken over.
struct PanelLock {
  // Unlocks, and forgets that this process holds the lock.
  struct Release {
    void operator()(QLockFile *lock) const;
  };
  using Held = std::unique_ptr<QLockFile, Release>;

  Held lock;               // held: this process may write the file
  bool otherPanel = false; // another running panel holds it
  qint64 otherPid = 0;     // its process, where the lock names one

  static PanelLock take(const QString &path);
};
