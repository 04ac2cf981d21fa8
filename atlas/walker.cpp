/*
 * Plays a chapter or an activity with nobody at the keyboard and hands copies of the screen to a
 * sink. For a chapter one object is both the program's observer, told of waits, finished screens
 * and animations, and the machine's host, called when it idles, when time passes and at deadlines.
 * Waits and idle polls type the next key, and deadlines take an animation's moments. The lessons
 * already visited decide what the menu is answered, until Esc leaves it.
 */
#include "atlas/walker.h"

#include <algorithm>
#include <cstdio>
#include <set>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "app/lessons/engine.h"
#include "app/observer.h"
#include "formats/keys.h"
#include "platform/keyboard.h"
#include "platform/machine.h"

namespace atlas {
namespace {

using app::CurrentPlace;
using app::Stage;

constexpr platform::Keystroke kEnter{formats::kScanEnter, formats::kEnterChar};
constexpr platform::Keystroke kEscKey{formats::kScanEsc, formats::kEscChar};
// A chapter that waits this long without a notified wait has stopped answering.
constexpr std::uint64_t kStuckNs = 120'000'000'000;
// The moments of an animation the book's strip is drawn from, the last among them.
constexpr std::uint32_t kStripMoments = 6;

// The lesson is a character and the screen a number: lesson '3', screen 7 gives "03-07". StepsOf
// takes this form apart again, so the two must change together.
std::string PlaceName() {
  switch (CurrentPlace.stage) {
    case Stage::kTitle:
      return "title";
    case Stage::kMenu:
      return "menu";
    case Stage::kLesson: {
      char buf[16];
      std::snprintf(buf, sizeof buf, "%02d-%02d", CurrentPlace.lesson - '0', CurrentPlace.screen);
      return buf;
    }
    case Stage::kNone:
      break;
  }
  return "outside";
}

class Walker final : public app::Observer, public platform::Host {
 public:
  Walker(const app::lessons::Chapter& chapter, Route route, const ShotSink& sink)
      : chapter_(chapter), route_(route), sink_(sink), m_(platform::Machine::Current()) {
    for (const auto& l : chapter.lessons) keys_.push_back(l.key);
    std::sort(keys_.begin(), keys_.end());
    last_answer_ns_ = m_.clock.Nanos();
  }

  void BeforeWait(bool esc_leaves) override {
    if (CurrentPlace.stage == Stage::kMenu && m_.keys.Empty()) {
      // The chooser draws its marker first: the menu is taken at its first poll.
      menu_pending_ = true;
      return;
    }
    Take(PlaceName(), true);
    waited_in_screen_ = true;
    last_answer_ns_ = m_.clock.Nanos();
    // A key already queued will answer this wait; a second one would be left over and answer the
    // next.
    if (m_.keys.Empty()) m_.TypeKey(Answer(esc_leaves));
  }

  void ScreenDone() override {
    // A screen that never waited has not been taken yet, so it is taken as it stands at its end.
    if (!waited_in_screen_) Take(PlaceName(), false);
    waited_in_screen_ = false;
  }

  void AnimationStarted(const char*, std::uint32_t a_ms, std::uint32_t b_ms) override {
    anim_name_ = PlaceName();
    const std::uint64_t now = m_.clock.Nanos();
    const auto at = [now](std::uint32_t ms) { return now + std::uint64_t{ms} * 1'000'000; };
    moments_ = {{at(a_ms), "-a"}, {at(b_ms), "-b"}};
    if (route_ == Route::kBook) {
      // The book shows the motion as a strip: moments evenly spaced up to the last.
      for (std::uint32_t k = 1; k < kStripMoments; ++k) {
        const std::uint32_t ms = b_ms * k / kStripMoments;
        // With b_ms = 3000 the strip adds 500, 1000, 1500, 2000 and 2500, named "-1" to "-5". A
        // moment equal to a_ms is left out, as "-a" already shows it.
        if (ms != a_ms) moments_.push_back({at(ms), "-" + std::to_string(k)});
      }
      std::stable_sort(moments_.begin(), moments_.end(),
                       [](const auto& x, const auto& y) { return x.first < y.first; });
    }
    next_moment_ = 0;
    m_.SetDeadline(moments_.front().first);
  }

  void OnIdle(platform::Machine& m, bool) override {
    if (menu_pending_) {
      menu_pending_ = false;
      Take(PlaceName(), true);
      last_answer_ns_ = m.clock.Nanos();
      m.TypeKey(MenuAnswer());
      return;
    }
    // Measured on the machine's clock from the last answer, not in real time.
    if (m.clock.Nanos() - last_answer_ns_ > kStuckNs)
      throw std::runtime_error("chapter " + std::string(1, chapter_.key) + " stopped answering at " + PlaceName());
  }

  // An animation's moments are taken at their program time, inside a delay or
  // an interrupt handler too.
  void OnDeadline(platform::Machine& m) override {
    // The clock may have passed several moments at once; each still gets its shot, and the
    // deadline is then set for the first one left.
    while (next_moment_ < moments_.size() && m.clock.Nanos() >= moments_[next_moment_].first) {
      Take(anim_name_ + moments_[next_moment_].second, false);
      if (++next_moment_ == moments_.size()) strip_taken_ = true;
    }
    if (next_moment_ < moments_.size()) m.SetDeadline(moments_[next_moment_].first);
  }

  void OnTime(platform::Machine& m) override {
    // Nothing plays the sound here, so the queue is emptied whenever it reaches 4096 samples.
    if (m.audio.Queued() >= 4096) {
      std::array<std::int16_t, 4096> drop;
      while (m.audio.Take(drop.data(), drop.size())) {
      }
    }
    if (strip_taken_) {
      strip_taken_ = false;
      // Animations that run until a key: the pupil goes on.
      if (m.keys.Empty()) {
        // Typed here and not in OnDeadline, which can run in the middle of a delay. Passing false
        // means that a lesson gets Enter, so the Esc of a second visit is kept for a real wait.
        m.TypeKey(Answer(false));
        last_answer_ns_ = m.clock.Nanos();
      }
    }
  }

