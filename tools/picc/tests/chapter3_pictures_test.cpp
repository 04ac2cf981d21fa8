// The pictures of the nervous-system chapter, compiled from their drawings,
// and its line pictures as the lessons draw and move them.
#include <gtest/gtest.h>

#include <array>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "pictures/std_palette.h"
#include "tools/picc/compile.h"
#include "tools/picc/image.h"
#include "tools/picc/manifest.h"
#include "tools/picc/render.h"

namespace {

struct Shipped {
  tools::Manifest manifest;
  std::vector<tools::Compiled> compiled;
  const tools::Compiled& Of(const std::string& name) const {
    for (std::size_t i = 0; i < manifest.entries.size(); ++i) {
      if (manifest.entries[i].output == name) return compiled[i];
    }
    throw std::runtime_error(name + " not shipped");
  }
};

const Shipped& Pictures() {
  static const std::unique_ptr<Shipped> shipped = [] {
    auto s = std::make_unique<Shipped>();
    std::ifstream in(std::string(PICC_SOURCES) + "/manifest.txt");
    s->manifest = tools::ParseManifest(in);
    s->compiled = tools::CompileAll(s->manifest, PICC_SOURCES);
    return s;
  }();
  return *shipped;
}

// A compiled picture as it shows: colours of its pixels through its palette.
struct Shown {
  const tools::Compiled& p;
  std::array<int, 3> Rgb(int x, int y) const {
    const std::size_t i = p.image.pixels[static_cast<std::size_t>(y) * p.image.width + x] * 3u;
    return {tools::Dac8(p.palette[i]), tools::Dac8(p.palette[i + 1]), tools::Dac8(p.palette[i + 2])};
  }
  int Index(int x, int y) const { return p.image.pixels[static_cast<std::size_t>(y) * p.image.width + x]; }
  bool Yellow(int x, int y) const {
    const auto c = Rgb(x, y);
    return c[0] > 200 && c[1] > 200 && c[2] < 120;
  }
};

double Brightness(const screen::Palette& pal, int i) {
  const std::size_t at = static_cast<std::size_t>(i) * 3;
  return 0.3 * tools::Dac8(pal[at]) + 0.59 * tools::Dac8(pal[at + 1]) + 0.11 * tools::Dac8(pal[at + 2]);
}

TEST(ChapterThreePictures, BrainPalettesKeepTheBaseColoursAndABrightCaption) {
  const screen::Palette standard = pictures::StandardPalette();
  for (const char* name : {"moah.pvi", "xmoah.pvi"}) {
    const tools::Compiled& p = Pictures().Of(name);
    for (int i : {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 127}) {
      for (std::size_t k = 0; k < 3; ++k) {
        EXPECT_EQ(p.palette[static_cast<std::size_t>(i) * 3 + k], standard[static_cast<std::size_t>(i) * 3 + k])
            << name << " entry " << i;
      }
    }
    EXPECT_GE(Brightness(p.palette, 100), 170) << name;
  }
}

TEST(ChapterThreePictures, PicturesStayClearOfTheirScreensTexts) {
  // Each picture at its place must end before the texts beside it begin:
  // the menu's marker at x 130 and title at y 165, the captions from x 170,
  // the quiz answers from x 175 with the rows past 199 cut.
  struct Case {
    const char* name;
    int x, y;          // where it is shown
    int right, below;  // first column and row that hold text
  };
  for (const Case& c : std::vector<Case>{{"ezev.pvi", 1, 1, 130, 163},
                                         {"ezev1.pvi", 1, 1, 130, 163},
                                         {"ezev.pvi", 1, 41, 175, 200},
                                         {"moah.pvi", 1, 1, 170, 192},
                                         {"xmoah.pvi", 1, 1, 170, 192},
                                         {"xmoah.pvi", 1, 41, 175, 200}}) {
    const tools::IndexedImage& img = Pictures().Of(c.name).image;
    EXPECT_LE(c.x + img.width, c.right) << c.name << " at " << c.x << "," << c.y;
    EXPECT_LE(c.y + img.height, c.below) << c.name << " at " << c.x << "," << c.y;
  }
}

TEST(ChapterThreePictures, LitCellDiffersOnlyByItsSignal) {
  // The menu shows the two frames in turn at one place: the lit one may add
  // yellow and nothing else, and must add enough to be seen.
  const Shown plain{Pictures().Of("ezev.pvi")};
  const Shown lit{Pictures().Of("ezev1.pvi")};
  ASSERT_EQ(plain.p.image.width, lit.p.image.width);
  ASSERT_EQ(plain.p.image.height, lit.p.image.height);
  auto from_yellow = [](const std::array<int, 3>& c) {
    return std::max({255 - c[0], 255 - c[1], c[2]});
  };
  int changed = 0, not_yellower = 0;
  for (int y = 0; y < lit.p.image.height; ++y) {
    for (int x = 0; x < lit.p.image.width; ++x) {
      if (plain.Index(x, y) == lit.Index(x, y)) continue;
      ++changed;
      not_yellower += from_yellow(lit.Rgb(x, y)) >= from_yellow(plain.Rgb(x, y));
    }
  }
  EXPECT_GT(changed, 250);
  // Every changed pixel turns towards the yellow of the signal; a shifted or
  // redrawn frame would change many the other way.
  EXPECT_LE(not_yellower, changed / 50);
}

TEST(ChapterThreePictures, PointerCirclesSitOnThePathOfTheOrder) {
  // Screen centres of the rings, in the order they are shown; the figure is at (1, 1).
  const Shown fig{Pictures().Of("azabim.pvi")};
  struct Centre {
    int x, y;
  };
  for (const Centre& c : std::vector<Centre>{{225, 77}, {201, 9}, {114, 13}, {75, 77}, {49, 140}}) {
    bool on_path = false;
    for (int dy = -3; dy <= 3; ++dy) {
      for (int dx = -3; dx <= 3; ++dx) on_path = on_path || fig.Yellow(c.x - 1 + dx, c.y - 1 + dy);
    }
    EXPECT_TRUE(on_path) << "no nerve near " << c.x << "," << c.y;
  }
}

TEST(ChapterThreePictures, OrderScreenLeavesItsTextRowsBlack) {
  // Two lines from (150, 162) to row 177 and one from (160, 182) to row 189;
  // nothing at the prompt row either.
  struct Area {
    int x1, y1, x2, y2;
  };
  const Shown fig{Pictures().Of("azabim.pvi")};
  for (const Area& a : std::vector<Area>{{150, 162, 300, 177}, {160, 182, 300, 189}}) {
    for (int y = a.y1; y <= a.y2 && y - 1 < fig.p.image.height; ++y) {
      for (int x = a.x1; x <= a.x2 && x - 1 < fig.p.image.width; ++x) {
        ASSERT_EQ(fig.Index(x - 1, y - 1), 0) << "figure under the text at " << x << "," << y;
      }
    }
  }
  EXPECT_LE(1 + fig.p.image.height, 192);
  const tools::IndexedImage& end = Pictures().Of("z2.pvi").image;
  EXPECT_LE(end.width, 150);
  EXPECT_LE(141 + end.height, 192);
}

TEST(ChapterThreePictures, ClosingDetailMatchesTheFigureOutsideTheHand) {
  // z2 is put at screen (0, 141) over the figure at (1, 1); only the fingers change.
  const Shown fig{Pictures().Of("azabim.pvi")};
  const Shown end{Pictures().Of("z2.pvi")};
  int outside = 0, inside = 0;
  for (int y = 0; y < end.p.image.height; ++y) {
    for (int x = 1; x < end.p.image.width; ++x) {
      const int sx = x, sy = 141 + y;  // screen
      const bool differs = end.Rgb(x, y) != fig.Rgb(sx - 1, sy - 1);
      const bool hand = sx >= 34 && sx <= 66 && sy <= 162;
      (hand ? inside : outside) += differs;
    }
  }
  EXPECT_EQ(outside, 0);
  EXPECT_GT(inside, 40);
  for (int y = 0; y < end.p.image.height; ++y) EXPECT_EQ(end.Index(0, y), 0) << "column 0, row " << y;
}

// Line pictures: which pixels are drawn, and in which class, by screen position.
struct LinePicture {
  tools::RgbImage img;
  explicit LinePicture(const std::string& name)
      : img(tools::RenderSvg(std::string(PICC_SOURCES) + "/../linepics/" + name, "")) {}
  // 0 nothing, 1 colour 10, 2 colour 226, 3 colour 164 (the nearest of the three).
  int Class(int x, int y) const {
    if (x < 1 || y < 1 || x > img.width || y > img.height) return 0;
    const std::uint8_t* c = img.At(x - 1, y - 1);
    if (c[0] + c[1] + c[2] < 96) return 0;
    const int ref[3][3] = {{36, 255, 36}, {255, 190, 0}, {190, 0, 0}};
    int best = 1, best_d = 1 << 30;
    for (int k = 0; k < 3; ++k) {
      const int d = std::max({std::abs(ref[k][0] - c[0]), std::abs(ref[k][1] - c[1]), std::abs(ref[k][2] - c[2])});
      if (d < best_d) best = k + 1, best_d = d;
    }
    return best;
  }
  // The class of the last drawn pixel in drawing order: the colour captions take.
  int LastClass() const {
    for (int y = img.height; y >= 1; --y) {
      for (int x = img.width; x >= 1; --x) {
        if (Class(x, y)) return Class(x, y);
      }
    }
    return 0;
  }
};

// The screen as the reflex animation builds it, in line-picture classes.
struct Screen {
  std::vector<int> px = std::vector<int>(320 * 200, 0);
  int& At(int x, int y) { return px[static_cast<std::size_t>(y) * 320 + x]; }
  struct Saved {
    int w, h;
    std::vector<int> px;
  };
  void Draw(const LinePicture& p) {
    for (int y = 1; y <= p.img.height; ++y) {
      for (int x = 1; x <= p.img.width; ++x) {
        if (p.Class(x, y)) At(x, y) = p.Class(x, y);
      }
    }
  }
  Saved Grab(int x1, int y1, int x2, int y2) {
    Saved s{x2 - x1 + 1, y2 - y1 + 1, {}};
    for (int y = y1; y <= y2; ++y) {
      for (int x = x1; x <= x2; ++x) s.px.push_back(At(x, y));
    }
    return s;
  }
  void Put(const Saved& s, int x, int y) {
    for (int j = 0; j < s.h; ++j) {
      for (int i = 0; i < s.w; ++i) At(x + i, y + j) = s.px[static_cast<std::size_t>(j * s.w + i)];
    }
  }
  void Black(int x1, int y1, int x2, int y2) {
    for (int y = y1; y <= y2; ++y) {
      for (int x = x1; x <= x2; ++x) At(x, y) = 0;
    }
  }
};

TEST(ChapterThreeLinePictures, ReflexPassesRepeatAndMovePiecesCleanly) {
  const LinePicture rest("tm15.svg"), kick("tm16.svg");
  Screen s;
  s.Draw(rest);
  const Screen::Saved g1 = s.Grab(1, 4, 150, 160), g2 = s.Grab(103, 33, 152, 69), g3 = s.Grab(30, 27, 39, 36);
  s.Black(0, 0, 160, 199);
  s.Draw(kick);
  const Screen::Saved g4 = s.Grab(1, 4, 150, 160), g5 = s.Grab(19, 30, 30, 46), g6 = s.Grab(1, 1, 50, 50);

  // The moving pieces carry nothing across their trailing edge: the hammer's
  // right column is empty; the message's trailing rows are the nerve as it
  // runs on past the piece.
  for (int j = 0; j < g2.h; ++j) {
    EXPECT_EQ(g2.px[static_cast<std::size_t>(j * g2.w + g2.w - 1)], 0) << "hammer row " << j;
  }
  for (int i = 0; i < g3.w; ++i) {
    EXPECT_EQ(g3.px[static_cast<std::size_t>((g3.h - 1) * g3.w + i)], rest.Class(30 + i, 37)) << "rising piece column " << i;
    EXPECT_EQ(g3.px[static_cast<std::size_t>(i)], rest.Class(30 + i, 21)) << "rising piece column " << i;
  }
  for (int i = 0; i < g5.w; ++i) {
    EXPECT_EQ(g5.px[static_cast<std::size_t>(i)], kick.Class(19 + i, 29)) << "falling piece column " << i;
    EXPECT_EQ(g5.px[static_cast<std::size_t>((g5.h - 1) * g5.w + i)], kick.Class(19 + i, 50)) << "falling piece column " << i;
  }
  // The hammer's swing covers x 98 to 102: no part of the leg may stand there,
  // and at the end of it the head touches the knee.
  bool touches = false;
  for (int y = 33; y <= 69; ++y) {
    for (int x = 98; x <= 102; ++x) {
      EXPECT_EQ(rest.Class(x, y), 0) << "leg under the swing at " << x << "," << y;
    }
    touches = touches || (rest.Class(97, y) != 0 && g2.px[static_cast<std::size_t>((y - 33) * g2.w)] != 0);
  }
  EXPECT_TRUE(touches);

  // One pass, then the first picture again: the screen is as the pass found it.
  s.Put(g1, 1, 4);
  const std::vector<int> start = s.px;
  for (int j = 1; j <= 6; ++j) s.Put(g2, 104 - j, 33);
  for (int j = 1; j <= 6; ++j) s.Put(g3, 30, 27 - j);
  s.Put(g6, 1, 1);
  for (int j = 1; j <= 4; ++j) s.Put(g5, 19, j + 30);
  s.Put(g4, 1, 4);
  s.Put(g1, 1, 4);
  EXPECT_EQ(s.px, start);
}

TEST(ChapterThreeLinePictures, CaptionsUnderLinePicturesHaveRoomAndAReadableColour) {
  // The lesson writes under these in the colour of their last run: amber,
  // from row 176 on (tm15 also shows in the quiz 21 rows lower).
  struct Case {
    const char* name;
    int last_row;  // the last row that may hold a drawing
  };
  for (const Case& c : std::vector<Case>{{"tm9.svg", 170}, {"tm16.svg", 160}, {"tm15.svg", 160}}) {
    const LinePicture p(c.name);
    EXPECT_LE(p.img.width, 160) << c.name;
    for (int y = c.last_row + 1; y <= p.img.height; ++y) {
      for (int x = 1; x <= p.img.width; ++x) {
        ASSERT_EQ(p.Class(x, y), 0) << c.name << " at " << x << "," << y;
      }
    }
    if (std::string(c.name) != "tm15.svg") {
      EXPECT_EQ(p.LastClass(), 2) << c.name;
    }
  }
  // Beside the text panel (x 152 on) the lesson pictures leave their right edge empty.
  for (const char* name : {"tm3.svg", "tm9.svg", "tm18.svg"}) {
    const LinePicture p(name);
    for (int y = 1; y <= p.img.height; ++y) {
      for (int x = 151; x <= p.img.width; ++x) {
        ASSERT_EQ(p.Class(x, y), 0) << name << " at " << x << "," << y;
      }
    }
  }
}

}  // namespace
