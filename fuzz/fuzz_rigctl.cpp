// The rigctld request parser and its answers: any bytes from a network client give one reply
// that ends a line (a set's once the receiver took it or not), and the only sets that can
// reach the receiver are within its range and its modes.
#include "FuzzInput.h"
#include "RigctlProtocol.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
  const QByteArray line(reinterpret_cast<const char *>(data), static_cast<qsizetype>(size));
  ReceiverState s;
  s.status = StatusReply::decode(QStringLiteral("#05.08900162\r"));
  s.meter.reading(QStringLiteral("L35"));
  s.statusReplies = s.levelReadings = 1;
  s.portOpen = s.ctsHolding = true;
  const auto request = RigctlProtocol::parse(line);
  for (const bool reachable : {false, true}) {
    for (const std::optional<qint64> setHz :
         {std::optional<qint64>(), std::optional<qint64>(980504)}) {
      const auto reply = RigctlProtocol::answer(request, {&s, reachable, setHz});
      if (reply.set) {
        FUZZ_CHECK(reachable && reply.text.isEmpty());
        FUZZ_CHECK(reply.set->khz >= 14.0 && reply.set->khz <= 30000.0);
        if (reply.set->kind == RigctlProtocol::Setting::Tune)
          FUZZ_CHECK(reply.set->mode >= 1 && reply.set->mode <= 8 && reply.set->bandwidth >= 1 &&
                     reply.set->bandwidth <= 8);
        for (const int error : {RigctlProtocol::Ok, RigctlProtocol::Io, RigctlProtocol::Timeout})
          FUZZ_CHECK(RigctlProtocol::setAnswer(request, error).endsWith('\n'));
      } else if (!request.name.isEmpty() && !request.quit) {
        FUZZ_CHECK(reply.text.endsWith('\n'));
      }
    }
  }
  return 0;
}
