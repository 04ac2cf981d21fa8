// A 1-bit speaker sample file of any content, loaded and played. The file is
// the input; after it the speaker is off, the heap as it was, and only an
// empty file is named as damaged.
#include <cstdint>
#include <vector>

#include "fuzz_support.h"
#include "platform/heap.h"
#include "platform/machine.h"
#include "sound/speaker_sample.h"
#include "tests/test_machine.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size > 4096) return 0;
  testing_support::TestMachine tm;
  platform::Machine& m = tm.machine();
  // As the program's modules set it: a heap request that cannot be met gives nil.
  platform::SetHeapError(fuzzing::NilOnHeapError);
  tm.fs().Put("vt4.pcd", std::vector<std::uint8_t>(data, data + size));
  const std::size_t blocks = m.heap.BlocksInUse();
  const std::uint32_t ticks = m.bios.tick_count;
  sound::PlaySampleFile("vt4.pcd");
  fuzzing::Check(m.heap.BlocksInUse() == blocks);
  fuzzing::Check((m.speaker.value & 3) == 0);
  fuzzing::Check(m.damaged_files.Empty() == (size > 0));
  // The clock lost while the sample played is put back: at least a tick per 225 bytes.
  fuzzing::Check(m.bios.tick_count >= ticks + size / sound::kBytesPerTick);
  return 0;
}
