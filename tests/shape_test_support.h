// A screen for shape tests: painted from and compared with pictures written as
// rows of characters ('.' colour 0, '1'..'9' and 'A'..'F' colours 1 to 15).
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/heap.h"
#include "screen/guard.h"
#include "screen/vga_draw.h"
#include "tests/screen_fixture.h"
#include "tests/test_machine.h"

namespace testing_support {

using Picture = std::vector<std::string>;

inline char ColourChar(std::uint8_t c) {
  if (c == 0) return '.';
  if (c < 10) return static_cast<char>('0' + c);
  if (c < 16) return static_cast<char>('A' + c - 10);
  return '#';
}

inline std::uint8_t CharColour(char ch) {
  if (ch >= '1' && ch <= '9') return static_cast<std::uint8_t>(ch - '0');
  if (ch >= 'A' && ch <= 'F') return static_cast<std::uint8_t>(ch - 'A' + 10);
  return 0;
}

class ShapeTest : public ScreenFixture {
 protected:
  ShapeTest() {
    platform::SetHeapError(screen::HeapErrorHook);
    Clear(0);
  }
  ~ShapeTest() override { EXPECT_EQ(tm.machine().heap.BlocksInUse(), 0u) << "a work list was not given back"; }

  void Clear(std::uint8_t c) { std::fill_n(vram(), 65536, c); }

  // The rectangle of the screen with its top-left corner at (x0, y0).
  Picture Shot(int x0, int y0, int w, int h) {
    Picture p;
    for (int y = y0; y < y0 + h; ++y) {
      std::string row;
      for (int x = x0; x < x0 + w; ++x) row += ColourChar(at(x, y));
      p.push_back(row);
    }
    return p;
  }
  void Paint(int x0, int y0, const Picture& p) {
    for (std::size_t r = 0; r < p.size(); ++r)
      for (std::size_t c = 0; c < p[r].size(); ++c)
        at(x0 + static_cast<int>(c), y0 + static_cast<int>(r)) = CharColour(p[r][c]);
  }
  std::vector<std::uint8_t> Screen() { return {vram(), vram() + 65536}; }
  // Pixels of the visible screen that are not 0.
  int LitCount() {
    return static_cast<int>(std::count_if(vram(), vram() + 64000, [](std::uint8_t v) { return v; }));
  }
  // The bytes past the visible screen are never drawn.
  bool TailUntouched(std::uint8_t c) {
    return std::all_of(vram() + 64000, vram() + 65536, [c](std::uint8_t v) { return v == c; });
  }
};

}  // namespace testing_support
