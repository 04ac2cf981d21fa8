/*
 * Records the port writes of palette fades and rebuilds from them the colours that one entry went
 * through, then checks palette writes and reads against each other. A palette is a flat table of
 * three bytes per entry, so entry n starts at 3 * n. Tracing has to start just before the fade and
 * stop right after it.
 */
#include <gtest/gtest.h>

#include "app/menus.h"
#include "app/state.h"
#include "pictures/picture.h"
#include "screen/palette.h"
#include "tests/test_machine.h"

namespace {

struct Dac {
  std::uint8_t r, g, b;
  bool operator==(const Dac&) const = default;
};

// Replays the DAC port writes of the trace, returning entry `index` after each full write.
std::vector<Dac> EntryWrites(const std::vector<platform::PortWrite>& trace, int index) {
  std::vector<Dac> out;
  int cur = -1, comp = 0;
  std::uint8_t rgb[3] = {};
  for (const auto& w : trace) {
    if (w.port == 0x3C8) {
      cur = w.value;
      comp = 0;
    } else if (w.port == 0x3C9) {
      rgb[comp++] = w.value;
      if (comp == 3) {
        if (cur == index) out.push_back({rgb[0], rgb[1], rgb[2]});
        comp = 0;
        // The hardware moves to the next entry after three data bytes, so one index write may be
        // followed by data for several entries.
        cur++;
      }
    }
  }
  return out;
}

TEST(Palette, FadeOutStepsFromThePaletteToBlack) {
  testing_support::TestMachine tm;
  screen::Palette pal{};
  // Bytes 15 to 17 are entry 5.
  pal[15] = 63;
  pal[16] = 32;
  pal[17] = 1;
  const screen::Palette before = pal;
  const std::uint64_t t0 = tm.machine().clock.Nanos();
  tm.machine().ports.StartTrace();
  screen::FadeOut(pal);
  tm.machine().ports.StopTrace();
  const auto steps = EntryWrites(tm.machine().ports.Trace(), 5);
  ASSERT_EQ(steps.size(), 100u);
  EXPECT_EQ(steps.front(), (Dac{63, 32, 1}));
  // Each component is scaled by level / 100 and rounded down: 63 * 50 / 100 = 31, 32 gives 16, and
  // 1 gives 0. The last step is level 1, where even 63 becomes 0.
  EXPECT_EQ(steps[50], (Dac{31, 16, 0}));  // level 50
  EXPECT_EQ(steps.back(), (Dac{0, 0, 0}));
  EXPECT_EQ(pal, before);
  // Every entry ends black.
  for (std::uint8_t v : tm.machine().vga.dac) ASSERT_EQ(v, 0);
  // 102400 port writes: about a quarter of a second on the emulated clock.
  const double ms = static_cast<double>(tm.machine().clock.Nanos() - t0) / 1e6;
  // 100 steps of 256 entries with one index and three data writes each make the 102400 writes.
  EXPECT_GT(ms, 200.0);
  EXPECT_LT(ms, 300.0);
}

TEST(Palette, TheMenusFadeFromTheColoursOnTheScreen) {
  // A lesson's palette is still CurPalette while the menu palette is shown.
  testing_support::TestMachine tm;
  screen::Palette shown{}, lesson{};
  shown[15] = 40;  // entry 5
  lesson[15] = 63;
  screen::SetAllPalette(shown);
  pictures::CurPalette = lesson;
  tm.machine().ports.StartTrace();
  app::FadeOutNow();
  tm.machine().ports.StopTrace();
  const auto steps = EntryWrites(tm.machine().ports.Trace(), 5);
  ASSERT_EQ(steps.size(), 100u);
  // 40 is what the DAC shows; 63 would mean that the fade had started from CurPalette.
  EXPECT_EQ(steps.front(), (Dac{40, 0, 0}));
  EXPECT_TRUE(app::Faded);
}

TEST(Palette, SetThenGetGivesTheSameTable) {
  testing_support::TestMachine tm;
  screen::Palette p{};
  // The remainder keeps values at 0 to 63, the six bits a DAC component holds.
  for (std::size_t i = 0; i < p.size(); ++i) p[i] = static_cast<std::uint8_t>((i * 13) % 64);
  screen::SetAllPalette(p);
  screen::Palette back{};
  screen::GetAllPalette(back);
  EXPECT_EQ(back, p);
  screen::SetDacColor(200, 1, 2, 3);
  screen::GetAllPalette(back);
  // Entry 200 starts at byte 600.
  EXPECT_EQ(back[600], 1);
  EXPECT_EQ(back[601], 2);
  EXPECT_EQ(back[602], 3);
}

}  // namespace
