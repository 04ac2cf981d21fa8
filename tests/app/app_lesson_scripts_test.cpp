// Walks every chapter script through the footprints of its steps, without
// running it: the records it reads, where it draws, which saved images it holds.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <optional>
#include <set>

#include "app/chapters/registry.h"
#include "app/lessons/footprint.h"
#include "pictures/draw_list.h"
#include "pictures/picture.h"
#include "pictures/std_palette.h"
#include "platform/machine.h"
#include "platform/power_on.h"
#include "screen/fonts.h"
#include "screen/vga_draw.h"
#include "tests/line_pictures.h"
#include "tests/run_program.h"

namespace {

using app::Box;
using app::kPromptY;
using app::kScreenBox;
using app::kStrokeCellHeight;
using app::lessons::Chapter;
using app::lessons::Footprint;
using app::lessons::Mark;
using app::lessons::Steps;
namespace mark = app::lessons::mark;

class ScriptWalk : public ::testing::Test {
 protected:
  ScriptWalk()
      : machine_({}, std::make_unique<platform::DirectoryFileSystem>(testing_support::ShippedData().string())),
        records_(testing_support::ReadBytes(std::filesystem::path(ANATOMY_DATA) / "korib.dat")) {}

  struct Image {
    int width = -1, height = -1;
    std::vector<bool> ink;  // the pixels of a colour other than 0
  };

  // A picture file's size and the pixels it draws; none for a palette or a
  // missing file.
  const Image* PictureImage(const std::string& name, const std::string& where) {
    if (name.ends_with(".pal")) return nullptr;
    auto it = images_.find(name);
    if (it == images_.end()) {
      pictures::PPicture p = pictures::LoadPicture(name);
      Image z;
      if (p && p->Kind() == pictures::PicKind::kDrawing) {
        z = DrawnImage(*p, name, where);
      } else if (p && p->Bytes().size() >= 4) {
        const auto b = p->Bytes();
        z.width = b[0] | b[1] << 8;
        z.height = b[2] | b[3] << 8;
        z.ink.assign(static_cast<std::size_t>(z.width) * z.height, false);
        for (std::size_t i = 0; i < z.ink.size() && 4 + i < b.size(); ++i) z.ink[i] = b[4 + i] != 0;
      }
      it = images_.emplace(name, std::move(z)).first;
    }
    if (it->second.width < 0) {
      ADD_FAILURE() << where << ": missing or bad picture " << name;
      return nullptr;
    }
    return &it->second;
  }

  // A drawing list drawn at (0, 0) on a cleared screen under the standard
  // palette: the box from (0, 0) to its last pixel, and the pixels it drew.
  Image DrawnImage(pictures::TPicture& p, const std::string& name, const std::string& where) {
    platform::PowerOnModules();
    pictures::MakeStdPalette();
    screen::ClearScreen();
    p.Draw(0, 0);
    EXPECT_EQ(pictures::ListError, pictures::kListOk) << where << ": " << name << " did not draw whole";
    Image z;
    z.width = z.height = 0;
    for (int y = 0; y < 200; ++y) {
      for (int x = 0; x < 320; ++x) {
        if (machine_.vga.memory[static_cast<std::size_t>(y) * 320 + x] == 0) continue;
        z.width = std::max(z.width, x + 1);
        z.height = std::max(z.height, y + 1);
      }
    }
    z.ink.assign(static_cast<std::size_t>(z.width) * z.height, false);
    for (int y = 0; y < z.height; ++y) {
      for (int x = 0; x < z.width; ++x)
        z.ink[static_cast<std::size_t>(y) * z.width + x] =
            machine_.vga.memory[static_cast<std::size_t>(y) * 320 + x] != 0;
    }
    return z;
  }

