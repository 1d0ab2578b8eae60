#pragma once

#include "ProcessCpu.h"

#include <QElapsedTimer>
#include <QFile>

#include <sys/resource.h>

// CPU seconds (user+sys) of this process since start(), per wall second.
class CpuMeter {
public:
  void start() {
    m_cpu = processCpuSeconds();
    m_wall.start();
  }
  double perWallSecond() const {
    return (processCpuSeconds() - m_cpu) / (double(m_wall.nsecsElapsed()) / 1e9);
  }

private:
  double m_cpu = 0;
  QElapsedTimer m_wall;
};

// Peak resident memory of this process, in MB.
inline double peakRssMb() {
  rusage u{};
  getrusage(RUSAGE_SELF, &u);
  return double(u.ru_maxrss) / 1024.0;
}

// Resident memory now, in kB (Linux: /proc; 0 elsewhere).
inline long rssKb() {
  QFile f(QStringLiteral("/proc/self/status"));
  if (!f.open(QIODevice::ReadOnly))
    return 0;
  for (const QByteArray &line : f.readAll().split('\n')) {
    if (line.startsWith("VmRSS:"))
      return line.mid(6).trimmed().split(' ').first().toLong();
  }
  return 0;
}