 private:
  platform::Keystroke Answer(bool esc_leaves) {
    switch (CurrentPlace.stage) {
      case Stage::kMenu:
        return MenuAnswer();
      case Stage::kLesson:
        // A lesson counts as visited once a key is chosen inside it, not when the menu picks it.
        visited_.insert(CurrentPlace.lesson);
        if (probing_ && !probe_answered_ && esc_leaves) {
          probe_answered_ = true;
          return kEscKey;
        }
        return kEnter;
      default:
        return kEnter;
    }
  }

  platform::Keystroke MenuAnswer() {
    for (char k : keys_) {
      if (!visited_.count(k)) return Key(k);
    }
    // With lessons '1' and '2' the golden route types 1, 2, then 1, 2 again and at last Esc; the
    // book's route types 1, 2, Esc. Clearing probe_answered_ arms one Esc for the lesson about to
    // start, spent at the first wait that Esc can leave.
    if (route_ == Route::kGolden) {
      probing_ = true;
      if (probe_next_ < keys_.size()) {
        probe_answered_ = false;
        return Key(keys_[probe_next_++]);
      }
    }
    return kEscKey;
  }

  static platform::Keystroke Key(char c) { return {0, static_cast<std::uint8_t>(c)}; }

  void Take(const std::string& name, bool at_wait) {
    Shot s;
    s.name = name;
    s.at_wait = at_wait;
    std::copy_n(m_.vga.memory.begin(), s.vram.size(), s.vram.begin());
    s.dac = m_.vga.dac;
    // The shot lives only for this call, so a sink that keeps it must copy it.
    sink_(s);
  }

  const app::lessons::Chapter& chapter_;
  Route route_;
  const ShotSink& sink_;
  platform::Machine& m_;
  std::vector<char> keys_;
  std::set<char> visited_;
  bool probing_ = false;
  bool probe_answered_ = true;
  std::size_t probe_next_ = 0;
  bool waited_in_screen_ = false;
  bool menu_pending_ = false;
  std::string anim_name_;
  std::vector<std::pair<std::uint64_t, std::string>> moments_;  // when, and the name's ending
  std::size_t next_moment_ = 0;
  bool strip_taken_ = false;  // the last moment is taken; the key follows at the delay's end
  std::uint64_t last_answer_ns_ = 0;
};

// Takes the screen of an activity at its first wait and answers it with Enter.
class ActivityWalker final : public app::Observer {
 public:
  ActivityWalker(std::string name, const ShotSink& sink) : name_(std::move(name)), sink_(sink) {}
  void BeforeWait(bool) override {
    platform::Machine& m = platform::Machine::Current();
    if (!taken_) {
      Shot s;
      s.name = name_;
      s.at_wait = true;
      std::copy_n(m.vga.memory.begin(), s.vram.size(), s.vram.begin());
      s.dac = m.vga.dac;
      sink_(s);
      taken_ = true;
    }
    if (m.keys.Empty()) m.TypeKey(kEnter);
  }

 private:
  std::string name_;
  const ShotSink& sink_;
  bool taken_ = false;
};

}  // namespace

void WalkChapter(const app::lessons::Chapter& chapter, Route route, const ShotSink& sink) {
  platform::Machine& m = platform::Machine::Current();
  Walker walker(chapter, route, sink);
  platform::Host* previous = m.GetHost();
  m.SetHost(&walker);
  app::SetObserver(&walker);
  // Declared after the walker and so destroyed before it: neither the program nor the machine is
  // left pointing at a dead walker, even when OnIdle throws out of the script.
  struct Restore {
    platform::Machine& m;
    platform::Host* host;
    ~Restore() {
      app::SetObserver(nullptr);
      m.SetHost(host);
    }
  } restore{m, previous};
  app::lessons::RunChapterScript(chapter);
}

void WalkActivity(void (*activity)(), const std::string& name, const ShotSink& sink) {
  ActivityWalker walker(name, sink);
  app::SetObserver(&walker);
  struct Restore {
    ~Restore() { app::SetObserver(nullptr); }
  } restore;
  activity();
}

const app::lessons::Steps* StepsOf(const app::lessons::Chapter& c, const std::string& shot_name) {
  if (shot_name == "title") return &c.title;
  if (shot_name == "menu") return &c.menu;
  // An animation's name such as "03-07-a" is seven long and stops here. "03-07" goes on as lesson
  // '3' and n = 7, which is screens[6].
  if (shot_name.size() != 5 || shot_name[2] != '-') return nullptr;
  const char lesson = static_cast<char>('0' + std::stoi(shot_name.substr(0, 2)));
  const int n = std::stoi(shot_name.substr(3));
  for (const auto& l : c.lessons) {
    if (l.key == lesson && n >= 1 && n <= static_cast<int>(l.screens.size())) {
      return &l.screens[static_cast<std::size_t>(n - 1)];
    }
  }
  return nullptr;
}

std::uint64_t Digest(const Shot& s) {
  // The name and at_wait stay out, so shots with the same pixels and palette give the same digest
  // wherever they were taken.
  std::uint64_t h = 1469598103934665603ull;
  auto mix = [&h](std::uint8_t b) {
    h ^= b;
    h *= 1099511628211ull;
  };
  for (std::uint8_t b : s.vram) mix(b);
  for (std::uint8_t b : s.dac) mix(b);
  return h;
}

}  // namespace atlas
