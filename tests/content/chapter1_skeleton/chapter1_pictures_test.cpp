// The pictures of the skeletal-system chapter, compiled from their drawings:
// their palettes, the quiz pictures' width, the skeleton's bones and numbers, the
// title animation.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "pictures/std_palette.h"
#include "tools/picc/compile.h"
#include "tools/picc/image.h"
#include "tools/picc/manifest.h"
#include "tools/picc/tests/image_differences.h"
#include "tools/picc/tests/shipped_pictures.h"

namespace {

using tools::testing::Differences;

using tools::testing::Shipped;
const Shipped& Pictures() { return tools::testing::ShippedPictures(); }

// Brightness of a palette entry as shown (0 to 255).
double Brightness(const screen::Palette& pal, int i) {
  const std::size_t at = static_cast<std::size_t>(i) * 3;
  return 0.3 * tools::Dac8(pal[at]) + 0.59 * tools::Dac8(pal[at + 1]) + 0.11 * tools::Dac8(pal[at + 2]);
}

TEST(ChapterOnePictures, OwnPalettesKeepTheBaseColoursAndBrightTextColours) {
  struct Case {
    const char* picture;
    int caption;          // the entry the screen writes its caption in
    int brightened = -1;  // a base entry a text of its screens is written in, made brighter
  };
  const screen::Palette standard = pictures::StandardPalette();
  for (const Case& c : std::vector<Case>{{"msheled.pvi", 180, 4},
                                         {"hulya.pvi", 100},
                                         {"xhulya.pvi", 100},
                                         {"xzavar.pvi", 100},
                                         {"xagan.pvi", 100},
                                         {"shinaim.pvi", 100},
                                         {"zshen.pvi", 3},
                                         {"xgulglt.pvi", 3}}) {
    const tools::Compiled& p = Pictures().Of(c.picture);
    for (int i = 0; i < 16; ++i) {
      if (i == c.caption || i == c.brightened) continue;
      for (std::size_t k = 0; k < 3; ++k) {
        EXPECT_EQ(p.palette[static_cast<std::size_t>(i) * 3 + k], standard[static_cast<std::size_t>(i) * 3 + k])
            << c.picture << " entry " << i;
      }
    }
    // The quiz writes in 127; it stays the grey it is under the menus.
    for (std::size_t k = 0; k < 3; ++k) EXPECT_EQ(p.palette[127 * 3 + k], standard[127 * 3 + k]) << c.picture;
    EXPECT_GE(Brightness(p.palette, c.caption), 170) << c.picture << " caption entry " << c.caption;
    if (c.brightened >= 0) {
      EXPECT_GT(Brightness(p.palette, c.brightened), 1.5 * Brightness(standard, c.brightened))
          << c.picture << " entry " << c.brightened;
    }
  }
}

TEST(ChapterOnePictures, QuizPicturesStandLeftOfTheAnswers) {
  // The quiz shows them at (1, 41) and writes its answers and marker from x 175.
  const Shipped& p = Pictures();
  for (const char* name :
       {"msheled.pvi", "hulya.pvi", "xzavar.pvi", "xagan.pvi", "zshen.pvi", "pic8.pvi", "pic9.pvi", "pic14.pvi"}) {
    EXPECT_LT(1 + p.Of(name).image.width, 175) << name;
  }
}

// The skeleton's bone numbers and their leaders are white, entry 15, which no bone uses.
constexpr int kNumberInk = 15;

int At(const tools::IndexedImage& img, int x, int y) { return img.pixels[static_cast<std::size_t>(y) * img.width + x]; }
bool IsBone(const tools::IndexedImage& img, int x, int y) {
  const int c = At(img, x, y);
  return c != 0 && c != kNumberInk;
}

// The extent of the bones (drawn pixels but the numbers) of `img` in columns [x1, x2].
struct Extent {
  int left = 1 << 20, right = -1, bottom = -1;
};
Extent DrawnIn(const tools::IndexedImage& img, int x1, int x2) {
  Extent e;
  for (int y = 0; y < img.height; ++y) {
    for (int x = x1; x <= x2; ++x) {
      if (!IsBone(img, x, y)) continue;
      e.left = std::min(e.left, x);
      e.right = std::max(e.right, x);
      e.bottom = std::max(e.bottom, y);
    }
  }
  return e;
}

TEST(ChapterOnePictures, TheSkeletonsArmsAndHandsAreAlike) {
  // The skeleton stands about its spine at x 52.5: left of x 30 and right of
  // x 75 only the arms and hands are drawn. A hand hanging lower than the
  // other, or an arm held wider, is a fault a pupil sees at once.
  const tools::IndexedImage& sk = Pictures().Of("msheled.pvi").image;
  const Extent left = DrawnIn(sk, 0, 29);
  const Extent right = DrawnIn(sk, 76, sk.width - 1);
  ASSERT_GE(left.right, 0);
  ASSERT_GE(right.right, 0);
  EXPECT_LE(std::abs(left.bottom - right.bottom), 1)
      << "the hands end at rows " << left.bottom << " and " << right.bottom;
  EXPECT_LE(std::abs((52.5 - left.left) - (right.right - 52.5)), 2.0)
      << "the arms reach x " << left.left << " and x " << right.right;
}

TEST(ChapterOnePictures, TheArmAndHandLieInTheirBlinkFrames) {
  // The lessons grab the skeleton from (5, 1) and put it at (1, 1): image
  // column c stands at screen column c - 3, image row r at screen row r + 1.
  // They blink (8, 48)-(24, 152) round the arm and (78, 116)-(102, 140) round
  // the other hand; the bones belong inside those lines. Only the shoulder
  // joint, under the shoulder blade's tip, stands above the arm's frame; the
  // shoulder blade itself begins at image column 29.
  const tools::IndexedImage& sk = Pictures().Of("msheled.pvi").image;
  struct Part {
    const char* name;
    int x1, x2, y1, y2;      // the image columns and rows that hold the part
    int sx1, sy1, sx2, sy2;  // its frame on the screen
  };
  for (const Part& p : std::vector<Part>{{"arm", 0, 28, 48, sk.height - 1, 8, 48, 24, 152},
                                         {"hand", 76, sk.width - 1, 116, sk.height - 1, 78, 116, 102, 140}}) {
    int outside = 0, inked = 0;
    std::pair<int, int> first;
    for (int y = p.y1; y <= p.y2; ++y) {
      for (int x = p.x1; x <= p.x2; ++x) {
        if (!IsBone(sk, x, y)) continue;
        ++inked;
        const int sx = x - 3, sy = y + 1;
        const bool out = sx <= p.sx1 || sx >= p.sx2 || sy <= p.sy1 || sy >= p.sy2;
        if (out && outside++ == 0) first = {sx, sy};
      }
    }
    EXPECT_GT(inked, 100) << p.name;
    EXPECT_EQ(outside, 0) << p.name << ": " << outside << " pixels on or outside its frame, the first at ("
                          << first.first << ", " << first.second << ")";
  }
}

// The 8-connected pieces of the numbers' ink: each digit, each leader.
struct Piece {
  int x1 = 1 << 20, y1 = 1 << 20, x2 = -1, y2 = -1;
};
std::vector<Piece> NumberPieces(const tools::IndexedImage& img) {
  std::vector<Piece> pieces;
  std::vector<bool> seen(img.pixels.size());
  for (int y = 0; y < img.height; ++y) {
    for (int x = 0; x < img.width; ++x) {
      const auto at = static_cast<std::size_t>(y) * img.width + x;
      if (seen[at] || At(img, x, y) != kNumberInk) continue;
      Piece p;
      std::vector<std::pair<int, int>> todo{{x, y}};
      seen[at] = true;
      while (!todo.empty()) {
        const auto [px, py] = todo.back();
        todo.pop_back();
        p = {std::min(p.x1, px), std::min(p.y1, py), std::max(p.x2, px), std::max(p.y2, py)};
        for (int ny = py - 1; ny <= py + 1; ++ny) {
          for (int nx = px - 1; nx <= px + 1; ++nx) {
            if (nx < 0 || ny < 0 || nx >= img.width || ny >= img.height) continue;
            const auto n = static_cast<std::size_t>(ny) * img.width + nx;
            if (seen[n] || At(img, nx, ny) != kNumberInk) continue;
            seen[n] = true;
            todo.push_back({nx, ny});
          }
        }
      }
      pieces.push_back(p);
    }
  }
  return pieces;
}

TEST(ChapterOnePictures, TheSkeletonsNumbersPointAtBonesClearOfTheFrames) {
  // Each number stands beside a level leader, two columns from it, whose
  // other end lies on a bone; the numbers keep clear of the lessons' blink
  // frames and two pixels inside the part the chapter menu grabs (image
  // columns 4 to 109, rows 0 to 189).
  const tools::Compiled& picture = Pictures().Of("msheled.pvi");
  const tools::IndexedImage& sk = picture.image;
  // A bone's outline, not the dim fringe of its edge.
  const auto solid = [&](int x, int y) { return IsBone(sk, x, y) && Brightness(picture.palette, At(sk, x, y)) >= 80; };
  struct Frame {
    int x1, y1, x2, y2;  // on the screen: image column c at c - 3, row r at r + 1
  };
  const std::vector<Frame> frames{{30, 6, 65, 30},  {28, 40, 72, 80},    {8, 48, 24, 152},
                                  {43, 31, 55, 98}, {78, 116, 102, 140}, {27, 90, 73, 119}};
  const std::vector<Piece> pieces = NumberPieces(sk);
  std::vector<Piece> digits, leaders;
  for (const Piece& p : pieces) (p.y1 == p.y2 ? leaders : digits).push_back(p);
  ASSERT_FALSE(digits.empty());
  EXPECT_EQ(digits.size(), leaders.size());
  for (const Piece& d : digits) {
    EXPECT_GE(d.x1, 6);
    EXPECT_LE(d.x2, 107);
    EXPECT_GE(d.y1, 2);
    EXPECT_LE(d.y2, 187);
    const auto beside = [&](const Piece& l) {
      return l.y1 > d.y1 && l.y1 < d.y2 && (l.x2 + 3 == d.x1 || d.x2 + 3 == l.x1);
    };
    EXPECT_EQ(std::count_if(leaders.begin(), leaders.end(), beside), 1)
        << "the number at (" << d.x1 << ", " << d.y1 << ") has no leader of its own";
  }
  for (const Piece& l : leaders) {
    EXPECT_GE(l.x2 - l.x1, 2) << "a leader at row " << l.y1;
    EXPECT_TRUE(solid(l.x1 - 1, l.y1) || solid(l.x2 + 1, l.y1))
        << "the leader from (" << l.x1 << ", " << l.y1 << ") to (" << l.x2 << ", " << l.y1 << ") ends on no bone";
  }
  // A number stands clear of every frame; a leader may cross a frame's side, never run along its top or bottom.
  for (const Piece& p : pieces) {
    const bool leader = p.y1 == p.y2;
    const int x1 = p.x1 - 3, x2 = p.x2 - 3, y1 = p.y1 + 1, y2 = p.y2 + 1;
    for (const Frame& f : frames) {
      const bool apart = x2 < f.x1 - 1 || x1 > f.x2 + 1 || y2 < f.y1 - 1 || y1 > f.y2 + 1 ||
                         (leader ? std::abs(y1 - f.y1) > 1 && std::abs(y1 - f.y2) > 1
                                 : x1 > f.x1 + 1 && x2 < f.x2 - 1 && y1 > f.y1 + 1 && y2 < f.y2 - 1);
      EXPECT_TRUE(apart) << "the ink at screen (" << x1 << ", " << y1 << ")-(" << x2 << ", " << y2
                         << ") touches the frame (" << f.x1 << ", " << f.y1 << ")-(" << f.x2 << ", " << f.y2 << ")";
    }
  }
}

TEST(ChapterOnePictures, TitleFramesShowTheSkullUprightAndBowed) {
  const tools::Compiled& sk = Pictures().Of("msheled.pvi");
  const tools::Compiled& up = Pictures().Of("gul2.pvi");
  const tools::Compiled& nod = Pictures().Of("gul1.pvi");
  EXPECT_EQ(up.palette, sk.palette);
  EXPECT_EQ(nod.palette, sk.palette);
  // Upright at (1, 1) is the skeleton as the title drew it; bowed at (1, 4) is not.
  EXPECT_LE(Differences(up.image, sk.image, 0, 0), 8);
  EXPECT_GT(Differences(nod.image, sk.image, 0, 3), 150);
  // The bowed frame leaves rows 1-3 of the upright one: they hold no skull.
  for (int y = 0; y < 3; ++y) {
    for (int x = 0; x < up.image.width; ++x)
      EXPECT_EQ(up.image.pixels[static_cast<std::size_t>(y) * up.image.width + x], 0);
  }
}

}  // namespace
