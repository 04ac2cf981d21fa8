// The kidneys and urinary tract beside their page: a shipped drawing list that
// shows the same whatever palette was current, each part in its colour, and
// each label in the page font on black where it names its part.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <functional>
#include <string>
#include <vector>

#include "app/text_pages.h"
#include "app/visual_text.h"
#include "pictures/draw_list.h"
#include "pictures/picture.h"
#include "pictures/std_palette.h"
#include "platform/dos.h"
#include "screen/fonts.h"
#include "screen/vga_draw.h"
#include "tests/lesson_fixture.h"
#include "tools/drawc/drawc.h"

namespace {

using Screen = std::vector<std::uint8_t>;

class KidneyDrawing : public ::testing::Test {
 protected:
  KidneyDrawing() : run_("") {}
  std::uint8_t* vram() { return run_.machine().vga.memory.data(); }
  Screen Shot() { return {vram(), vram() + 64000}; }
  // The screen as the lesson leaves it after the picture, shown at (1, 1).
  Screen Drawn() {
    screen::ClearScreen();
    platform::SetRandSeed(7);  // the dithered parts draw the same each time
    pictures::ShowPicture("pic4.pvi", 1, 1);
    return Shot();
  }
  testing_support::LessonRun run_;
};

TEST_F(KidneyDrawing, IsADrawingListThatShowsTheSameAfterAnyPalette) {
  {
    pictures::PPicture p = pictures::LoadPicture("pic4.pvi");
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(p->Kind(), pictures::PicKind::kDrawing);
  }
  pictures::MakeStdPalette();
  const Screen standard = Drawn();
  EXPECT_EQ(pictures::ListError, pictures::kListOk);
  // The chapter's title leaves its own palette current, and the menu colours
  // only in the DAC.
  pictures::ShowPicture("sheten.pal", 0, 0);
  screen::SetAllPalette(pictures::StandardPalette());
  EXPECT_EQ(Drawn(), standard);
  EXPECT_EQ(pictures::ListError, pictures::kListOk);
  EXPECT_EQ(pictures::CurPalette, pictures::StandardPalette());
}

// Shown colours under the standard palette, 0 to 63 a component.
using Rgb = std::array<int, 3>;
Rgb Of(std::uint8_t index) {
  static const screen::Palette pal = pictures::StandardPalette();
  return {pal[index * 3u], pal[index * 3u + 1], pal[index * 3u + 2]};
}
bool Kidney(Rgb c) { return c[0] >= 25 && c[0] <= 55 && c[1] >= 10 && c[0] - c[1] >= 10 && std::abs(c[1] - c[2]) <= 6; }
bool Red(Rgb c) { return c[0] >= 40 && c[1] < 15 && c[2] < 15; }
bool Blue(Rgb c) { return c[2] >= 40 && c[2] - c[0] >= 20 && c[2] - c[1] >= 10; }
bool Yellow(Rgb c) { return c[0] >= 40 && c[1] >= 40 && c[2] < 35; }
bool Pink(Rgb c) { return c[0] >= 50 && c[1] >= 20 && c[1] <= 40 && c[2] >= 20 && c[2] <= 40; }
bool Bone(Rgb c) { return c[0] >= 20 && std::abs(c[0] - c[1]) <= 3 && std::abs(c[1] - c[2]) <= 3; }

TEST_F(KidneyDrawing, PartsStandInTheirColours) {
  struct Case {
    const char* part;
    int x1, y1, x2, y2;  // on the screen
    bool (*colour)(Rgb);
    int least;
  };
  const std::vector<Case> cases = {
      {"left kidney", 26, 65, 44, 100, Kidney, 400},
      {"right kidney", 106, 59, 124, 94, Kidney, 400},
      {"no kidney over the spine", 66, 0, 86, 190, Kidney, 0},
      {"renal pelvis, left", 41, 76, 55, 91, Yellow, 30},
      {"renal pelvis, right", 95, 70, 109, 85, Yellow, 30},
      {"vein left of the spine", 65, 20, 69, 60, Blue, 200},
      {"artery right of the spine", 83, 20, 87, 60, Red, 200},
      {"left ureter", 50, 100, 62, 130, Yellow, 50},
      {"right ureter", 89, 100, 100, 130, Yellow, 50},
      {"vertebrae", 68, 20, 84, 130, Bone, 1000},
      {"left ribs", 8, 18, 60, 50, Bone, 80},
      {"right ribs", 90, 18, 145, 50, Bone, 80},
      {"left wing of the pelvis", 10, 125, 58, 160, Bone, 900},
      {"right wing of the pelvis", 92, 125, 140, 160, Bone, 900},
      {"urine in the bladder", 66, 150, 86, 166, Yellow, 250},
      {"the bladder's muscle wall", 56, 143, 95, 174, Pink, 80},
      {"sphincter at its neck", 68, 172, 84, 178, Red, 15},
      {"urethra", 75, 179, 77, 190, Yellow, 30},
  };
  pictures::MakeStdPalette();
  const Screen s = Drawn();
  for (const Case& c : cases) {
    int n = 0;
    for (int y = c.y1; y <= c.y2; ++y) {
      for (int x = c.x1; x <= c.x2; ++x) n += c.colour(Of(s[static_cast<std::size_t>(y) * 320 + x]));
    }
    if (c.least == 0) {
      EXPECT_EQ(n, 0) << c.part;
    } else {
      EXPECT_GE(n, c.least) << c.part;
    }
  }
  // Nothing under the prompt row or the panel beside it.
  for (int y = 0; y < 200; ++y) {
    for (int x = 0; x < 320; ++x) {
      if (y < app::kPromptY && x < app::kPanelBox.x1) continue;
      ASSERT_EQ(s[static_cast<std::size_t>(y) * 320 + x], 0) << x << "," << y;
    }
  }
}

TEST_F(KidneyDrawing, LabelsNameThePartsInThePageFontOnBlack) {
  struct Case {
    const char* text;  // in reading order
    int x, y;          // its leftmost column and the top of its cells on the screen
    std::uint8_t colour;
    int part_x, part_y;  // a pixel of the part, in the label's colour where it is a code
    bool (*part)(Rgb);
  };
  const std::vector<Case> cases = {
      {"עמוד השדרה", 10, 2, 15, 75, 15, Bone},   {"צלעות", 116, 2, 15, 132, 30, Bone},
      {"וריד", 41, 11, 234, 66, 30, nullptr},    {"עורק", 91, 11, 12, 84, 30, nullptr},
      {"כליה", 3, 109, 15, 30, 95, Kidney},      {"שופכן", 119, 109, 15, 95, 112, Yellow},
      {"אגן", 6, 165, 15, 30, 150, Bone},        {"שלפוחית", 114, 177, 15, 76, 160, Yellow},
      {"שריר הסוגר", 11, 181, 15, 80, 175, Red}, {"שופכה", 79, 182, 15, 76, 186, Yellow},
  };
  pictures::MakeStdPalette();
  const Screen s = Drawn();
  for (const Case& c : cases) {
    // The label alone, as the drawing compiler sets it in the page font.
    std::vector<std::uint8_t> list = drawc::Compile("label x=" + std::to_string(c.x) + " y=" + std::to_string(c.y) +
                                                    " colour=" + std::to_string(c.colour) + " text=\"" + c.text + "\"");
    screen::ClearScreen();
    pictures::CurList = list.data();
    pictures::CurListSize = static_cast<std::uint16_t>(list.size());
    pictures::DrawList(0);
    pictures::CurList = nullptr;
    pictures::CurListSize = 0;
    const Screen label = Shot();
    int right = c.x;
    for (int y = c.y; y < c.y + 8; ++y)
      for (int x = c.x; x < 320; ++x)
        if (label[static_cast<std::size_t>(y) * 320 + x] != 0) right = std::max(right, x);
    int strokes = 0;
    for (int y = c.y; y < c.y + 8; ++y) {
      for (int x = c.x; x <= right; ++x) {
        const std::size_t i = static_cast<std::size_t>(y) * 320 + x;
        strokes += label[i] != 0;
        ASSERT_EQ(s[i], label[i]) << c.text << " at " << x << "," << y;
      }
    }
    EXPECT_GT(strokes, right - c.x + 1) << c.text;
    const std::uint8_t at = s[static_cast<std::size_t>(c.part_y) * 320 + c.part_x];
    if (c.part) {
      EXPECT_TRUE(c.part(Of(at))) << c.text << ": its part";
    } else {
      EXPECT_EQ(at, c.colour) << c.text << ": a colour code in the colour of its vessel";
    }
  }
}

}  // namespace
