// Walks every lesson script without running it: what it reads, where it draws,
// which saved images it holds.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <optional>
#include <set>

#include "app/chapters.h"
#include "app/lesson_steps.h"
#include "app/visual_text.h"
#include "pictures/picture.h"
#include "platform/machine.h"
#include "tests/run_program.h"

namespace {

using app::lessons::Chapter;
using app::lessons::Op;
using app::lessons::Step;
using app::lessons::Steps;

struct Rect {
  int x1, y1, x2, y2;
  bool Overlaps(const Rect &o) const { return x1 <= o.x2 && o.x1 <= x2 && y1 <= o.y2 && o.y1 <= y2; }
};

class ScriptWalk : public ::testing::Test {
 protected:
  ScriptWalk()
      : machine_({}, std::make_unique<platform::DirectoryFileSystem>(ANATOMY_DATA)),
        records_(testing_support::ReadBytes(std::filesystem::path(ANATOMY_DATA) / "korib.dat")) {}

  std::optional<Rect> PictureRect(const std::string &name, int x, int y) {
    if (name.ends_with(".pal")) return std::nullopt;
    auto it = sizes_.find(name);
    if (it == sizes_.end()) {
      pictures::PPicture p = pictures::LoadPicture(name);
      std::pair<int, int> wh{-1, -1};
      if (p && p->Bytes().size() >= 4) {
        const auto b = p->Bytes();
        wh = {b[0] | b[1] << 8, b[2] | b[3] << 8};
      }
      it = sizes_.emplace(name, wh).first;
    }
    if (it->second.first < 0) {
      ADD_FAILURE() << "missing or bad picture " << name;
      return std::nullopt;
    }
    return Rect{x, y, x + it->second.first - 1, y + it->second.second - 1};
  }

  int RecordLength(int n) const {
    const std::size_t at = static_cast<std::size_t>(n) * 26;
    return at < records_.size() ? records_[at] : -1;
  }

  // Checks one screen; `where` names it in failures; `held` are the saved
  // images.
  void WalkScreen(const Steps &steps, const std::string &where, std::set<int> &held) {
    std::vector<Rect> pictures;
    std::vector<Rect> texts;
    int size = 1;
    for (const Step &s : steps) {
      switch (s.op) {
        case Op::kClear:
          pictures.clear();
          texts.clear();
          break;
        case Op::kPic:
          if (auto r = PictureRect(s.text, s.a, s.b)) {
            EXPECT_TRUE(r->x2 <= 319 && r->y2 <= 199) << where << ": " << s.text << " passes the screen";
            pictures.push_back(*r);
          }
          break;
        case Op::kSize:
          size = s.a;
          break;
        case Op::kText: {
          const int len = static_cast<int>(app::Cp862(s.text).size());
          texts.push_back({s.a, s.b, s.a + 8 * size * len - 1, s.b + 8 * size - 1});
          break;
        }
        case Op::kBlack:
        case Op::kPanel:
        case Op::kPanel2: {
          const Rect bar = s.op == Op::kBlack   ? Rect{s.a, s.b, s.c, s.d}
                           : s.op == Op::kPanel ? Rect{152, 0, 319, 190}
                                                : Rect{201, 0, 319, 191};
          std::erase_if(pictures, [&](const Rect &p) {
            return p.x1 >= bar.x1 && p.x2 <= bar.x2 && p.y1 >= bar.y1 && p.y2 <= bar.y2;
          });
          break;
        }
        case Op::kLinesR:
        case Op::kLinesA:
        case Op::kPageR:
        case Op::kPageA: {
          const bool lesson = s.op == Op::kLinesR || s.op == Op::kPageR;
          int filled = 0;
          for (int n = s.a; n <= s.b; ++n) {
            const int rec = lesson ? n + 999 : n;
            const int len = RecordLength(rec);
            EXPECT_GE(len, 0) << where << ": record " << rec << " is past the end of korib.dat";
            filled += len > 0;
          }
          EXPECT_GT(filled, 0) << where << ": records " << s.a << ".." << s.b << " are all empty";
          const int last_row = s.d + (s.b - s.a + 1);
          EXPECT_LE(8 * last_row + 7, 191) << where << ": text reaches the prompt row";
          const Rect page{6 * s.c, 8 * (s.d + 1), 6 * s.c + 6 * 25 - 1, 8 * last_row + 7};
          texts.push_back(page);
          break;
        }
        case Op::kStroke:
          texts.push_back({6 * s.a, 8 * s.b, 6 * s.a + 6 * 25 - 1, 8 * s.b + 7});
          break;
        case Op::kGrab:
          EXPECT_TRUE(s.e >= 1 && s.e <= 6) << where;
          held.insert(s.e);
          break;
        case Op::kPut:
          EXPECT_TRUE(held.count(s.e)) << where << ": put of image " << s.e << " that is not held";
          break;
        case Op::kFree:
          EXPECT_TRUE(held.erase(s.e)) << where << ": free of image " << s.e << " that is not held";
          break;
        case Op::kRun: {
          const auto file = std::filesystem::path(ANATOMY_DATA) / ("tm" + std::string(s.text) + ".dat");
          EXPECT_TRUE(std::filesystem::exists(file)) << where << ": " << file;
          if (std::filesystem::exists(file)) {
            EXPECT_LE(std::filesystem::file_size(file), 10000u) << where;
          }
          break;
        }
        default:
          break;
      }
    }
    for (const Rect &t : texts) {
      for (const Rect &p : pictures) {
        EXPECT_FALSE(t.Overlaps(p)) << where << ": text at (" << t.x1 << ", " << t.y1 << ")-(" << t.x2 << ", " << t.y2
                                    << ") lies on a picture at (" << p.x1 << ", " << p.y1 << ")-(" << p.x2 << ", "
                                    << p.y2 << ")";
      }
    }
  }

