// The shipped pictures of the nerves and senses chapters where their scripts
// show them: clear of the texts, the panel and the marker beside them, the
// pointer circles on the nerves, the closing detail over the figure, and the
// knee reflex's pieces as its animation grabs and moves them.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "app/chapters/chapters.h"
#include "app/lessons/engine.h"
#include "app/lessons/footprint.h"
#include "pictures/picture.h"
#include "pictures/std_palette.h"
#include "platform/machine.h"
#include "screen/chooser.h"
#include "tests/lesson_fixture.h"
#include "tests/line_pictures.h"
#include "tests/run_program.h"

namespace {

namespace mark = app::lessons::mark;
using app::Box;
using app::kPromptY;
using app::kScreenBox;
using app::Point;
using app::lessons::Chapter;
using app::lessons::Footprint;
using app::lessons::Mark;

std::int16_t S16(int v) { return static_cast<std::int16_t>(v); }

// A shipped picture file as it loads: its size and colour indices.
struct Image {
  int width = 0, height = 0;
  std::vector<std::uint8_t> px;
  int At(int x, int y) const {
    return x < 0 || y < 0 || x >= width || y >= height ? 0 : px[static_cast<std::size_t>(y) * width + x];
  }
  Box Whole(Point at) const { return {at.x, at.y, S16(at.x + width - 1), S16(at.y + height - 1)}; }
};

const Image& Shipped(const std::string& name) {
  static std::map<std::string, Image> loaded;
  auto it = loaded.find(name);
  if (it == loaded.end()) {
    platform::Machine machine({},
                              std::make_unique<platform::DirectoryFileSystem>(testing_support::ShippedData().string()));
    Image img;
    pictures::PPicture p = pictures::LoadPicture(name);
    if (p && p->Bytes().size() >= 4) {
      const auto b = p->Bytes();
      img.width = b[0] | b[1] << 8;
      img.height = b[2] | b[3] << 8;
      img.px.assign(b.begin() + 4, b.end());
      img.px.resize(static_cast<std::size_t>(img.width) * img.height, 0);
    }
    EXPECT_GT(img.width, 0) << "missing or bad picture " << name;
    it = loaded.emplace(name, std::move(img)).first;
  }
  return it->second;
}

// The shown colour of an index of the standard palette, 8 bits a component.
std::array<int, 3> Rgb(int index) {
  static const screen::Palette pal = pictures::StandardPalette();
  std::array<int, 3> c{};
  for (std::size_t k = 0; k < 3; ++k) {
    const int v = pal[static_cast<std::size_t>(index) * 3 + k] & 0x3F;
    c[k] = v << 2 | v >> 4;
  }
  return c;
}

// A line picture as the lessons draw it from (1, 1): the colour of each
// screen pixel, 0 where it draws nothing.
std::vector<int> LinePicture(const std::string& number) {
  const std::vector<std::uint8_t> drawn = testing_support::DrawShippedLinePicture(number);
  EXPECT_FALSE(drawn.empty()) << "tm" << number;
  std::vector<int> screen(320 * 200, 0);
  std::copy(drawn.begin(), drawn.end(), screen.begin());
  return screen;
}

int DrawnIn(const std::vector<int>& screen, const Box& b) {
  int n = 0;
  for (int y = std::max<int>(b.y1, 0); y <= std::min<int>(b.y2, 199); ++y) {
    for (int x = std::max<int>(b.x1, 0); x <= std::min<int>(b.x2, 319); ++x) n += screen[y * 320 + x] != 0;
  }
  return n;
}

// The footprints of a chapter in the order they are shown: the menu, then
// each lesson after it (its screens drawn over what the menu left).
struct Showing {
  std::string where;
  Footprint marks;
};

std::vector<Showing> Showings(const Chapter& c) {
  const Footprint menu = app::lessons::FootprintOf(c.menu);
  std::vector<Showing> out;
  if (!c.menu.empty()) out.push_back({"menu", menu});
  for (const auto& lesson : c.lessons) {
    Showing s{std::string("lesson ") + lesson.key, menu};
    for (const auto& screen : lesson.screens) {
      const Footprint f = app::lessons::FootprintOf(screen);
      s.marks.insert(s.marks.end(), f.begin(), f.end());
    }
    out.push_back(std::move(s));
  }
  return out;
}

// The areas that stand on the screen with the mark at `i`: texts and panels
// drawn since the screen was last cleared and not painted over, and those
// drawn after it until the next clear.
struct Beside {
  std::vector<Box> texts, panels;
};

Beside BesideMark(const Footprint& f, std::size_t i) {
  Beside b;
  for (std::size_t j = 0; j < f.size(); ++j) {
    if (const auto* fill = std::get_if<mark::Fill>(&f[j])) {
      if (fill->area == kScreenBox) {
        if (j > i) break;
        b = {};
      } else if (fill->colour == 1) {
        b.panels.push_back(fill->area);
      } else if (j < i) {
        std::erase_if(b.texts, [&](const Box& t) { return fill->area.Contains(t); });
      }
    } else if (const auto* c = std::get_if<mark::Caption>(&f[j])) {
      b.texts.push_back(c->box);
    } else if (const auto* r = std::get_if<mark::Records>(&f[j])) {
      b.texts.push_back(r->box);
    }
  }
  return b;
}

// Where the chooser draws the marker of a chapter's menu, run as a pupil
// leaving it at once.
Box MenuMarker(const Chapter& c) {
  testing_support::LessonRun run("key Esc\n");
  app::lessons::RunChapterScript(c);
  auto& vram = run.machine().vga.memory;
  std::fill(vram.begin(), vram.end(), 0);
  screen::DrawMenuMarker(15);
  Box b{320, 200, -1, -1};
  for (int y = 0; y < 200; ++y) {
    for (int x = 0; x < 320; ++x) {
      if (vram[static_cast<std::size_t>(y) * 320 + x] == 0) continue;
      b = {std::min(b.x1, S16(x)), std::min(b.y1, S16(y)), std::max(b.x2, S16(x)), std::max(b.y2, S16(y))};
    }
  }
  EXPECT_GE(b.x2, b.x1) << "chapter " << c.key << ": no marker drawn";
  return b;
}

std::string Text(const Box& b) {
  return "(" + std::to_string(b.x1) + ", " + std::to_string(b.y1) + ")-(" + std::to_string(b.x2) + ", " +
         std::to_string(b.y2) + ")";
}

TEST(ChapterPicturePlaces, PicturesStandClearOfTheTextsPanelAndMarkerBesideThem) {
  // Shown with its top left at its place, a picture covers its whole
  // rectangle: it would blank a text under it, the panel would cut it, and
  // the waits write on the prompt row.
  struct Case {
    const Chapter* chapter;
    const char* picture;
    bool texts_beside;  // false: texts lie on its black, on no drawn pixel (the script walk checks that)
  };
  const std::vector<Case> cases = {
      {app::chapters::Nerves(), "ezev.pvi", true},    {app::chapters::Nerves(), "ezev1.pvi", true},
      {app::chapters::Nerves(), "moah.pvi", true},    {app::chapters::Nerves(), "xmoah.pvi", true},
      {app::chapters::Nerves(), "azabim.pvi", false}, {app::chapters::Nerves(), "z2.pvi", true},
      {app::chapters::Senses(), "lashon.pvi", true},  {app::chapters::Senses(), "pic10.pvi", true},
      {app::chapters::Senses(), "pic11.pvi", true},   {app::chapters::Senses(), "pic7.pvi", true},
      {app::chapters::Senses(), "or.pvi", true},
  };
  std::map<const Chapter*, Box> markers;
  for (const Case& c : cases) {
    if (!markers.count(c.chapter)) markers[c.chapter] = MenuMarker(*c.chapter);
  }
  const Box prompt_row{0, kPromptY, 319, 199};
  for (const Case& c : cases) {
    const Image& img = Shipped(c.picture);
    int shown = 0;
    for (const Showing& s : Showings(*c.chapter)) {
      for (std::size_t i = 0; i < s.marks.size(); ++i) {
        const auto* p = std::get_if<mark::Picture>(&s.marks[i]);
        if (!p || std::string(p->file) != c.picture) continue;
        ++shown;
        const Box whole = img.Whole(p->at);
        const std::string at =
            std::string("chapter ") + c.chapter->key + " " + s.where + ": " + c.picture + " at " + Text(whole);
        EXPECT_TRUE(kScreenBox.Contains(whole)) << at;
        EXPECT_FALSE(whole.Overlaps(prompt_row)) << at << " reaches the prompt row";
        if (s.where == "menu") {
          EXPECT_FALSE(whole.Overlaps(markers[c.chapter])) << at << " under the marker " << Text(markers[c.chapter]);
        }
        const Beside b = BesideMark(s.marks, i);
        for (const Box& panel : b.panels) EXPECT_FALSE(whole.Overlaps(panel)) << at << " under the panel";
        if (!c.texts_beside) continue;
        for (const Box& t : b.texts) EXPECT_FALSE(whole.Overlaps(t)) << at << " under the text at " << Text(t);
      }
    }
    EXPECT_GT(shown, 0) << c.picture << " is not shown by chapter " << c.chapter->key;
  }
}

TEST(ChapterPicturePlaces, LinePicturesLeaveThePanelAndTheirCaptionRowsEmpty) {
  struct Case {
    const Chapter* chapter;
    const char* number;
    bool captions_below;  // its captions are written under it: the rows from theirs on stay empty
  };
  const std::vector<Case> cases = {
      {app::chapters::Nerves(), "3", false},  {app::chapters::Nerves(), "9", true},
      {app::chapters::Nerves(), "18", false}, {app::chapters::Nerves(), "15", true},
      {app::chapters::Nerves(), "16", true},  {app::chapters::Senses(), "19", false},
      {app::chapters::Senses(), "23", false}, {app::chapters::Senses(), "25", false},
  };
  for (const Case& c : cases) {
    const std::vector<int> drawn = LinePicture(c.number);
    int shown = 0;
    for (const Showing& s : Showings(*c.chapter)) {
      for (std::size_t i = 0; i < s.marks.size(); ++i) {
        const auto* l = std::get_if<mark::LinePicture>(&s.marks[i]);
        if (!l || std::string(l->number) != c.number) continue;
        ++shown;
        const std::string at = std::string("chapter ") + c.chapter->key + " " + s.where + ": tm" + c.number;
        const Beside b = BesideMark(s.marks, i);
        for (const Box& panel : b.panels) EXPECT_EQ(DrawnIn(drawn, panel), 0) << at << " under the panel";
        if (!c.captions_below) continue;
        int first_row = 200;
        for (const Box& t : b.texts) {
          const bool on_panel =
              std::any_of(b.panels.begin(), b.panels.end(), [&](const Box& p) { return p.Contains(t); });
          if (!on_panel) first_row = std::min<int>(first_row, t.y1);
        }
        ASSERT_LT(first_row, 200) << at << ": no caption";
        EXPECT_EQ(DrawnIn(drawn, {0, S16(first_row), 319, 199}), 0) << at << " from the caption row " << first_row;
      }
    }
    EXPECT_GT(shown, 0) << "tm" << c.number << " is not shown by chapter " << c.chapter->key;
  }
}

// The order's path: the figure of the nerves and the rings of the pointer
// circles, in the order the animation draws them.
struct OrderScreen {
  Point figure{-1, -1}, detail{-1, -1};
  std::vector<Point> centres;
};

OrderScreen OrderPath() {
  OrderScreen o;
  const Footprint f = app::lessons::FootprintOf({app::lessons::step::Animate{&app::chapters::kNerveSignalAnim}});
  for (const Mark& m : f) {
    if (const auto* p = std::get_if<mark::Picture>(&m)) {
      if (std::string(p->file) == "azabim.pvi" && o.figure.x < 0) o.figure = p->at;
      if (std::string(p->file) == "z2.pvi" && o.detail.x < 0) o.detail = p->at;
    } else if (const auto* fig = std::get_if<mark::Figure>(&m)) {
      const Point c{S16((fig->box.x1 + fig->box.x2) / 2), S16((fig->box.y1 + fig->box.y2) / 2)};
      if (o.centres.empty() || !(o.centres.back() == c)) o.centres.push_back(c);
    }
  }
  return o;
}

bool Yellow(int index) {
  const auto c = Rgb(index);
  return c[0] > 200 && c[1] > 200 && c[2] < 120;
}

TEST(ChapterThreePicturePlaces, PointerCirclesSitOnThePathOfTheOrder) {
  const OrderScreen o = OrderPath();
  ASSERT_GE(o.figure.x, 0) << "the order screen shows no figure";
  ASSERT_GE(o.centres.size(), 2u) << "the order screen draws no circles";
  const Image& fig = Shipped("azabim.pvi");
  for (const Point& c : o.centres) {
    bool on_path = false;
    for (int dy = -3; dy <= 3; ++dy) {
      for (int dx = -3; dx <= 3; ++dx) {
        on_path = on_path || Yellow(fig.At(c.x - o.figure.x + dx, c.y - o.figure.y + dy));
      }
    }
    EXPECT_TRUE(on_path) << "no nerve near " << c.x << "," << c.y;
  }
}

TEST(ChapterThreePicturePlaces, ClosingDetailMatchesTheFigureOutsideTheHand) {
  // Over the figure, the detail changes the fingers only: the hand's box in
  // the figure's own drawing, columns 33 to 65 down to row 161.
  const OrderScreen o = OrderPath();
  ASSERT_GE(o.figure.x, 0);
  ASSERT_GE(o.detail.x, 0);
  const Image& fig = Shipped("azabim.pvi");
  const Image& end = Shipped("z2.pvi");
  const Box on_figure = fig.Whole(o.figure);
  int outside = 0, inside = 0, off_figure = 0;
  for (int y = 0; y < end.height; ++y) {
    for (int x = 0; x < end.width; ++x) {
      const int sx = o.detail.x + x, sy = o.detail.y + y;
      if (!on_figure.Contains({S16(sx), S16(sy), S16(sx), S16(sy)})) {
        // Off the figure the screen is blank: so must the detail be.
        off_figure += end.At(x, y) != 0;
        continue;
      }
      const int fx = sx - o.figure.x, fy = sy - o.figure.y;
      const bool differs = Rgb(end.At(x, y)) != Rgb(fig.At(fx, fy));
      const bool hand = fx >= 33 && fx <= 65 && fy <= 161;
      (hand ? inside : outside) += differs;
    }
  }
  EXPECT_EQ(outside, 0);
  EXPECT_GT(inside, 40);
  EXPECT_EQ(off_figure, 0);
}

// The knee reflex, in line-picture classes, as its animation builds the screen.
TEST(ChapterThreePicturePlaces, ReflexPassesRepeatAndMovePiecesCleanly) {
  const Chapter* nerves = app::chapters::Nerves();
  const auto lesson =
      std::find_if(nerves->lessons.begin(), nerves->lessons.end(), [](const auto& l) { return l.key == '5'; });
  ASSERT_NE(lesson, nerves->lessons.end());
  Footprint f;
  for (const auto& screen : lesson->screens) {
    const Footprint s = app::lessons::FootprintOf(screen);
    f.insert(f.end(), s.begin(), s.end());
  }
  struct Saved {
    Box area;
    std::vector<int> px;
    std::vector<int> screen;  // the whole screen when it was taken
    std::vector<Point> puts;  // in the first pass
  };
  std::vector<int> screen(320 * 200, 0);
  std::map<int, Saved> saved;
  std::vector<std::string> drawn;            // line pictures, in order
  std::map<std::string, const Saved*> kept;  // each line picture by the first image taken of it
  std::vector<int> start;
  bool passed = false;
  for (const Mark& m : f) {
    if (const auto* l = std::get_if<mark::LinePicture>(&m)) {
      const std::vector<int> pic = LinePicture(l->number);
      for (std::size_t i = 0; i < pic.size(); ++i) {
        if (pic[i]) screen[i] = pic[i];
      }
      drawn.push_back(l->number);
    } else if (const auto* fill = std::get_if<mark::Fill>(&m)) {
      for (int y = fill->area.y1; y <= fill->area.y2; ++y) {
        for (int x = fill->area.x1; x <= fill->area.x2; ++x) screen[y * 320 + x] = fill->colour ? -1 : 0;
      }
    } else if (const auto* g = std::get_if<mark::Grab>(&m)) {
      Saved s{g->area, {}, screen, {}};
      for (int y = g->area.y1; y <= g->area.y2; ++y) {
        for (int x = g->area.x1; x <= g->area.x2; ++x) s.px.push_back(screen[y * 320 + x]);
      }
      saved[g->slot] = std::move(s);
      if (!drawn.empty() && !kept.count(drawn.back())) kept[drawn.back()] = &saved[g->slot];
    } else if (const auto* p = std::get_if<mark::Put>(&m)) {
      ASSERT_TRUE(saved.count(p->slot)) << "put of image " << p->slot;
      Saved& s = saved[p->slot];
      const int w = s.area.x2 - s.area.x1 + 1, h = s.area.y2 - s.area.y1 + 1;
      // The pass begins with the first put of the first image taken and ends
      // when that image is put again.
      const bool first_image = &s == kept[drawn.front()];
      if (first_image && !start.empty()) {
        for (int j = 0; j < h; ++j) {
          for (int i = 0; i < w; ++i) screen[(p->at.y + j) * 320 + p->at.x + i] = s.px[j * w + i];
        }
        EXPECT_TRUE(screen == start) << "a pass leaves the screen other than it found it";
        passed = true;
        break;
      }
      s.puts.push_back(p->at);
      for (int j = 0; j < h; ++j) {
        for (int i = 0; i < w; ++i) screen[(p->at.y + j) * 320 + p->at.x + i] = s.px[j * w + i];
      }
      if (first_image) start = screen;
    }
  }
  ASSERT_TRUE(passed) << "no whole pass";
  ASSERT_EQ(drawn.size(), 2u);

  // Each line picture draws only where the pass puts images back at the
  // places they were taken from: what stood elsewhere was blacked out or
  // would stay on the screen when the other is put.
  for (const std::string& number : drawn) {
    std::vector<int> outside = LinePicture(number);
    for (const auto& entry : saved) {
      const auto& s = entry.second;
      const bool put_back = std::any_of(s.puts.begin(), s.puts.end(),
                                        [&](const Point& at) { return at.x == s.area.x1 && at.y == s.area.y1; });
      if (!put_back) continue;
      for (int y = s.area.y1; y <= s.area.y2; ++y) {
        for (int x = s.area.x1; x <= s.area.x2; ++x) outside[y * 320 + x] = 0;
      }
    }
    EXPECT_EQ(DrawnIn(outside, kScreenBox), 0) << "tm" << number << " draws where no pass puts it back";
  }

  // The moving pieces carry nothing across their trailing edge; the images
  // put once a pass go back where they were taken, so the frames stand still.
  int slides = 0;
  for (const auto& entry : saved) {
    // Named, not bound: lambdas below capture them.
    const int slot = entry.first;
    const auto& s = entry.second;
    if (s.puts.size() == 1) {
      EXPECT_TRUE(s.puts[0] == (Point{s.area.x1, s.area.y1}))
          << "image " << slot << " taken at " << Text(s.area) << " is put at " << s.puts[0].x << "," << s.puts[0].y;
    }
    if (s.puts.size() < 2) continue;
    ++slides;
    const int w = s.area.x2 - s.area.x1 + 1, h = s.area.y2 - s.area.y1 + 1;
    const int dx = s.puts[1].x - s.puts[0].x, dy = s.puts[1].y - s.puts[0].y;
    const Point last = s.puts.back();
    auto piece = [&](int i, int j) { return s.px[static_cast<std::size_t>(j * w + i)]; };
    auto under = [&](int x, int y) { return s.screen[static_cast<std::size_t>(y * 320 + x)]; };
    const std::string name = "image " + std::to_string(slot);
    if (dx == -1 && dy == 0) {
      // Slid left: its right column is empty, no part of what it passes
      // over stands in its swing, and at the end its head touches what is
      // left of it.
      for (int j = 0; j < h; ++j) EXPECT_EQ(piece(w - 1, j), 0) << name << " row " << j;
      bool touches = false;
      for (int y = s.area.y1; y <= s.area.y2; ++y) {
        for (int x = last.x; x < s.area.x1; ++x) EXPECT_EQ(under(x, y), 0) << name << " swings over " << x << "," << y;
        touches = touches || (under(last.x - 1, y) != 0 && piece(0, y - s.area.y1) != 0);
      }
      EXPECT_TRUE(touches) << name;
    } else if (dx == 0 && (dy == 1 || dy == -1)) {
      // Slid up or down: its trailing row is the line it runs on past the
      // piece, and its leading row where it ends is that line too.
      const int trailing = dy < 0 ? h - 1 : 0, leading = h - 1 - trailing;
      const int beyond = dy < 0 ? s.area.y2 + 1 : s.area.y1 - 1;
      const int end = (dy < 0 ? last.y : last.y + h - 1);
      for (int i = 0; i < w; ++i) {
        EXPECT_EQ(piece(i, trailing), under(s.area.x1 + i, beyond)) << name << " trailing, column " << i;
        EXPECT_EQ(piece(i, leading), under(s.area.x1 + i, end)) << name << " leading, column " << i;
      }
    } else {
      ADD_FAILURE() << name << " moves by " << dx << "," << dy;
    }
  }
  EXPECT_GE(slides, 3) << "the hammer, the message up and the message down";
}

}  // namespace
