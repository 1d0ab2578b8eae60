// Schedule lines as EiBi writes them (and anything else): read into an entry with sane hours,
// days and dates, or refused with a reason; never a crash.
#include "FuzzInput.h"
#include "ScheduleParser.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
  const QString line = fuzzText(data, size);
  QString why;
  if (const auto e = ScheduleParser::parseLine(line, &why)) {
    FUZZ_CHECK(e->startMin >= 0 && e->startMin < 1440);
    FUZZ_CHECK(e->endMin >= 0 && e->endMin <= 1440);
    FUZZ_CHECK(e->days != 0 && e->days <= 0x7f);
    FUZZ_CHECK(e->startDate == 0 || (e->startDate >= 101 && e->startDate <= 1231));
    e->onAir(QDateTime(QDate(2026, 12, 13), QTime(12, 0), Qt::UTC));
  } else {
    FUZZ_CHECK(!why.isEmpty());
  }
  const QByteArray bytes(reinterpret_cast<const char *>(data), static_cast<qsizetype>(size));
  const auto r = ScheduleParser::parse(bytes);
  FUZZ_CHECK(qsizetype(r.entries.size()) + r.bad.size() <= r.lines || !r.error.isEmpty());
  return 0;
}
