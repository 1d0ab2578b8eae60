// Station-list files as CSV and as gqrx bookmarks: read or refused, never a crash, and what
// is read is within the receiver's range and writes out and reads back the same.
#include "FuzzInput.h"
#include "Khz.h"
#include "StationFormats.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
  const QByteArray bytes(reinterpret_cast<const char *>(data), static_cast<qsizetype>(size));
  for (const auto format : {StationFormats::Format::Csv, StationFormats::Format::Gqrx}) {
    const ImportResult r = StationFormats::parse(bytes, format);
    if (!r.ok()) {
      FUZZ_CHECK(r.stations.empty());
      continue;
    }
    FUZZ_CHECK(qsizetype(r.stations.size()) + r.outOfRange + r.invalid.size() <= r.read);
    for (const Station &s : r.stations)
      FUZZ_CHECK(!s.qrg || Khz::inRange(*s.qrg));
    if (format == StationFormats::Format::Csv) {
      // What the writer makes of it, the reader reads back entry for entry.
      const ImportResult again = StationFormats::parseCsv(StationFormats::writeCsv(r.stations));
      FUZZ_CHECK(again.ok());
      FUZZ_CHECK(again.stations.size() == r.stations.size());
      for (size_t i = 0; i < r.stations.size(); ++i) {
        FUZZ_CHECK(again.stations[i].station == r.stations[i].station);
        FUZZ_CHECK(again.stations[i].m == r.stations[i].m);
      }
    }
  }
  return 0;
}