  // The pixels a line picture draws in the lesson mode.
  std::optional<std::vector<bool>> LinePictureInk(const std::string& number, const std::string& where) {
    const auto file = std::filesystem::path(ANATOMY_DATA) / ("tm" + number + ".dat");
    const std::vector<std::uint8_t> screen = testing_support::DrawShippedLinePicture(number);
    if (screen.empty()) {
      ADD_FAILURE() << where << ": " << file << " is missing";
      return std::nullopt;
    }
    EXPECT_LE(std::filesystem::file_size(file), 10000u) << where << ": " << file;
    std::vector<bool> ink(screen.size());
    for (std::size_t i = 0; i < screen.size(); ++i) ink[i] = screen[i] != 0;
    return ink;
  }

  int RecordLength(int n) const {
    const std::size_t at = static_cast<std::size_t>(n) * 26;
    return at < records_.size() ? records_[at] : -1;
  }

  // A screen's pixels: whether something other than colour 0 was drawn there.
  struct Ink {
    std::vector<bool> px = std::vector<bool>(320 * 200, false);
    static bool On(int x, int y) { return x >= 0 && x < 320 && y >= 0 && y < 200; }
    void Set(int x, int y, bool v) {
      if (On(x, y)) px[static_cast<std::size_t>(y) * 320 + x] = v;
    }
    bool At(int x, int y) const { return On(x, y) && px[static_cast<std::size_t>(y) * 320 + x]; }
    bool Any(const Box& b) const {
      for (int y = b.y1; y <= b.y2; ++y) {
        for (int x = b.x1; x <= b.x2; ++x) {
          if (At(x, y)) return true;
        }
      }
      return false;
    }
    void Clear(const Box& b) {
      for (int y = b.y1; y <= b.y2; ++y) {
        for (int x = b.x1; x <= b.x2; ++x) Set(x, y, false);
      }
    }
  };

