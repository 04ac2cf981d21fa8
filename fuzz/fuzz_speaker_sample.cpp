// A 1-bit speaker sample file of any content, loaded and played. The file is
// the input; after it the speaker is off, the heap as it was, and only an
// empty file is named as damaged.
#include <cstdint>
#include <vector>

#include "platform/heap.h"
#include "platform/machine.h"
#include "sound/speaker_sample.h"
#include "tests/test_machine.h"

namespace {

void Check(bool ok) {
  if (!ok) __builtin_trap();
}

int NilOnHeapError(std::uint16_t) { return 1; }

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size > 4096) return 0;
  testing_support::TestMachine tm;
  platform::Machine& m = tm.machine();
  // As the program's modules set it: a heap request that cannot be met gives nil.
  platform::SetHeapError(NilOnHeapError);
  tm.fs().Put("vt4.pcd", std::vector<std::uint8_t>(data, data + size));
  const std::size_t blocks = m.heap.BlocksInUse();
  const std::uint32_t ticks = m.bios.tick_count;
  sound::PlaySampleFile("vt4.pcd");
  Check(m.heap.BlocksInUse() == blocks);
  Check((m.speaker.value & 3) == 0);
  Check(m.damaged_files.Empty() == (size > 0));
  // The clock lost while the sample played is put back: at least a tick per 225 bytes.
  Check(m.bios.tick_count >= ticks + size / sound::kBytesPerTick);
  return 0;
}