  platform::Machine machine_;
  std::vector<std::uint8_t> records_;
  std::map<std::string, std::pair<int, int>> sizes_;
};

TEST_F(ScriptWalk, EveryChapterScript) {
  int walked = 0;
  for (char key = '1'; key <= '9'; ++key) {
    const Chapter *c = app::lessons::ChapterScript(key);
    if (!c) continue;
    ++walked;
    const std::string ch = std::string("chapter ") + key;
    std::set<int> menu_held;
    WalkScreen(c->title, ch + " title", menu_held);
    WalkScreen(c->menu, ch + " menu", menu_held);
    for (const auto &lesson : c->lessons) {
      std::set<int> held = menu_held;
      for (std::size_t i = 0; i < lesson.screens.size(); ++i) {
        WalkScreen(lesson.screens[i], ch + " lesson " + lesson.key + " screen " + std::to_string(i + 1), held);
      }
      // A lesson gives back what it took; the menu's images stay for the menu.
      for (int k : held) EXPECT_TRUE(menu_held.count(k)) << ch << " lesson " << lesson.key << " keeps image " << k;
      // Every lesson names the next lesson or goes back.
      bool chains = false;
      for (const auto &screen : lesson.screens)
        for (const Step &s : screen) chains |= s.op == Op::kNext || s.op == Op::kBack;
      EXPECT_TRUE(chains) << ch << " lesson " << lesson.key;
      // A back step must come last: a wait after it would overwrite LastKey.
      for (std::size_t i = 0; i < lesson.screens.size(); ++i) {
        for (std::size_t j = 0; j < lesson.screens[i].size(); ++j) {
          const bool last = i + 1 == lesson.screens.size() && j + 1 == lesson.screens[i].size();
          if (lesson.screens[i][j].op == Op::kBack) {
            EXPECT_TRUE(last) << ch << " lesson " << lesson.key;
          }
        }
      }
    }
    for (int k : menu_held) {
      EXPECT_NE(std::find(c->menu_images.begin(), c->menu_images.end(), k), c->menu_images.end())
          << ch << ": the menu never releases image " << k;
    }
  }
  EXPECT_GE(walked, 1);
}

}  // namespace
