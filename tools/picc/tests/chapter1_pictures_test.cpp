// The pictures of the skeletal-system chapter, compiled from their drawings:
// their palettes, the parts the lesson rectangles frame, the title animation.
#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "pictures/std_palette.h"
#include "tools/picc/compile.h"
#include "tools/picc/image.h"
#include "tools/picc/manifest.h"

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

// Brightness of a palette entry as shown (0 to 255).
double Brightness(const screen::Palette& pal, int i) {
  const std::size_t at = static_cast<std::size_t>(i) * 3;
  return 0.3 * tools::Dac8(pal[at]) + 0.59 * tools::Dac8(pal[at + 1]) + 0.11 * tools::Dac8(pal[at + 2]);
}

TEST(ChapterOnePictures, OwnPalettesKeepTheBaseColoursAndBrightTextColours) {
  struct Case {
    const char* picture;
    int caption;  // the entry the screen writes its caption in
  };
  const screen::Palette standard = pictures::StandardPalette();
  for (const Case& c : std::vector<Case>{{"msheled.pvi", 180},
                                         {"hulya.pvi", 100},
                                         {"xhulya.pvi", 100},
                                         {"xzavar.pvi", 100},
                                         {"xagan.pvi", 100},
                                         {"shinaim.pvi", 100},
                                         {"zshen.pvi", 3},
                                         {"xgulglt.pvi", 3}}) {
    const tools::Compiled& p = Pictures().Of(c.picture);
    for (int i = 0; i < 16; ++i) {
      if (i == c.caption) continue;
      for (std::size_t k = 0; k < 3; ++k) {
        EXPECT_EQ(p.palette[static_cast<std::size_t>(i) * 3 + k], standard[static_cast<std::size_t>(i) * 3 + k])
            << c.picture << " entry " << i;
      }
    }
    // The quiz writes in 127; it stays the grey it is under the menus.
    for (std::size_t k = 0; k < 3; ++k) EXPECT_EQ(p.palette[127 * 3 + k], standard[127 * 3 + k]) << c.picture;
    EXPECT_GE(Brightness(p.palette, c.caption), 170) << c.picture << " caption entry " << c.caption;
  }
}

// The lesson screen: the skeleton shown at (1, 1), the area (5, 1)-(110, 190)
// grabbed and put back at (1, 1), the rest black.
struct LessonScreen {
  const tools::IndexedImage& img;
  const screen::Palette& pal;
  // Whether the screen pixel (x, y) shows bone: a bright pixel of the skeleton.
  bool Bone(int x, int y) const {
    if (x < 1 || x > 106 || y < 1 || y > 190) return false;
    const int px = x + 3;
    const int py = y - 1;
    if (px >= img.width || py >= img.height) return false;
    return Brightness(pal, img.pixels[static_cast<std::size_t>(py) * img.width + px]) > 90;
  }
  int BoneIn(int x1, int y1, int x2, int y2) const {
    int n = 0;
    for (int y = y1; y <= y2; ++y) {
      for (int x = x1; x <= x2; ++x) n += Bone(x, y);
    }
    return n;
  }
};

TEST(ChapterOnePictures, BlinkRectanglesFrameTheirParts) {
  const tools::Compiled& sk = Pictures().Of("msheled.pvi");
  const LessonScreen screen{sk.image, sk.palette};
  struct Line {
    int x1, y1, x2, y2;
  };
  struct Case {
    const char* part;
    int x1, y1, x2, y2;
    double least;             // share of the inside that is bone
    std::vector<Line> clear;  // lines just outside that no bone crosses
  };
  const std::vector<Case> cases = {
      {"ribs", 28, 40, 72, 80, 0.35, {{27, 44, 27, 80}, {73, 44, 73, 80}}},
      {"spine", 43, 31, 55, 98, 0.6, {{42, 82, 42, 89}, {56, 82, 56, 89}}},
      {"skull", 30, 6, 65, 30, 0.4, {{30, 5, 65, 5}, {29, 6, 29, 30}, {66, 6, 66, 30}}},
      {"arm", 8, 48, 24, 152, 0.2, {{7, 48, 7, 152}, {25, 52, 25, 152}, {8, 153, 24, 153}}},
      {"hand", 78, 116, 102, 140, 0.12, {{77, 116, 77, 140}, {103, 116, 103, 140}, {78, 141, 102, 141}}},
      {"pelvis", 27, 90, 73, 119, 0.4, {{26, 90, 26, 119}, {74, 90, 74, 119}}},
  };
  for (const Case& c : cases) {
    const double area = (c.x2 - c.x1 + 1.0) * (c.y2 - c.y1 + 1.0);
    EXPECT_GE(screen.BoneIn(c.x1, c.y1, c.x2, c.y2) / area, c.least) << c.part;
    for (const Line& l : c.clear) {
      EXPECT_EQ(screen.BoneIn(l.x1, l.y1, l.x2, l.y2), 0)
          << c.part << ": bone on " << l.x1 << "," << l.y1 << "-" << l.x2 << "," << l.y2;
    }
  }
}

TEST(ChapterOnePictures, QuizPicturesStandLeftOfTheAnswers) {
  // The quiz shows them at (1, 41) and writes its answers and marker from x 175.
  const Shipped& p = Pictures();
  for (const char* name :
       {"msheled.pvi", "hulya.pvi", "xzavar.pvi", "xagan.pvi", "zshen.pvi", "pic8.pvi", "pic9.pvi", "pic14.pvi"}) {
    const tools::Entry* e = p.manifest.Find(name);
    ASSERT_NE(e, nullptr) << name;
    EXPECT_NE(e->where.find("quiz"), std::string::npos) << name;
    EXPECT_LT(1 + p.Of(name).image.width, 175) << name;
  }
}

TEST(ChapterOnePictures, SlidingSkeletonLeavesNoTrail) {
  // The lesson slides the grabbed area in from x 49 to x 1; each copy leaves
  // its rightmost column (menu x 110, picture x 109) on the screen.
  const tools::IndexedImage& img = Pictures().Of("msheled.pvi").image;
  ASSERT_GT(img.width, 109);
  for (int y = 0; y < 190 && y < img.height; ++y) {
    EXPECT_EQ(img.pixels[static_cast<std::size_t>(y) * img.width + 109], 0) << "row " << y;
  }
}

// Pixels of `frame` shown at (dx, dy) of `base` that differ from it.
int Differences(const tools::IndexedImage& frame, const tools::IndexedImage& base, int dx, int dy) {
  int n = 0;
  for (int y = 0; y < frame.height; ++y) {
    for (int x = 0; x < frame.width; ++x) {
      n += frame.pixels[static_cast<std::size_t>(y) * frame.width + x] !=
           base.pixels[static_cast<std::size_t>(y + dy) * base.width + x + dx];
    }
  }
  return n;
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
