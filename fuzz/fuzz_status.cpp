// Status replies: any length, any content.
#include "FuzzInput.h"
#include "StatusReply.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
  const QString reply = fuzzText(data, size);
  const StatusReply r = StatusReply::decode(reply);
  FUZZ_CHECK(r.RX_MOD.size() <= 1 && r.RX_BW.size() <= 1);
  FUZZ_CHECK(r.RX_Frequenz.size() <= 8);
  FUZZ_CHECK(r.display.size() <= 14 && r.display.size() >= 3);
  FUZZ_CHECK(!r.RX_Frequenz.contains(QLatin1Char('.')));
  if (const auto m = modeIndicator(r))
    FUZZ_CHECK(*m >= 0 && *m <= 8);
  if (const auto b = bandwidthIndicator(r))
    FUZZ_CHECK(*b >= 1 && *b <= 8);
  // The digits are decoded from the texts, once: one character 1..9, or none.
  FUZZ_CHECK(r.modeDigit.has_value() ==
             (r.RX_MOD.size() == 1 && r.RX_MOD.at(0) >= QLatin1Char('1') &&
              r.RX_MOD.at(0) <= QLatin1Char('9')));
  return 0;
}