  // Checks one screen's footprint; `held` are the saved images.
  void WalkScreen(const Steps& steps, const std::string& where, std::set<int>& held) {
    Ink ink;
    std::vector<Box> texts;
    int panel_bottom = app::kPanelBox.y2;
    for (const Mark& m : app::lessons::FootprintOf(steps)) {
      if (const auto* p = std::get_if<mark::Picture>(&m)) {
        const Image* img = PictureImage(p->file, where);
        if (!img) continue;
        const Box whole{p->at.x, p->at.y, static_cast<std::int16_t>(p->at.x + img->width - 1),
                        static_cast<std::int16_t>(p->at.y + img->height - 1)};
        EXPECT_TRUE(kScreenBox.Contains(whole)) << where << ": " << p->file << " passes the screen";
        int last_row = -1;
        for (int y = 0; y < img->height; ++y) {
          for (int x = 0; x < img->width; ++x) {
            const bool on = img->ink[static_cast<std::size_t>(y) * img->width + x];
            // Colour 0 is drawn too, but draws nothing a text could lie on.
            ink.Set(p->at.x + x, p->at.y + y, on);
            if (on) last_row = p->at.y + y;
          }
        }
        EXPECT_LT(last_row, kPromptY) << where << ": " << p->file << " draws on the prompt row";
      } else if (const auto* l = std::get_if<mark::LinePicture>(&m)) {
        if (auto drawn = LinePictureInk(l->number, where)) {
          Ink line;
          line.px = *drawn;
          EXPECT_FALSE(line.Any({0, kPromptY, 319, 199})) << where << ": tm" << l->number << " draws on the prompt row";
          for (std::size_t i = 0; i < ink.px.size(); ++i) ink.px[i] = ink.px[i] || line.px[i];
        }
      } else if (const auto* f = std::get_if<mark::Fill>(&m)) {
        if (f->colour == 1) panel_bottom = f->area.y2;
        ink.Clear(f->area);
        std::erase_if(texts, [&](const Box& t) { return f->area.Contains(t); });
      } else if (const auto* r = std::get_if<mark::Records>(&m)) {
        int filled = 0;
        int last_filled = r->first - 1;
        for (int n = r->first; n <= r->last; ++n) {
          const int len = RecordLength(n);
          EXPECT_GE(len, 0) << where << ": record " << n << " is past the end of korib.dat";
          filled += len > 0;
          if (len > 0) last_filled = n;
        }
        EXPECT_GT(filled, 0) << where << ": records " << r->first << ".." << r->last << " are all empty";
        // Empty records at the end of a run draw nothing: the lines end at the last written one.
        Box lines = r->box;
        lines.y2 = static_cast<std::int16_t>(lines.y2 - kStrokeCellHeight * (r->last - last_filled));
        EXPECT_LT(lines.y2, kPromptY) << where << ": records " << r->first << ".." << r->last
                                      << " reach the prompt row";
        // Lines end within the panel they stand on (the narrow one reaches a row lower): what is
        // written below it stays when the next panel clears.
        EXPECT_LE(lines.y2, panel_bottom)
            << where << ": records " << r->first << ".." << r->last << " reach row " << lines.y2 << ", below the panel";
        texts.push_back(lines);
      } else if (const auto* c = std::get_if<mark::Caption>(&m)) {
        texts.push_back(c->box);
      } else if (const auto* g = std::get_if<mark::Grab>(&m)) {
        Grabbed copy{g->area, {}};
        for (int y = g->area.y1; y <= g->area.y2; ++y) {
          for (int x = g->area.x1; x <= g->area.x2; ++x) copy.ink.push_back(ink.At(x, y));
        }
        grabbed_[g->slot] = std::move(copy);
        if (g->slot == 0) continue;  // an animation's scratch block
        EXPECT_TRUE(g->slot >= 1 && g->slot <= 6) << where << ": slot " << g->slot;
        held.insert(g->slot);
      } else if (const auto* p = std::get_if<mark::Put>(&m)) {
        if (p->slot != 0) {
          EXPECT_TRUE(held.count(p->slot)) << where << ": put of image " << p->slot << " that is not held";
        }
        if (auto it = grabbed_.find(p->slot); it != grabbed_.end()) {
          const Box& a = it->second.area;
          std::size_t i = 0;
          for (int y = 0; y <= a.y2 - a.y1; ++y) {
            for (int x = 0; x <= a.x2 - a.x1; ++x) ink.Set(p->at.x + x, p->at.y + y, it->second.ink[i++]);
          }
        }
      } else if (const auto* fr = std::get_if<mark::Free>(&m)) {
        if (fr->slot == 0) continue;
        EXPECT_TRUE(held.erase(fr->slot)) << where << ": free of image " << fr->slot << " that is not held";
      } else if (const auto* b = std::get_if<mark::Blink>(&m)) {
        EXPECT_TRUE(ink.Any(b->area)) << where << ": the blink at (" << b->area.x1 << ", " << b->area.y1
                                      << ") frames nothing drawn";
      }
    }
    for (const Box& t : texts) {
      // A text is on the prompt row (a prompt of its own) or above it.
      EXPECT_TRUE(t.y1 >= kPromptY || t.y2 < kPromptY)
          << where << ": text at (" << t.x1 << ", " << t.y1 << ") reaches into the prompt row";
      EXPECT_FALSE(ink.Any(t)) << where << ": text at (" << t.x1 << ", " << t.y1 << ")-(" << t.x2 << ", " << t.y2
                               << ") lies on a drawing";
    }
  }

  struct Grabbed {
    Box area;
    std::vector<bool> ink;
  };

