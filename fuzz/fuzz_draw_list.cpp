// The drawing-list walk on a list of any content: drawn as a type 224 picture
// at a point taken from the first byte, then moved and moved back directly.
// The list is also the file "f.drw", so a dcPicture may name it (nesting
// itself) or the small image "i.pvi".
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "fuzz_support.h"
#include "pictures/draw_list.h"
#include "pictures/picture.h"
#include "platform/heap.h"
#include "platform/power_on.h"
#include "screen/fonts.h"
#include "screen/vga_draw.h"
#include "tests/picture_files.h"

namespace {

testing_support::PictureMachine& Machine() {
  static testing_support::PictureMachine* pm = [] {
    static testing_support::PictureMachine m;
    pictures::InitPictures();
    m.fs().mem.Put("i.pvi", {0xFF, 0x01, 2, 0, 2, 0, 1, 2, 3, 4});
    return &m;
  }();
  return *pm;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < 1 || size > 1 + platform::kMaxHeapBlock) return 0;
  testing_support::PictureMachine& pm = Machine();
  const std::uint8_t control = data[0];
  const std::vector<std::uint8_t> list(data + 1, data + size);
  std::vector<std::uint8_t> file{0xE0, 0x00, static_cast<std::uint8_t>(list.size() & 0xFF),
                                 static_cast<std::uint8_t>(list.size() >> 8)};
  file.insert(file.end(), list.begin(), list.end());
  pm.fs().mem.Put("f.drw", file);
  platform::PowerOnModules();
  const std::size_t before = pm.machine().heap.BlocksInUse();
  {
    pictures::PPicture pic = pictures::LoadPicture("f.drw");
    fuzzing::Check(pic != nullptr);
    const auto x = static_cast<std::int16_t>((control & 0x0F) * 37 - 100);
    const auto y = static_cast<std::int16_t>((control >> 4) * 23 - 60);
    pic->Draw(x, y);
    fuzzing::Check(pictures::ListError <= pictures::kListPictureFailed);
    const auto bytes = pic->Bytes();
    fuzzing::Check(std::vector<std::uint8_t>(bytes.begin(), bytes.end()) == list);
    fuzzing::Check(pm.fs().open_files == 0);
  }
  fuzzing::Check(pm.machine().heap.BlocksInUse() == before);
  // A move from any start and its undo give the list back.
  std::vector<std::uint8_t> moved = list;
  pictures::CurList = moved.data();
  pictures::CurListSize = static_cast<std::uint16_t>(moved.size());
  const auto start = static_cast<std::uint16_t>(control * 3);
  pictures::MoveList(start, static_cast<std::int16_t>(control * 301), -12345);
  pictures::MoveList(start, static_cast<std::int16_t>(-(control * 301)), 12345);
  fuzzing::Check(moved == list);
  pictures::CurList = nullptr;
  pictures::CurListSize = 0;
  return 0;
}
