/*
 * Asks the operating system for the process's accumulated CPU time, through GetProcessTimes on
 * Windows and getrusage elsewhere, and returns it in seconds.
 */
#pragma once

#include <QtGlobal>

#ifdef Q_OS_WIN
#include <windows.h>
#else
#include <sys/resource.h>
#endif

// User and system CPU seconds this process has used so far.
inline double processCpuSeconds() {
#ifdef Q_OS_WIN
  FILETIME created, exited, kernel, user;
  if (!GetProcessTimes(GetCurrentProcess(), &created, &exited, &kernel, &user))
    return 0;
  auto secs = [](const FILETIME &t) {
    // FILETIME counts ticks of 100 ns, so 25,000,000 ticks give 2.5 s.
    return double((quint64(t.dwHighDateTime) << 32) | t.dwLowDateTime) / 1e7;
  };
  return secs(kernel) + secs(user);
#else
  rusage u{};
  getrusage(RUSAGE_SELF, &u);
  return double(u.ru_utime.tv_sec + u.ru_stime.tv_sec) +
         double(u.ru_utime.tv_usec + u.ru_stime.tv_usec) / 1e6;
#endif
}
