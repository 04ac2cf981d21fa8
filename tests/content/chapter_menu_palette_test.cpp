// A chapter menu comes back in the colours it first showed, whether the
// lesson before it ran to its end or was left with Esc on a picture that
// brought a palette of its own.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "app/chapters/registry.h"
#include "app/lessons/engine.h"
#include "app/lessons/footprint.h"
#include "app/observer.h"
#include "app/state.h"
#include "pictures/std_palette.h"
#include "platform/dos.h"
#include "screen/palette.h"
#include "tests/lesson_fixture.h"

namespace {

namespace lessons = app::lessons;
namespace mark = lessons::mark;
using testing_support::Keys;
using testing_support::LessonRun;

// Keys that take a pupil through steps with Enter: one a wait, one more for
// each key an animation reads and drops (codes read in a row are one key).
int KeysFor(const lessons::Steps& steps) {
  int n = 0;
  bool dropping = false;
  for (const auto& m : lessons::FootprintOf(steps)) {
    const bool drop = std::holds_alternative<mark::KeyDropped>(m);
    n += std::holds_alternative<mark::Wait>(m) || (drop && !dropping);
    dropping = drop;
  }
  return n;
}

bool ShowsAPalette(const lessons::Footprint& f) {
  return std::any_of(f.begin(), f.end(), [](const lessons::Mark& m) {
    const auto* p = std::get_if<mark::Picture>(&m);
    const std::size_t n = p ? std::strlen(p->file) : 0;
    return n > 4 && std::strcmp(p->file + n - 4, ".pal") == 0;
  });
}

// The first wait of a screen is a WE, with no key read before it.
bool FirstWaitIsWE(const lessons::Footprint& f) {
  for (const auto& m : f) {
    if (std::holds_alternative<mark::KeyDropped>(m)) return false;
    if (const auto* w = std::get_if<mark::Wait>(&m)) return w->kind == lessons::step::WaitKind::kWE;
  }
  return false;
}

// The DAC each time the chapter menu waits for its choice, and the place of
// the last lesson wait.
class MenuColours : public app::Observer {
 public:
  explicit MenuColours(const platform::Machine& m) : m_(m) { app::SetObserver(this); }
  ~MenuColours() override { app::SetObserver(nullptr); }
  void BeforeWait(bool) override {
    const app::Place& p = app::CurrentPlace;
    if (p.stage == app::Stage::kLesson) last_wait = std::string(1, p.lesson) + "-" + std::to_string(p.screen);
    if (p.stage != app::Stage::kMenu) return;
    screen::Palette dac;
    std::copy(m_.vga.dac.begin(), m_.vga.dac.end(), dac.begin());
    seen.push_back(dac);
  }
  std::vector<screen::Palette> seen;
  std::string last_wait;

 private:
  const platform::Machine& m_;
};

struct Visit {
  const lessons::Chapter* chapter;
  char lesson;
  std::size_t screen;  // 1 on
  std::string script;
};

// Every screen of a chapter with a menu that shows a palette file and waits
// with WE: Enter up to that screen, Esc at its wait, Esc in the menu.
std::vector<Visit> PictureScreensLeftWithEsc() {
  std::vector<Visit> out;
  for (const auto& entry : app::chapters::All()) {
    const lessons::Chapter* c = entry.script ? entry.script() : nullptr;
    if (!c || c->menu.empty()) continue;
    const int title_keys = c->title.empty() ? 0 : KeysFor(c->title);
    for (const auto& lesson : c->lessons) {
      int before = 0;
      for (std::size_t s = 0; s < lesson.screens.size(); ++s) {
        const auto f = lessons::FootprintOf(lesson.screens[s]);
        if (ShowsAPalette(f) && FirstWaitIsWE(f)) {
          out.push_back({c, lesson.key, s + 1,
                         Keys("Enter", title_keys) + "key " + std::string(1, lesson.key) + "\n" +
                             Keys("Enter", before) + "key Esc\nkey Esc\n"});
        }
        before += KeysFor(lesson.screens[s]);
      }
    }
  }
  return out;
}

TEST(ChapterMenuPalette, EscOnAPictureWithItsOwnPaletteBringsTheMenuBackInItsOwnColours) {
  const auto visits = PictureScreensLeftWithEsc();
  // The chapters of the nerves and of the blood have such screens, and menus
  // that load no palette of their own.
  const auto in = [&](char chapter) {
    return std::count_if(visits.begin(), visits.end(), [&](const Visit& v) { return v.chapter->key == chapter; });
  };
  ASSERT_GE(in('3'), 3);
  ASSERT_GE(in('5'), 1);
  for (const Visit& v : visits) {
    SCOPED_TRACE(std::string("chapter ") + v.chapter->key + ", lesson " + v.lesson + ", screen " +
                 std::to_string(v.screen));
    LessonRun run(v.script);
    app::MenuPalette = pictures::StandardPalette();
    screen::SetAllPalette(app::MenuPalette);
    MenuColours colours(run.machine());
    try {
      lessons::RunChapterScript(*v.chapter);
    } catch (const platform::ProgramHalt&) {
      ADD_FAILURE() << "the chapter waited for more keys";
      continue;
    }
    EXPECT_EQ(colours.last_wait, std::string(1, v.lesson) + "-" + std::to_string(v.screen)) << "the Esc's wait";
    ASSERT_EQ(colours.seen.size(), 2u) << "the menu, then the menu again after the Esc";
    int differ = 0;
    for (std::size_t i = 0; i < colours.seen[0].size(); ++i) differ += colours.seen[0][i] != colours.seen[1][i];
    EXPECT_EQ(differ, 0) << "DAC bytes that differ from the menu's first showing";
  }
}

}  // namespace
