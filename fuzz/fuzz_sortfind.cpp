// Sort texts, find criteria and frequency texts: parsed into keys and numbers or refused.
#include "FuzzInput.h"
#include "RecordSet.h"
#include "SortKeys.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
  const QString text =
      QString::fromUtf8(reinterpret_cast<const char *>(data), static_cast<qsizetype>(size));
  if (const auto keys = parseSort(text)) {
    FUZZ_CHECK(!keys->empty());
    FUZZ_CHECK(keys->size() <= static_cast<size_t>(text.count(QLatin1Char(',')) + 1));
  }
  if (const auto c = parseFind(text))
    FUZZ_CHECK(c->field == StationField::Qrg);
  bool ok = false;
  const auto qrg = RecordSet::parseQrg(text, &ok);
  FUZZ_CHECK(ok || !qrg.has_value());
  if (qrg)
    FUZZ_CHECK(std::isfinite(*qrg));
  return 0;
}
