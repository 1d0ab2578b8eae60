// Status replies: any length, any content.
#include "FuzzInput.h"
#include "StatusReply.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
  const QString reply = fuzzText(data, size);
  const StatusReply r = StatusReply::decode(reply);
  FUZZ_CHECK(r.rxMod.size() <= 1 && r.rxBw.size() <= 1);
  FUZZ_CHECK(r.rxFrequenz.size() <= 8);
  FUZZ_CHECK(r.display.size() <= 14 && r.display.size() >= 3);
  FUZZ_CHECK(!r.rxFrequenz.contains(QLatin1Char('.')));
  if (const auto m = modeIndicator(r.rxMod))
    FUZZ_CHECK(*m >= 0 && *m <= 8);
  if (const auto b = bandwidthIndicator(r.rxBw))
    FUZZ_CHECK(*b >= 1 && *b <= 8);
  return 0;
}