  platform::Machine machine_;
  std::vector<std::uint8_t> records_;
  std::map<int, Grabbed> grabbed_;  // the last grab of each saved image, kept from screen to screen
  std::map<std::string, Image> images_;
};

// Whether a footprint holds a mark of kind M.
template <class M>
bool Has(const Footprint& f) {
  return std::any_of(f.begin(), f.end(), [](const Mark& m) { return std::holds_alternative<M>(m); });
}

TEST_F(ScriptWalk, EveryChapterScript) {
  int walked = 0;
  for (const auto& entry : app::chapters::All()) {
    const Chapter* c = entry.script ? entry.script() : nullptr;
    if (!c) continue;
    ++walked;
    EXPECT_EQ(c->key, entry.key);
    const std::string ch = std::string("chapter ") + entry.key;
    std::set<int> menu_held;
    WalkScreen(c->title, ch + " title", menu_held);
    WalkScreen(c->menu, ch + " menu", menu_held);
    for (const auto& lesson : c->lessons) {
      std::set<int> held = menu_held;
      for (std::size_t i = 0; i < lesson.screens.size(); ++i) {
        WalkScreen(lesson.screens[i], ch + " lesson " + lesson.key + " screen " + std::to_string(i + 1), held);
      }
      // A lesson gives back what it took; the menu's images stay for the menu.
      for (int k : held) EXPECT_TRUE(menu_held.count(k)) << ch << " lesson " << lesson.key << " keeps image " << k;
      // Every lesson names the next lesson or goes back, and a back comes
      // last: a wait after it would overwrite LastKey.
      bool chains = false;
      for (std::size_t i = 0; i < lesson.screens.size(); ++i) {
        const Footprint f = app::lessons::FootprintOf(lesson.screens[i]);
        for (std::size_t j = 0; j < f.size(); ++j) {
          const auto* chain = std::get_if<mark::Chain>(&f[j]);
          if (!chain) continue;
          chains = true;
          if (chain->next == 0) {
            const bool last = i + 1 == lesson.screens.size() && j + 1 == f.size();
            EXPECT_TRUE(last) << ch << " lesson " << lesson.key << ": back before the end";
          }
        }
      }
      EXPECT_TRUE(chains) << ch << " lesson " << lesson.key;
    }
    for (int k : menu_held) {
      EXPECT_NE(std::find(c->menu_images.begin(), c->menu_images.end(), k), c->menu_images.end())
          << ch << ": the menu never releases image " << k;
    }
  }
  EXPECT_GE(walked, 1);
}

TEST(Footprints, StepsReadAndDrawWhereTheyStand) {
  using namespace app::lessons::build;
  const Footprint f = app::lessons::FootprintOf(
      {LinesR(4, 6, 26, 1), PageA(1701, 1702, 13, 5), Size(2), Text("תלוגלוגה", 180, 40), Stroke("ןשה", 5, 12),
       Panel2(), Blink(28, 40, 72, 80), Grab(6, 1, 2, 30, 40), Put(6, 50, 60), Free(6)});
  auto get = [&f](std::size_t i) -> const Mark& { return f.at(i); };
  // Lesson numbers are records n + 999; the first line stands on row r + 1.
  const auto& r = std::get<mark::Records>(get(0));
  EXPECT_EQ((std::pair{r.first, r.last}), (std::pair{1003, 1005}));
  EXPECT_EQ(r.box, (Box{156, 16, 305, 39}));
  const auto& a = std::get<mark::Records>(get(1));
  EXPECT_EQ((std::pair{a.first, a.last}), (std::pair{1701, 1702}));
  EXPECT_EQ(a.box, (Box{78, 48, 227, 63}));
  EXPECT_TRUE(std::holds_alternative<mark::Wait>(get(2)));
  EXPECT_EQ(std::get<mark::Caption>(get(3)).box, (Box{180, 40, 180 + 16 * 8 - 1, 55}));
  EXPECT_EQ(std::get<mark::Caption>(get(4)).box, (Box{30, 96, 47, 103}));
  EXPECT_EQ(std::get<mark::Fill>(get(5)).area, (Box{201, 0, 319, 191}));
  EXPECT_EQ(std::get<mark::Blink>(get(6)).area, (Box{28, 40, 72, 80}));
  EXPECT_EQ(std::get<mark::Grab>(get(7)).slot, 6);
  EXPECT_EQ(std::get<mark::Put>(get(8)).at, (app::Point{50, 60}));
  EXPECT_TRUE(Has<mark::Free>(f));
}

}  // namespace
