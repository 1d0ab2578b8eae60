#pragma once

#include <QString>

#include <cstddef>
#include <cstdint>
#include <cstdlib>

// Bytes from the line arrive as Latin-1 text, as the port delivers them.
inline QString fuzzText(const uint8_t *data, size_t size) {
  return QString::fromLatin1(reinterpret_cast<const char *>(data), static_cast<qsizetype>(size));
}

// A broken invariant is a finding, like a crash.
#define FUZZ_CHECK(cond)                                                                           \
  do {                                                                                             \
    if (!(cond))                                                                                   \
      std::abort();                                                                                \
  } while (0)
