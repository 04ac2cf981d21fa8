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
#include "pictures/picture.h"
#include "platform/machine.h"
#include "tests/run_program.h"

namespace {

using app::lessons::Box;
using app::lessons::Chapter;
using app::lessons::Footprint;
using app::lessons::kPromptY;
using app::lessons::kScreenBox;
using app::lessons::kStrokeCellHeight;
using app::lessons::Mark;
using app::lessons::Steps;
namespace mark = app::lessons::mark;

class ScriptWalk : public ::testing::Test {
 protected:
  ScriptWalk()
      : machine_({}, std::make_unique<platform::DirectoryFileSystem>(ANATOMY_DATA)),
        records_(testing_support::ReadBytes(std::filesystem::path(ANATOMY_DATA) / "korib.dat")) {}

  struct Size {
    int width = -1, height = -1;
    int ink_rows = 0;  // rows down to the last one that holds a colour other than 0
  };

  // The box a picture file covers at `at`, and the part of it that holds
  // colour; none for a palette or a missing file.
  std::optional<std::pair<Box, Box>> PictureBox(const std::string& name, app::lessons::Point at,
                                                const std::string& where) {
    if (name.ends_with(".pal")) return std::nullopt;
    auto it = sizes_.find(name);
    if (it == sizes_.end()) {
      pictures::PPicture p = pictures::LoadPicture(name);
      Size z;
      if (p && p->Bytes().size() >= 4) {
        const auto b = p->Bytes();
        z.width = b[0] | b[1] << 8;
        z.height = b[2] | b[3] << 8;
        for (int y = 0; y < z.height; ++y) {
          for (int x = 0; x < z.width; ++x) {
            const std::size_t i = 4 + static_cast<std::size_t>(y) * z.width + x;
            if (i < b.size() && b[i] != 0) z.ink_rows = y + 1;
          }
        }
      }
      it = sizes_.emplace(name, z).first;
    }
    const Size& z = it->second;
    if (z.width < 0) {
      ADD_FAILURE() << where << ": missing or bad picture " << name;
      return std::nullopt;
    }
    const Box whole{at.x, at.y, static_cast<std::int16_t>(at.x + z.width - 1),
                    static_cast<std::int16_t>(at.y + z.height - 1)};
    Box ink = whole;
    ink.y2 = static_cast<std::int16_t>(at.y + z.ink_rows - 1);
    return std::pair{whole, ink};
  }

  // The pixels a line picture draws, from (1, 1) in rows of 160 (or of its first byte).
  std::optional<std::vector<bool>> LinePictureInk(const std::string& number, const std::string& where) {
    const auto file = std::filesystem::path(ANATOMY_DATA) / ("tm" + number + ".dat");
    if (!std::filesystem::exists(file)) {
      ADD_FAILURE() << where << ": " << file << " is missing";
      return std::nullopt;
    }
    const auto bytes = testing_support::ReadBytes(file);
    EXPECT_LE(bytes.size(), 10000u) << where << ": " << file;
    std::vector<bool> ink(320 * 200, false);
    auto line = [&ink](int x1, int x2, int y) {
      for (int x = x1; x <= x2; ++x) {
        if (x >= 0 && x < 320 && y >= 0 && y < 200) ink[static_cast<std::size_t>(y) * 320 + x] = true;
      }
    };
    const bool own_width = number >= "31" && number <= "36";
    const int width = own_width && !bytes.empty() ? bytes[0] : 160;
    int x = 1, y = 1;
    for (std::size_t i = own_width ? 1 : 0; i < bytes.size(); ++i) {
      const bool draws = bytes[i] >> 6;
      int len = (bytes[i] & 63) + 1;
      if (x + len > width) {
        if (draws) line(x, width, y);
        ++y;
        len = x + len - width - 1;
        x = 1;
        if (draws && len >= 1) line(1, len, y);
      } else if (draws) {
        line(x, x + len - 1, y);
      }
      x += len;
    }
    return ink;
  }

  // The length is the first byte of a 26-byte record: record 1003 starts at byte 26078. A record
  // past the end of the file gives -1, which sets it apart from an empty one with length 0.
  int RecordLength(int n) const {
    const std::size_t at = static_cast<std::size_t>(n) * 26;
    return at < records_.size() ? records_[at] : -1;
  }

