#pragma once

#include <QElapsedTimer>

#include <cstdio>
#include <sys/resource.h>

// CPU seconds (user+sys) of this process since start(), per wall second.
class CpuMeter {
public:
  static double cpuSeconds() {
    rusage u{};
    getrusage(RUSAGE_SELF, &u);
    return double(u.ru_utime.tv_sec + u.ru_stime.tv_sec) +
           double(u.ru_utime.tv_usec + u.ru_stime.tv_usec) / 1e6;
  }
  void start() {
    m_cpu = cpuSeconds();
    m_wall.start();
  }
  double perWallSecond() const {
    return (cpuSeconds() - m_cpu) / (double(m_wall.nsecsElapsed()) / 1e9);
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
