// What the screen fuzz targets share: a machine, a reader of the input bytes,
// random screens, and the checks that hold after any drawing operation.
#pragma once

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>

#include "fuzz_support.h"
#include "platform/heap.h"
#include "platform/power_on.h"
#include "screen/guard.h"
#include "screen/vga_draw.h"
#include "tests/test_machine.h"

namespace fuzzing {

// Reads the input from the front; past its end every value is 0.
class Input {
 public:
  Input(const std::uint8_t* data, std::size_t size) : data_(data), size_(size) {}
  std::uint8_t Byte() { return pos_ < size_ ? data_[pos_++] : 0; }
  std::uint16_t Word() { return static_cast<std::uint16_t>(Byte() | Byte() << 8); }
  // Mostly near the screen, sometimes any 16-bit value.
  std::int16_t Coordinate(int limit) {
    const std::uint8_t how = Byte();
    if (how < 224) return static_cast<std::int16_t>(Word() % (limit + 40) - 20);
    return static_cast<std::int16_t>(Word());
  }
  bool Empty() const { return pos_ >= size_; }

 private:
  const std::uint8_t* data_;
  std::size_t size_;
  std::size_t pos_ = 0;
};

inline constexpr std::uint8_t kTail = 0x5A;

// Fills the bytes past the visible screen with kTail, and tells whether they
// still hold it.
inline void FillTail(platform::Machine& m) { std::fill(m.vga.memory.begin() + 64000, m.vga.memory.end(), kTail); }
inline bool TailUntouched(const platform::Machine& m) {
  return std::all_of(m.vga.memory.begin() + 64000, m.vga.memory.end(), [](std::uint8_t b) { return b == kTail; });
}

// A fresh drawing state and a screen of random blobs; the bytes past the
// visible screen hold kTail.
class ScreenCase {
 public:
  explicit ScreenCase(Input& in) {
    static testing_support::TestMachine tm;
    machine_ = &tm.machine();
    platform::SetHeapError(screen::HeapErrorHook);
    platform::PowerOnModules();
    std::uint8_t* v = vram();
    std::uint32_t seed = in.Word() | std::uint32_t{in.Word()} << 16 | 1u;
    const int colours = 1 + in.Byte() % 4;
    const int density = in.Byte() % 101;
    const int blob = 1 + in.Byte() % 16;  // pixels in a row of one colour
    for (int i = 0; i < 64000; i += blob) {
      seed ^= seed << 13;
      seed ^= seed >> 17;
      seed ^= seed << 5;
      const auto c = static_cast<std::uint8_t>(static_cast<int>(seed % 100) < density ? 1 + (seed >> 8) % colours : 0);
      std::memset(v + i, c, static_cast<std::size_t>(std::min(blob, 64000 - i)));
    }
    std::fill(v + 64000, v + 65536, kTail);
    std::copy(v, v + 65536, before_.begin());
    blocks_ = machine_->heap.BlocksInUse();
  }

  // A random drawing state for the shape operations.
  static void RandomState(Input& in) {
    screen::SetColor(in.Byte());
    screen::SetBkColor(in.Byte());
    screen::SetFillStyle(in.Byte() % 13, in.Byte());
    screen::SetWriteMode(in.Byte() % 6);
    const std::uint8_t line = in.Byte();
    screen::SetLineStyle(line % 5, in.Word(), line < 192 ? 1 : 1 + line % 4);
  }

  std::uint8_t* vram() { return machine_->vga.memory.data(); }
  // The screen as it was before the operation.
  const std::uint8_t* Before() const { return before_.data(); }
  bool Unchanged() { return std::memcmp(before_.data(), vram(), before_.size()) == 0; }

  // The checks every operation must pass: nothing past the visible screen is
  // written and every work list is given back.
  void CheckCommon() {
    if (std::memcmp(before_.data() + 64000, vram() + 64000, 65536 - 64000) != 0) std::abort();
    if (machine_->heap.BlocksInUse() != blocks_) std::abort();
  }

 private:
  platform::Machine* machine_ = nullptr;
  std::array<std::uint8_t, 65536> before_{};
  std::size_t blocks_ = 0;
};

}  // namespace fuzzing
