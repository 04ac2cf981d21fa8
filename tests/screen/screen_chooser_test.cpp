/*
 * Feeds scripted keys and mouse events to the menu chooser and checks the key it returns, where
 * the marker stops and whether it is still on the screen. ChooseFromMenu takes no arguments, so
 * Choose sets the menu globals first, and it reads the marker's pixel before its scripted machine
 * goes away. The last test draws the marker directly and counts its pixels.
 */
#include <gtest/gtest.h>

#include "platform/machine.h"
#include "screen/chooser.h"
#include "screen/vga_draw.h"
#include "tests/scripted_machine.h"

namespace {

using testing_support::ScriptedMachine;

struct ChooserResult {
  char key;
  std::int16_t mark_y;
  bool marker_drawn;
};

// Runs the chooser on a menu of `last` + 1 lines at (50, 64) with the given input.
ChooserResult Choose(const std::string& script, std::int8_t last, bool mouse = true) {
  platform::MachineConfig cfg;
  cfg.mouse_installed = mouse;
  ScriptedMachine sm(script, cfg);
  // Comes after the machine is made, because cfg decides whether there is a mouse to find.
  screen::InitMouse();
  screen::MenuMarkX = 50;
  screen::MenuMarkY = 64;
  screen::MenuLastIndex = last;
  const char k = screen::ChooseFromMenu();
  // The marker's shaft ends at (X + 15, Y + 4).
  const bool drawn = screen::GetPixel(65, static_cast<std::int16_t>(screen::MenuMarkY + 4)) == 14;
  return {k, screen::MenuMarkY, drawn};
}

TEST(Chooser, KeysPickLines) {
  struct Case {
    const char* script;
    std::int8_t last;
    char want;
    std::int16_t mark_y;
  };
  // Lines are 8 pixels apart and Enter returns '1' plus the index: three times Down gives 64 + 3 *
  // 8 = 88 and '4'. The last line returns 27, the same as Esc, and the marker stops at both ends.
  // A digit is returned at once, even 7 in a menu of three lines. P and H move like Down and Up,
  // whose scan codes 0x50 and 0x48 equal those letters.
  const Case cases[] = {
      {"key Enter\n", 4, '1', 64},
      {"key Down\nkey Down\nkey Down\nkey Enter\n", 4, '4', 88},
      {"key Down\nkey Down\nkey Down\nkey Down\nkey Enter\n", 4, 27, 96},
      {"key Down\nkey Down\nkey Down\nkey Down\nkey Down\nkey Down\nkey Enter\n", 4, 27, 96},
      {"key Up\nkey Enter\n", 4, '1', 64},
      {"key 7\n", 2, '7', 64},
      {"key Esc\n", 4, 27, 64},
      {"key P\nkey P\nkey H\nkey Enter\n", 4, '2', 72},
      {"key a\nkey Space\nkey Right\nkey 3\n", 4, '3', 64},
  };
  for (const Case& c : cases) {
    const ChooserResult r = Choose(c.script, c.last);
    EXPECT_EQ(r.key, c.want) << c.script;
    EXPECT_EQ(r.mark_y, c.mark_y) << c.script;
    EXPECT_FALSE(r.marker_drawn) << "a key choice erases the marker: " << c.script;
  }
}

TEST(Chooser, MouseMovesByHalfMickeysAndClicks) {
  struct Case {
    const char* script;
    char want;
    std::int16_t mark_y;
  };
  // Vertical movement is halved and adds up between events: 16 makes 8 pixels, which does not yet
  // leave the line, while 18, or 16 and then 2, makes 9 and does. Sideways movement and the right
  // button change nothing.
  const Case cases[] = {
      {"mouse 0 18\nkey Enter\n", '2', 72},
      {"mouse 0 16\nkey Enter\n", '1', 64},
      {"mouse 0 16\nmouse 0 2\nkey Enter\n", '2', 72},
      {"mouse 0 -18\nkey Enter\n", '1', 64},
      {"mouse 40 0\nkey Enter\n", '1', 64},
      {"mouse 0 18\nmouse 0 18\npress left\n", '3', 80},
      {"press left\n", '1', 64},
      {"press right\nrelease right\nkey Enter\n", '1', 64},
      {"mouse 0 18\nmouse 0 18\nmouse 0 18\nmouse 0 18\nmouse 0 18\npress left\n", 27, 96},
  };
  for (const Case& c : cases) {
    const ChooserResult r = Choose(c.script, 4);
    EXPECT_EQ(r.key, c.want) << c.script;
    EXPECT_EQ(r.mark_y, c.mark_y) << c.script;
  }
  EXPECT_TRUE(Choose("press left\n", 4).marker_drawn) << "a click leaves the marker drawn";
}

TEST(Chooser, WithoutADriverOnlyKeysCount) {
  const ChooserResult r = Choose("mouse 0 40\npress left\nkey Enter\n", 4, false);
  EXPECT_EQ(r.key, '1');
  EXPECT_EQ(r.mark_y, 64);
}

TEST(Chooser, MarkerIsFiveLines) {
  testing_support::TestMachine tm;
  screen::MenuMarkX = 10;
  screen::MenuMarkY = 20;
  screen::DrawMenuMarker(14);
  EXPECT_EQ(screen::Graph.Color, 14);
  int lit = 0;
  for (int y = 0; y < 40; ++y)
    for (int x = 0; x < 40; ++x)
      lit += screen::GetPixel(static_cast<std::int16_t>(x), static_cast<std::int16_t>(y)) == 14;
  // Shaft of 14 pixels and the barbs around (X+8..X+14, Y..Y+8).
  EXPECT_EQ(screen::GetPixel(12, 24), 14);
  // The shaft runs from X + 2 = 12 to X + 15 = 25, so the pixel at 11 checked below has to stay
  // dark.
  EXPECT_EQ(screen::GetPixel(25, 24), 14);
  EXPECT_EQ(screen::GetPixel(18, 20), 14);
  EXPECT_EQ(screen::GetPixel(18, 28), 14);
  EXPECT_EQ(screen::GetPixel(11, 24), 0);
  // Shaft 14; each outer barb adds 6 (its tip is on the shaft); each inner barb
  // shares its start, (X+9, Y+-1) and its tip with others and adds 2.
  EXPECT_EQ(lit, 14 + 2 * 6 + 2 * 2);
}

}  // namespace
