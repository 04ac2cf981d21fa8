// The blood chapter's animated pictures against the animations that draw on
// them: the pumping heart fills empty chambers, and the crawling white cell
// leaves no trail and does not wipe the germs it crawls to.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <variant>
#include <vector>

#include "app/chapters/chapters.h"
#include "app/lessons/footprint.h"
#include "pictures/picture.h"
#include "platform/machine.h"
#include "tests/run_program.h"

namespace {

namespace lessons = app::lessons;
namespace mark = app::lessons::mark;
namespace step = app::lessons::step;

struct Image {
  int width = 0, height = 0;
  std::vector<std::uint8_t> pixels;
  int At(int x, int y) const { return pixels[static_cast<std::size_t>(y) * width + x]; }
};

class BloodPictures : public ::testing::Test {
 protected:
  BloodPictures()
      : machine_({}, std::make_unique<platform::DirectoryFileSystem>(testing_support::ShippedData().string())) {}

  Image Load(const std::string& name) {
    Image img;
    pictures::PPicture p = pictures::LoadPicture(name);
    if (!p || p->Bytes().size() < 4) {
      ADD_FAILURE() << "missing picture " << name;
      return img;
    }
    const auto b = p->Bytes();
    img.width = b[0] | b[1] << 8;
    img.height = b[2] | b[3] << 8;
    img.pixels.assign(b.begin() + 4, b.end());
    img.pixels.resize(static_cast<std::size_t>(img.width) * img.height);
    return img;
  }

  static lessons::Footprint Of(const char* animation) {
    for (const auto& l : app::chapters::Blood()->lessons)
      for (const auto& screen : l.screens)
        for (const auto& s : screen)
          if (const auto* a = std::get_if<step::Animate>(&s); a && std::string(a->animation->name) == animation)
            return lessons::FootprintOf({s});
    ADD_FAILURE() << "no animation " << animation;
    return {};
  }

