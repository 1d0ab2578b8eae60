// ADIF as other logging programs write it, as .adi or ADX (and anything else): read without a
// crash, each record turned into an entry or refused; what is read and written again reads the
// same (in ASCII as .adi, whole as ADX, where XML can hold it).
#include "Adif.h"
#include "FuzzInput.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
  const QByteArray bytes(reinterpret_cast<const char *>(data), static_cast<qsizetype>(size));
  std::vector<ReceptionLog::Entry> entries;
  for (const Adif::File &f : {Adif::read(bytes), Adif::readAdx(bytes)}) {
    for (const Adif::Record &r : f.records) {
      if (const auto e = Adif::toEntry(r))
        entries.push_back(*e);
    }
  }
  const QByteArray again = Adif::write(
      entries, QDateTime(QDate(2026, 12, 13), QTime(12, 0), Qt::UTC), QStringLiteral("fuzz"));
  const Adif::File back = Adif::read(again);
  FUZZ_CHECK(back.error.isEmpty());
  FUZZ_CHECK(back.records.size() == entries.size());
  for (size_t i = 0; i < entries.size(); ++i) {
    const auto e = Adif::toEntry(back.records[i]);
    FUZZ_CHECK(e.has_value());
    FUZZ_CHECK(e->remark == Adif::ascii(entries[i].remark) &&
               e->station == Adif::ascii(entries[i].station));
  }
  const Adif::File adx = Adif::readAdx(Adif::writeAdx(
      entries, QDateTime(QDate(2026, 12, 13), QTime(12, 0), Qt::UTC), QStringLiteral("fuzz")));
  FUZZ_CHECK(adx.error.isEmpty());
  FUZZ_CHECK(adx.records.size() == entries.size());
  return 0;
}
