// A test PC with a fresh drawing state, and a look at its screen.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <set>
#include <utility>

#include "screen/vga_draw.h"
#include "tests/test_machine.h"

namespace testing_support {

using Pixels = std::set<std::pair<int, int>>;

class ScreenFixture : public ::testing::Test {
 protected:
  std::uint8_t* vram() { return tm.machine().vga.memory.data(); }
  std::uint8_t& at(int x, int y) { return vram()[y * 320 + x]; }
  // Every on-screen pixel that is not 0.
  Pixels Lit() {
    Pixels p;
    for (int y = 0; y < 200; ++y)
      for (int x = 0; x < 320; ++x)
        if (at(x, y)) p.insert({x, y});
    return p;
  }
  TestMachine tm;
};

}  // namespace testing_support