  // Checks one screen's footprint; `held` are the saved images.
  void WalkScreen(const Steps& steps, const std::string& where, std::set<int>& held) {
    std::vector<Box> drawn;            // pictures and put images on the screen
    std::vector<bool> ink(320 * 200);  // what line pictures drew there
    auto inked = [&ink](const Box& b) {
      for (int y = std::max<int>(b.y1, 0); y <= std::min<int>(b.y2, 199); ++y) {
        for (int x = std::max<int>(b.x1, 0); x <= std::min<int>(b.x2, 319); ++x) {
          if (ink[static_cast<std::size_t>(y) * 320 + x]) return true;
        }
      }
      return false;
    };
    std::vector<Box> texts;
    std::vector<std::pair<Box, Box>> blinks;  // the blink and the drawing it lies on
    auto over = [&](const Box& b) {
      for (const Box& d : drawn) {
        if (d.Overlaps(b)) return d;
      }
      return Box{-1, -1, -1, -1};
    };
    for (const Mark& m : app::lessons::FootprintOf(steps)) {
      if (const auto* p = std::get_if<mark::Picture>(&m)) {
        if (auto b = PictureBox(p->file, p->at, where)) {
          const auto& [whole, ink] = *b;
          EXPECT_TRUE(kScreenBox.Contains(whole)) << where << ": " << p->file << " passes the screen";
          // Pictures still to be redrawn with their chapter's revision; each is
          // taken off the list once it stays above the prompt row.
          static const std::set<std::string> kKnownLow = {"xhulya.pvi", "pic14.pvi", "shinaim.pvi", "perek.pvi"};
          if (kKnownLow.count(p->file)) {
            EXPECT_GE(ink.y2, kPromptY) << where << ": " << p->file << " stays above the prompt row now";
          } else {
            EXPECT_LT(ink.y2, kPromptY) << where << ": " << p->file << " draws on the prompt row";
          }
          drawn.push_back(whole);
        }
      } else if (const auto* l = std::get_if<mark::LinePicture>(&m)) {
        if (auto drawn_ink = LinePictureInk(l->number, where)) {
          for (std::size_t i = 0; i < ink.size(); ++i) ink[i] = ink[i] || (*drawn_ink)[i];
          EXPECT_FALSE(inked({0, kPromptY, 319, 199})) << where << ": tm" << l->number << " draws on the prompt row";
        }
      } else if (const auto* f = std::get_if<mark::Fill>(&m)) {
        // A fill over the whole of a drawing takes it away.
        std::erase_if(drawn, [&](const Box& d) { return f->area.Contains(d); });
        for (int y = std::max<int>(f->area.y1, 0); y <= std::min<int>(f->area.y2, 199); ++y) {
          for (int x = std::max<int>(f->area.x1, 0); x <= std::min<int>(f->area.x2, 319); ++x) {
            ink[static_cast<std::size_t>(y) * 320 + x] = false;
          }
        }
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
        texts.push_back(lines);
      } else if (const auto* c = std::get_if<mark::Caption>(&m)) {
        texts.push_back(c->box);
      } else if (const auto* g = std::get_if<mark::Grab>(&m)) {
        if (g->slot == 0) continue;  // an animation's scratch block
        EXPECT_TRUE(g->slot >= 1 && g->slot <= 6) << where << ": slot " << g->slot;
        held.insert(g->slot);
        grabbed[g->slot] = g->area;
      } else if (const auto* p = std::get_if<mark::Put>(&m)) {
        if (p->slot == 0) continue;
        EXPECT_TRUE(held.count(p->slot)) << where << ": put of image " << p->slot << " that is not held";
        if (auto it = grabbed.find(p->slot); it != grabbed.end()) {
          const Box& a = it->second;
          drawn.push_back({p->at.x, p->at.y, static_cast<std::int16_t>(p->at.x + a.x2 - a.x1),
                           static_cast<std::int16_t>(p->at.y + a.y2 - a.y1)});
        }
      } else if (const auto* fr = std::get_if<mark::Free>(&m)) {
        if (fr->slot == 0) continue;
        EXPECT_TRUE(held.erase(fr->slot)) << where << ": free of image " << fr->slot << " that is not held";
      } else if (const auto* b = std::get_if<mark::Blink>(&m)) {
        blinks.emplace_back(b->area, over(b->area));
      }
    }
    for (const auto& [blink, on] : blinks) {
      if (inked(blink)) continue;
      EXPECT_GE(on.x1, 0) << where << ": the blink at (" << blink.x1 << ", " << blink.y1
                          << ") frames no picture of its screen";
    }
    for (const Box& t : texts) {
      // A text is on the prompt row (a prompt of its own) or above it.
      EXPECT_TRUE(t.y1 >= kPromptY || t.y2 < kPromptY)
          << where << ": text at (" << t.x1 << ", " << t.y1 << ") reaches into the prompt row";
      EXPECT_FALSE(inked(t)) << where << ": text at (" << t.x1 << ", " << t.y1 << ") lies on a line picture";
      for (const Box& p : drawn) {
        EXPECT_FALSE(t.Overlaps(p)) << where << ": text at (" << t.x1 << ", " << t.y1 << ")-(" << t.x2 << ", " << t.y2
                                    << ") lies on a picture at (" << p.x1 << ", " << p.y1 << ")-(" << p.x2 << ", "
                                    << p.y2 << ")";
      }
    }
  }

