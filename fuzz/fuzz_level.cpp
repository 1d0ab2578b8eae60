// Level replies: a run of replies of any length and content, with clicks on the label
// between them; the bar stays in its range and the count within its bounds.
#include "FuzzInput.h"
#include "LevelReading.h"

#include <cmath>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
  LevelMeter m;
  size_t i = 0;
  while (i < size) {
    const size_t len = data[i] % 8; // the next reply's length
    ++i;
    if (len == 7) {
      m.click();
      continue;
    }
    const size_t take = std::min(len, size - i);
    m.reading(fuzzText(data + i, take));
    i += take;
    FUZZ_CHECK(m.bar() >= 0 && m.bar() <= LevelMeter::BarMax);
    FUZZ_CHECK(m.Max_Zaehler >= 1 && m.Max_Zaehler <= 202);
    FUZZ_CHECK(std::isfinite(m.Feldstaerke_Wert));
    FUZZ_CHECK(m.anyReading);
    // The hold is a level below TX, or none (0).
    FUZZ_CHECK(m.hold == LevelMeter::Hold::Held ? m.held > 0 && m.held < LevelMeter::BarMax
                                                : m.heldDbuv() == 0);
  }
  return 0;
}
