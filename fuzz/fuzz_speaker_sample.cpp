// A 1-bit speaker sample file of any content, loaded, and played when its
// size is a multiple of 8 up to 512 bytes (a play first spends two timer
// ticks of the PC's time measuring its speed; a longer file plays no
// differently). The file is the input; after it the speaker is off, the heap
// as it was, and only an empty file is named as damaged.
#include <cstdint>
#include <vector>

#include "fuzz_support.h"
#include "platform/heap.h"
#include "platform/machine.h"
#include "sound/speaker_sample.h"
#include "tests/test_machine.h"

namespace {
// The longest file played; the others are loaded and given back.
constexpr std::size_t kPlayedBytes = 512;
bool Played(std::size_t size) { return size <= kPlayedBytes && size % 8 == 0; }
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size > 4096) return 0;
  testing_support::TestMachine tm;
  platform::Machine& m = tm.machine();
  // As the program's modules set it: a heap request that cannot be met gives nil.
  platform::SetHeapError(fuzzing::NilOnHeapError);
  tm.fs().Put("vt4.pcd", std::vector<std::uint8_t>(data, data + size));
  const std::size_t blocks = m.heap.BlocksInUse();
  const std::uint32_t ticks = m.bios.tick_count;
  if (!Played(size)) {
    std::uint16_t got = 0;
    std::uint8_t* block = sound::LoadSample("vt4.pcd", got);
    fuzzing::Check(got == size && block != nullptr);
    platform::FreeMem(block, got);
    fuzzing::Check(m.heap.BlocksInUse() == blocks && m.damaged_files.Empty());
    return 0;
  }
  sound::PlaySampleFile("vt4.pcd");
  fuzzing::Check(m.heap.BlocksInUse() == blocks);
  fuzzing::Check((m.speaker.value & 3) == 0);
  fuzzing::Check(m.damaged_files.Empty() == (size > 0));
  // The clock lost while the sample played is put back: at least a tick per 225 bytes.
  fuzzing::Check(m.bios.tick_count >= ticks + size / sound::kBytesPerTick);
  return 0;
}
