// The captions the chapters' titles, menus and lessons write: in the Hebrew
// font as the shipped font draws them, in the stroke font by their cells. Every
// drawn pixel stays inside the screen, clear of its edges by a margin, and
// above the prompt row.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "app/chapters/registry.h"
#include "app/lessons/footprint.h"
#include "tests/run_program.h"

namespace {

namespace mark = app::lessons::mark;
using app::Box;
using app::lessons::Steps;

// Drawn pixels keep two columns clear of the left and right edges (the gap
// the font leaves after each letter at size 1, so a line whose last cell ends
// at x 319 fits) and a row clear of the top. They end above the prompt row,
// where the waits write, unless the text is itself a prompt there.
constexpr int kMargin = 2;
constexpr Box kTextRoom{kMargin, 1, 319 - kMargin, app::kPromptY - 1};
constexpr Box kPromptRoom{kMargin, app::kPromptY, 319 - kMargin, 199};

using Font = std::vector<std::uint8_t>;

const Font& ShippedFont() {
  static const Font font = testing_support::ReadBytes(std::filesystem::path(ANATOMY_DATA) / "Hebrew.bin");
  return font;
}

// The box of the pixels `text` sets when drawn at the top left of `cell` in
// `size`; x1 > x2 when it sets none.
Box Ink(const Font& font, const Box& cell, const std::string& text, int size) {
  int x1 = 30000, y1 = 30000, x2 = -30000, y2 = -30000;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const auto code = static_cast<unsigned char>(text[i]);
    const int left = cell.x1 + static_cast<int>(i) * 8 * size;
    for (int r = 0; r < 8; ++r) {
      const std::uint8_t row = font[2 + code * 8 + r];
      for (int b = 0; b < 8; ++b) {
        if (!(row >> b & 1)) continue;
        x1 = std::min(x1, left + b * size);
        x2 = std::max(x2, left + b * size + size - 1);
        y1 = std::min(y1, cell.y1 + r * size);
        y2 = std::max(y2, cell.y1 + r * size + size - 1);
      }
    }
  }
  return {static_cast<std::int16_t>(x1), static_cast<std::int16_t>(y1), static_cast<std::int16_t>(x2),
          static_cast<std::int16_t>(y2)};
}

std::string Text(const Box& b) {
  return "(" + std::to_string(b.x1) + ", " + std::to_string(b.y1) + ")-(" + std::to_string(b.x2) + ", " +
         std::to_string(b.y2) + ")";
}

// Every text of `steps` outside the room, and how many were checked: the
// Hebrew font's by the pixels it draws, stroke-font captions by their cells.
// (The lines of text records end where their last written record does; the
// script walk holds them above the prompt row.)
std::vector<std::string> OutOfRoom(const Font& font, const Steps& steps, int& checked) {
  std::vector<std::string> out;
  for (const auto& m : app::lessons::FootprintOf(steps)) {
    Box at, ink;
    std::string what;
    if (const auto* c = std::get_if<mark::Caption>(&m)) {
      at = c->box;
      ink = c->size ? Ink(font, c->box, c->text, c->size) : c->box;
      what = c->size ? "the text at (" + std::to_string(at.x1) + ", " + std::to_string(at.y1) + ") in size " +
                           std::to_string(c->size)
                     : "the stroke line " + Text(at);
    } else {
      continue;
    }
    ++checked;
    const Box& room = at.y1 >= app::kPromptY ? kPromptRoom : kTextRoom;
    if (ink.x1 <= ink.x2 && !room.Contains(ink)) out.push_back(what + " draws " + Text(ink));
  }
  return out;
}

TEST(ChapterTextMargins, EveryTextDrawsInsideTheScreenWithAMargin) {
  const Font& font = ShippedFont();
  ASSERT_EQ(font.size(), 2050u);
  int checked = 0;
  for (const auto& entry : app::chapters::All()) {
    if (!entry.script) continue;
    const app::lessons::Chapter& c = *entry.script();
    std::vector<std::pair<std::string, const Steps*>> parts = {
        {"title", &c.title}, {"menu", &c.menu}, {"after a choice", &c.after_choice}};
    for (const auto& lesson : c.lessons) {
      for (std::size_t i = 0; i < lesson.screens.size(); ++i) {
        parts.emplace_back(std::string("lesson ") + lesson.key + " screen " + std::to_string(i + 1),
                           &lesson.screens[i]);
      }
    }
    for (const auto& [where, steps] : parts) {
      for (const std::string& fault : OutOfRoom(font, *steps, checked)) {
        ADD_FAILURE() << "chapter " << entry.key << " " << where << ": " << fault;
      }
    }
  }
  EXPECT_GT(checked, 100) << "texts found in the scripts";
}

TEST(ChapterTextMargins, InkFollowsTheGlyphsAndTheSize) {
  // A font whose "A" sets columns 1 to 6 of rows 2 to 5, and nothing else.
  Font font(2050, 0);
  for (int r = 2; r <= 5; ++r) font[2 + 'A' * 8 + r] = 0x7E;
  EXPECT_EQ(Ink(font, {10, 20, 0, 0}, "AA", 1), (Box{11, 22, 24, 25}));
  EXPECT_EQ(Ink(font, {10, 20, 0, 0}, " A ", 3), (Box{37, 26, 54, 37}));
  const Box none = Ink(font, {10, 20, 0, 0}, "  ", 2);
  EXPECT_GT(none.x1, none.x2);
}

}  // namespace
