#pragma once

#ifdef Q_OS_WIN
#include <windows.h>
#endif

// The Windows build's tests run under wine, which lacks a few of Windows' parts (a TLS server
// in its Schannel, serial receive): those tests say so and are covered by the Linux suite.
inline bool underWine() {
#ifdef Q_OS_WIN
  const HMODULE ntdll = GetModuleHandleW(L"ntdll.dll");
  return ntdll && GetProcAddress(ntdll, "wine_get_version") != nullptr;
#else
  return false;
#endif
}