  platform::Machine machine_;
  std::vector<std::uint8_t> records_;
  std::map<int, Box> grabbed;  // the last grab of each saved image
  std::map<std::string, Size> sizes_;
};

// Whether a footprint holds a mark of kind M.
template <class M>
bool Has(const Footprint& f) {
  return std::any_of(f.begin(), f.end(), [](const Mark& m) { return std::holds_alternative<M>(m); });
}

// Walks the title and menu of each chapter first, as the images they save are available to its
// lessons. Each lesson is then walked on its own, with its screens in order.
TEST_F(ScriptWalk, EveryChapterScript) {
  int walked = 0;
  for (const auto& entry : app::chapters::All()) {
    // Chapters without a script are passed over. The count at the end keeps the test from
    // succeeding when there was none to walk.
    const Chapter* c = entry.script ? entry.script() : nullptr;
    if (!c) continue;
    ++walked;
    EXPECT_EQ(c->key, entry.key);
    const std::string ch = std::string("chapter ") + entry.key;
    std::set<int> menu_held;
    WalkScreen(c->title, ch + " title", menu_held);
    WalkScreen(c->menu, ch + " menu", menu_held);
    for (const auto& lesson : c->lessons) {
      // A copy for each lesson, so that what one lesson grabs or frees does not reach the next.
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
            // A next of 0 means going back. It has to be the last mark of the last screen, so both
            // indexes are compared with their ends.
            const bool last = i + 1 == lesson.screens.size() && j + 1 == f.size();
            EXPECT_TRUE(last) << ch << " lesson " << lesson.key << ": back before the end";
          }
        }
      }
      EXPECT_TRUE(chains) << ch << " lesson " << lesson.key;
    }
    // Whatever the title and menu still hold must be listed in menu_images.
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
  auto get = [&](std::size_t i) { return f.at(i); };
  // Lesson numbers are records n + 999; the first line stands on row r + 1.
  const auto& r = std::get<mark::Records>(get(0));
  EXPECT_EQ(r.first, 1003);
  EXPECT_EQ(r.last, 1005);
  EXPECT_EQ(r.box, (Box{156, 16, 305, 39}));
  const auto& a = std::get<mark::Records>(get(1));
  EXPECT_EQ(a.first, 1701);
  EXPECT_EQ(a.last, 1702);
  EXPECT_EQ(a.box, (Box{78, 48, 227, 63}));
  EXPECT_TRUE(std::holds_alternative<mark::Wait>(get(2)));
  EXPECT_EQ(std::get<mark::Caption>(get(3)).box, (Box{180, 40, 180 + 16 * 8 - 1, 55}));
  EXPECT_EQ(std::get<mark::Caption>(get(4)).box, (Box{30, 96, 47, 103}));
  EXPECT_EQ(std::get<mark::Fill>(get(5)).area, (Box{201, 0, 319, 191}));
  EXPECT_EQ(std::get<mark::Blink>(get(6)).area, (Box{28, 40, 72, 80}));
  EXPECT_EQ(std::get<mark::Grab>(get(7)).slot, 6);
  EXPECT_EQ(std::get<mark::Put>(get(8)).at, (app::lessons::Point{50, 60}));
  EXPECT_TRUE(Has<mark::Free>(f));
}

}  // namespace
