// The simulated receiver's command parser: whatever reaches it, it answers with a whole status
// or level reply or nothing, and its settings stay within the receiver's range.
#include "Ekd500Simulator.h"
#include "FuzzInput.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
  Ekd500Simulator sim;
  for (size_t i = 0; i < size; ++i) {
    const QByteArray r = sim.receive(static_cast<char>(data[i]));
    FUZZ_CHECK(r.isEmpty() || r.size() == Ekd500Simulator::StatusReplyLength ||
               r.size() == Ekd500Simulator::LevelReplyLength);
  }
  FUZZ_CHECK(sim.frequency() >= Ekd500Simulator::MinFreq &&
             sim.frequency() <= Ekd500Simulator::MaxFreq);
  FUZZ_CHECK(sim.mode() >= 1 && sim.mode() <= 8 && sim.bandwidth() >= 1 && sim.bandwidth() <= 8);
  FUZZ_CHECK(sim.agc() >= 1 && sim.agc() <= 4);
  FUZZ_CHECK(sim.frequencyText().size() == 8);
  return 0;
}
