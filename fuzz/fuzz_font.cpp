// LoadFont on a font file of any content, then text drawn in it. The first
// eight bytes choose direction, size, justification and place, the next 16
// are the text, the rest is the file.
#include <cstdint>
#include <string>
#include <vector>

#include "screen/fonts.h"
#include "screen_fuzz_support.h"

namespace {

constexpr std::size_t kSettings = 8;
constexpr std::size_t kTextBytes = 16;

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < kSettings + kTextBytes) return 0;
  // A fresh PC each time: nothing frees a loaded font.
  testing_support::TestMachine tm;
  platform::Machine& m = tm.machine();
  platform::SetHeapError(screen::HeapErrorHook);
  fuzzing::FillTail(m);
  fuzzing::Input in(data, kSettings);
  const std::uint16_t direction = in.Byte() % 3;
  const std::uint16_t char_size = 1 + in.Byte() % 10;
  const std::uint16_t horiz = in.Byte() % 3;
  const std::uint16_t vert = in.Byte() % 3;
  const std::int16_t x = static_cast<std::int16_t>(in.Word() % 400 - 40);
  const std::int16_t y = static_cast<std::int16_t>(in.Word() % 280 - 40);
  const std::string text(reinterpret_cast<const char*>(data + kSettings), kTextBytes);
  tm.fs().Put("f.bin", std::vector<std::uint8_t>(data + kSettings + kTextBytes, data + size));

  const std::uint16_t slot = screen::LoadFont("f.bin");
  // Slot 1 holds the built-in font; the file's goes to the next.
  fuzzing::Check(slot == 0 || slot == 2);
  fuzzing::Check(slot != 0 || !m.damaged_files.Empty());
  if (slot != 0) {
    screen::SetTextStyle(slot, direction, char_size);
    screen::SetTextJustify(horiz, vert);
    screen::OutTextXY(x, y, text);
    screen::MoveTo(x, y);
    screen::OutText(text);
    screen::TextWidth(text);
    screen::TextHeight(text);
  }
  fuzzing::Check(fuzzing::TailUntouched(m));
  return 0;
}
