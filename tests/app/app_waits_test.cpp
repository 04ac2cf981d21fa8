/*
 * Checks the three prompt waits and the blinking rectangle. A script supplies keys and mouse
 * events, a wait consumes them, and the outcome is read from the global LastKey, the keyboard
 * buffer and the screen's pixels.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/screen_pieces.h"
#include "app/state.h"
#include "platform/keyboard.h"
#include "screen/chooser.h"
#include "screen/vga_draw.h"
#include "tests/scripted_machine.h"

namespace {

using testing_support::ScriptedMachine;

TEST(Waits, WhatEndsEachWait) {
  enum Which { kEnter, kRight, kEsc };
  struct Case {
    Which which;
    const char* script;
    char last_key;
  };
  // A left press ends a wait as a space. A right press ends WaitEnterOrEsc as 27, but the other
  // two waits pass over it, so their scripts go on to a later event that ends them.
  const Case cases[] = {
      {kEnter, "key Enter\n", 13},
      {kEnter, "key x\n", 'x'},
      {kEnter, "press left\n", ' '},
      {kEnter, "press right\nrelease right\nmouse 0 30\nkey Esc\n", 27},
      {kRight, "press right\nrelease right\npress left\n", ' '},
      {kEsc, "press right\n", 27},
      {kEsc, "mouse 5 5\npress left\n", ' '},
      {kEsc, "key Up\n", 0},
  };
  for (const Case& c : cases) {
    ScriptedMachine sm(c.script);
    screen::InitMouse();
    // A value that no case expects, so a wait that leaves LastKey untouched is caught.
    app::LastKey = '?';
    switch (c.which) {
      case kEnter:
        app::WaitEnter();
        break;
      case kRight:
        app::WaitEnterRight();
        break;
      case kEsc:
        app::WaitEnterOrEsc();
        break;
    }
    EXPECT_EQ(app::LastKey, c.last_key) << c.script;
  }
}

TEST(Waits, AnArrowEndsOneWaitWithBothItsCodes) {
  // Its second code would end the next wait at once, and a page would go unseen.
  for (void (*wait)() : {&app::WaitEnter, &app::WaitEnterRight, &app::WaitEnterOrEsc}) {
    for (const char* key : {"Down", "Up", "F1"}) {
      ScriptedMachine sm(std::string("key ") + key + "\n");
      wait();
      EXPECT_EQ(app::LastKey, 0) << key;
      // An arrow or function key delivers 0 and then a second code; the wait must take both while
      // reporting the 0.
      EXPECT_FALSE(platform::KeyPressed()) << key << ": a code left for the next wait";
    }
  }
}

// The prompt row, rows 192 to 199 of the screen.
std::vector<std::uint8_t> PromptRow() {
  std::vector<std::uint8_t> row;
  for (std::int16_t y = 192; y <= 199; ++y)
    for (std::int16_t x = 0; x <= 319; ++x) row.push_back(screen::GetPixel(x, y));
  return row;
}

TEST(Waits, AWaitsPromptClearsWhatAnEarlierPromptLeftOnItsRow) {
  struct Prompt {
    const char* name;
    void (*show)();
  };
  const Prompt w{"W", &app::WaitEnter}, wr{"WR", &app::WaitEnterRight}, we{"WE", &app::WaitEnterOrEsc};
  struct Case {
    Prompt earlier, later;
  };
  // The six ordered pairs of two different prompts.
  const Case cases[] = {{we, w}, {we, wr}, {wr, w}, {w, wr}, {w, we}, {wr, we}};
  for (const Case& c : cases) {
    // The later prompt alone on a clear row.
    std::vector<std::uint8_t> alone;
    {
      // This machine lives in its own block, so it is gone before the one for the pair is made.
      ScriptedMachine sm("key Enter\n");
      screen::SetColor(14);
      c.later.show();
      alone = PromptRow();
    }
    ScriptedMachine sm("key Enter\nkey Enter\n");
    screen::SetColor(14);
    c.earlier.show();
    // Set again so that the later prompt starts from the same colour as when it was drawn alone.
    screen::SetColor(14);
    c.later.show();
    EXPECT_TRUE(PromptRow() == alone) << c.later.name << " after " << c.earlier.name << " shows more than itself";
  }
}

TEST(Waits, BlinkRectLeavesTheFrameInColour11AndTakes720Ms) {
  ScriptedMachine sm("");
  app::RectX1 = 10;
  app::RectY1 = 20;
  app::RectX2 = 40;
  app::RectY2 = 30;
  // If the factor applied, the blink would take 2160 ms instead of 720.
  app::DelayFactor = 3;  // the blink is not scaled
  const std::uint64_t t0 = sm.machine().clock.Nanos();
  app::BlinkRect();
  EXPECT_NEAR(static_cast<double>(sm.machine().clock.Nanos() - t0) / 1e6, 720.0, 1.0);
  for (auto [x, y] : {std::pair{10, 20}, {40, 20}, {40, 30}, {10, 30}, {25, 20}, {10, 25}})
    EXPECT_EQ(screen::GetPixel(static_cast<std::int16_t>(x), static_cast<std::int16_t>(y)), 11) << x << "," << y;
  // A point inside the rectangle stays 0, so a frame is drawn and not a filled box.
  EXPECT_EQ(screen::GetPixel(25, 25), 0);
}

}  // namespace