 private:
  platform::Machine machine_;
};

TEST_F(BloodPictures, ThePumpingHeartFillsEmptyChambersInsideTheirWalls) {
  // Each bar and line the animation draws, over the picture shown last before it.
  const lessons::Footprint f = Of("HeartPumpAnim");
  std::string shown;
  app::Point at;
  int boxes = 0;
  for (const auto& m : f) {
    if (const auto* p = std::get_if<mark::Picture>(&m)) {
      shown = p->file;
      at = p->at;
      continue;
    }
    app::Box b;
    if (const auto* fill = std::get_if<mark::Fill>(&m))
      b = fill->area;
    else if (const auto* fig = std::get_if<mark::Figure>(&m))
      b = fig->box;
    else
      continue;
    ASSERT_FALSE(shown.empty());
    const Image img = Load(shown);
    ASSERT_GT(img.width, 0);
    ++boxes;
    // Inside: the empty chamber, black, so that the filling is all that shows.
    for (int y = b.y1; y <= b.y2; ++y)
      for (int x = b.x1; x <= b.x2; ++x)
        ASSERT_EQ(img.At(x - at.x, y - at.y), 0) << shown << " at (" << x << ", " << y << ")";
  }
  EXPECT_GT(boxes, 0);

  // The chambers are walled: most of the ring just outside each is drawn,
  // not background; the gaps are the openings. A chamber is a bar of full
  // width grown by the wide lines and bars that overlap it.
  std::vector<app::Box> wide;
  for (const auto& m : f) {
    app::Box b;
    if (const auto* fill = std::get_if<mark::Fill>(&m))
      b = fill->area;
    else if (const auto* fig = std::get_if<mark::Figure>(&m))
      b = fig->box;
    else
      continue;
    if (b.x2 - b.x1 >= 10) wide.push_back(b);
  }
  const Image img = Load("slev1.pvi");
  for (const auto& m : f) {
    const auto* fill = std::get_if<mark::Fill>(&m);
    if (!fill || fill->area.x2 - fill->area.x1 < 10) continue;
    app::Box b = fill->area;
    for (const app::Box& w : wide) {
      if (w.x1 > b.x2 || w.x2 < b.x1 || w.y1 > b.y2 + 1 || w.y2 < b.y1 - 1) continue;
      b = {std::min(b.x1, w.x1), std::min(b.y1, w.y1), std::max(b.x2, w.x2), std::max(b.y2, w.y2)};
    }
    int ring = 0, wall = 0;
    for (int x = b.x1 - 1; x <= b.x2 + 1; ++x)
      for (int y : {b.y1 - 1, b.y2 + 1}) ++ring, wall += img.At(x - 1, y - 1) != 0;
    for (int y = b.y1; y <= b.y2; ++y)
      for (int x : {b.x1 - 1, b.x2 + 1}) ++ring, wall += img.At(x - 1, y - 1) != 0;
    EXPECT_GE(wall * 4, ring * 3) << "chamber (" << b.x1 << ", " << b.y1 << ")-(" << b.x2 << ", " << b.y2 << ")";
  }
}

TEST_F(BloodPictures, TheWhiteCellLeavesNoTrailAndSparesTheGermsAhead) {
  struct Shown {
    std::string file;
    app::Point at;
    Image img;
  };
  std::vector<Shown> cells;
  int germs_from = 320;  // the leftmost germ, with no random offset
  for (const auto& m : Of("WhiteCellAnim")) {
    const auto* p = std::get_if<mark::Picture>(&m);
    if (!p) continue;
    const std::string file = p->file;
    if (file.starts_with("hid")) {
      // The footprint walks every offset at 2.
      if (cells.empty() || cells.back().file != "lim3.pvi") germs_from = std::min(germs_from, p->at.x - 2);
      continue;
    }
    if (file.starts_with("lim")) cells.push_back({file, p->at, Load(file)});
  }
  ASSERT_GT(cells.size(), 2u);
  for (std::size_t i = 1; i < cells.size(); ++i) {
    const Shown& a = cells[i - 1];
    const Shown& b = cells[i];
    SCOPED_TRACE(a.file + " then " + b.file + " at x " + std::to_string(b.at.x));
    // The new frame reaches as far right and down as the one before ...
    EXPECT_GE(b.at.x + b.img.width, a.at.x + a.img.width);
    EXPECT_GE(b.at.y + b.img.height, a.at.y + a.img.height);
    // ... and what it leaves of that one on its left is background.
    for (int x = a.at.x; x < b.at.x; ++x)
      for (int y = 0; y < a.img.height; ++y) ASSERT_EQ(a.img.At(x - a.at.x, y), 0) << "column " << x;
  }
  // While it crawls (before it reaches out), the cell's frame ends short of the germs.
  for (const Shown& c : cells) {
    if (c.file == "lim3.pvi") break;
    EXPECT_LT(c.at.x + c.img.width - 1, germs_from) << c.file << " at x " << c.at.x;
  }
}

TEST_F(BloodPictures, PicturesSharingAScreenDoNotCoverEachOther) {
  // Screens that show several pictures side by side (the white cells' kinds);
  // the animations draw theirs over each other on purpose.
  int shared = 0;
  for (const auto& l : app::chapters::Blood()->lessons) {
    for (std::size_t i = 0; i < l.screens.size(); ++i) {
      const auto& screen = l.screens[i];
      if (std::any_of(screen.begin(), screen.end(),
                      [](const auto& s) { return std::holds_alternative<step::Animate>(s); }))
        continue;
      std::vector<std::pair<std::string, app::Box>> shown;
      for (const auto& m : lessons::FootprintOf(screen)) {
        const auto* p = std::get_if<mark::Picture>(&m);
        if (!p || !std::string(p->file).ends_with(".pvi")) continue;
        const Image img = Load(p->file);
        shown.push_back({p->file,
                         {p->at.x, p->at.y, static_cast<std::int16_t>(p->at.x + img.width - 1),
                          static_cast<std::int16_t>(p->at.y + img.height - 1)}});
      }
      shared += shown.size() > 1;
      for (std::size_t a = 0; a < shown.size(); ++a) {
        for (std::size_t b = a + 1; b < shown.size(); ++b) {
          const app::Box& x = shown[a].second;
          const app::Box& y = shown[b].second;
          const bool apart = x.x2 < y.x1 || y.x2 < x.x1 || x.y2 < y.y1 || y.y2 < x.y1;
          EXPECT_TRUE(apart) << "lesson " << l.key << " screen " << i + 1 << ": " << shown[a].first << " and "
                             << shown[b].first;
        }
      }
    }
  }
  EXPECT_GT(shared, 0);
}

}  // namespace
