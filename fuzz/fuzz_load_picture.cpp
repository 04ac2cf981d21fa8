// LoadPicture, Draw and Done on a picture file of any content. The first byte
// of the input sets the conditions: how much of the heap is taken, and
// whether closing the file fails; the rest is the file.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "pictures/picture.h"
#include "platform/heap.h"
#include "platform/power_on.h"
#include "screen/vga_draw.h"
#include "tests/picture_files.h"

namespace {

// Names the broken expectation before the run stops.
void Check(bool ok, int line = __builtin_LINE()) {
  if (ok) return;
  std::fprintf(stderr, "fuzz_load_picture.cpp:%d: expectation broken\n", line);
  std::abort();
}

testing_support::PictureMachine& Machine() {
  static testing_support::PictureMachine* pm = [] {
    platform::MachineConfig cfg;
    cfg.heap_bytes = 160 * 1024;
    static testing_support::PictureMachine m(cfg);
    pictures::InitPictures();
    return &m;
  }();
  return *pm;
}

std::uint16_t WordAt(const std::uint8_t* p) { return static_cast<std::uint16_t>(p[0] | p[1] << 8); }

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < 1) return 0;
  testing_support::PictureMachine& pm = Machine();
  const std::uint8_t control = data[0];
  pm.fs().failing_closes.clear();
  if (control & 0x80) pm.fs().failing_closes.insert("F.PVI");
  pm.fs().mem.Put("f.pvi", std::vector<std::uint8_t>(data + 1, data + size));
  // Leave from about 0 to 160 KiB of heap free.
  std::vector<platform::HeapBlock> hog;
  const std::uint32_t leave = (control & 0x7F) * 1300u;
  while (pm.machine().heap.LargestFree() > leave + 8) {
    const std::uint32_t take =
        std::min<std::uint32_t>(pm.machine().heap.LargestFree() - leave, platform::kMaxHeapBlock);
    hog.emplace_back(take);
    if (!hog.back()) break;
  }
  const std::size_t before = pm.machine().heap.BlocksInUse();
  platform::PowerOnModules();
  {
    pictures::PPicture pic = pictures::LoadPicture("f.pvi");
    Check(pm.fs().open_files == 0);
    if (!pic) {
      Check(pictures::PicResult >= 1 && pictures::PicResult <= 5);
      Check(pm.machine().heap.BlocksInUse() == before);
    } else {
      Check(pictures::PicResult == 0);
      // One block for its data; an empty drawing list holds none.
      Check(pm.machine().heap.BlocksInUse() == before + (pic->Size() > 0 ? 1 : 0));
      const auto bytes = pic->Bytes();
      Check(bytes.size() == pic->Size());
      if (pic->Kind() == pictures::PicKind::kImage || pic->Kind() == pictures::PicKind::kPackedImage) {
        // The header never promises more pixels than the block holds.
        Check(bytes.size() == 4u + std::size_t{WordAt(bytes.data())} * WordAt(bytes.data() + 2));
      }
      const std::int16_t x = static_cast<std::int16_t>(size % 400) - 40;
      const std::int16_t y = static_cast<std::int16_t>(size % 260) - 30;
      pic->Draw(x, y);
      pic->Draw(1, 1);
      pic->Done();
      Check(pm.machine().heap.BlocksInUse() == before);
    }
  }
  Check(pm.machine().heap.BlocksInUse() == before);
  return 0;
}
