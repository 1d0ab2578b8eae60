// The rigctld request parser and its answers: any bytes from a network client give one reply
// that ends a line, and the only texts that can reach the receiver are well-formed commands.
#include "FuzzInput.h"
#include "RigctlProtocol.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
  const QByteArray line(reinterpret_cast<const char *>(data), static_cast<qsizetype>(size));
  ReceiverState s;
  s.status = StatusReply::decode(QStringLiteral("#05.08900162\r"));
  s.meter.reading(QStringLiteral("L35"));
  s.statusReplies = s.levelReadings = 1;
  s.ctsHolding = true;
  const auto request = RigctlProtocol::parse(line);
  for (const bool canSet : {false, true}) {
    const auto reply = RigctlProtocol::answer(request, {&s, canSet});
    if (!request.name.isEmpty() && !request.quit)
      FUZZ_CHECK(reply.text.endsWith('\n'));
    if (reply.command) {
      FUZZ_CHECK(canSet);
      const QString &c = *reply.command;
      FUZZ_CHECK(c.startsWith(QLatin1String("D01f")) && c.endsWith(QLatin1String("C01")));
      for (const QChar ch : c)
        FUZZ_CHECK(ch.unicode() > 0x20 && ch.unicode() < 0x7f);
    }
  }
  return 0;
}
