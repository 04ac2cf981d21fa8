// The frame times of the title's eye and the main menu's heart, taken from
// the screen as the clock moves, while the headless script drives the run.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "app/program.h"
#include "host/script.h"
#include "platform/dos.h"
#include "sound/sound_state.h"
#include "tests/run_program.h"
#include "tests/test_machine.h"

namespace {

struct Area {
  int x, y, w, h;
};

// The script's host, looking at screen areas each time the clock moves and
// noting when each changes.
class FrameWatch final : public platform::Host {
 public:
  FrameWatch(const std::string& script, std::vector<Area> areas) : areas_(std::move(areas)), runner_(Parse(script)) {
    last_.resize(areas_.size());
    changes.resize(areas_.size());
  }
  void OnIdle(platform::Machine& m, bool pure) override {
    if (!runner_.OnIdle(m, pure)) platform::Halt(0);
  }
  void OnAttach(platform::Machine& m) override { runner_.Start(m); }
  void OnDeadline(platform::Machine& m) override { runner_.OnTime(m); }
  void OnTime(platform::Machine& m) override {
    runner_.OnTime(m);
    for (std::size_t i = 0; i < areas_.size(); ++i) {
      const Area& a = areas_[i];
      std::vector<std::uint8_t> now;
      now.reserve(static_cast<std::size_t>(a.w * a.h));
      for (int y = a.y; y < a.y + a.h; ++y) {
        const auto row = m.vga.memory.begin() + y * 320 + a.x;
        now.insert(now.end(), row, row + a.w);
      }
      if (now != last_[i]) {
        changes[i].push_back({m.clock.Nanos(), now});
        last_[i] = std::move(now);
      }
    }
  }
  struct Change {
    std::uint64_t ns;
    std::vector<std::uint8_t> content;
  };
  std::vector<std::vector<Change>> changes;

 private:
  static host::ScriptRunner Parse(const std::string& script) {
    std::istringstream in(script);
    return host::ScriptRunner(host::ParseScript(in));
  }
  std::vector<Area> areas_;
  host::ScriptRunner runner_;
  std::vector<std::vector<std::uint8_t>> last_;
};

// The times of the longest run of changes that go back and forth between two
// pictures: the frames of a two-picture animation.
std::vector<std::uint64_t> AnimationFrames(const std::vector<FrameWatch::Change>& changes) {
  std::vector<std::uint64_t> best;
  std::size_t first = 0;
  for (std::size_t i = 2; i < changes.size(); ++i) {
    if (changes[i].content != changes[i - 2].content) {
      first = i - 1;
      continue;
    }
    if (i + 1 - first > best.size()) {
      best.clear();
      for (std::size_t k = first; k <= i; ++k) best.push_back(changes[k].ns);
    }
  }
  return best;
}

// The time of the last change before `ns`.
std::uint64_t LastChangeBefore(const std::vector<FrameWatch::Change>& changes, std::uint64_t ns) {
  std::uint64_t last = 0;
  for (const FrameWatch::Change& c : changes) {
    if (c.ns < ns) last = c.ns;
  }
  return last;
}

// Each animation starts as soon as what is drawn before it is on the screen
// (the title's Enter prompt, the menu's marker), and each of its frames lasts
// its wait.
TEST(AnimationTiming, EyeAndHeartFramesLastTheirOwnWaits) {
  struct Case {
    const char* settings;  // sounds on: a tune moves the timer tick meanwhile
    bool card;             // without one the tunes play on the speaker
    std::uint64_t eye_ms, heart_ms;
  } cases[] = {{"0010", true, 150, 140}, {"0011", true, 450, 420}, {"0000", true, 150, 140}, {"0010", false, 150, 140}};
  const std::vector<Area> areas = {{257, 35, 28, 12}, {10, 192, 150, 8}, {270, 65, 16, 14}, {50, 64, 17, 8}};
  struct Animation {
    const char* name;
    std::size_t frames_area, start_area;
  } animations[] = {{"eye", 0, 1}, {"heart", 2, 3}};
  for (const Case& c : cases) {
    platform::MachineConfig cfg;
    cfg.start_ns = std::uint64_t{9} * 3600 * 1000000000u;
    cfg.seed = 1;
    cfg.sound_card.present = c.card;
    testing_support::TestMachine tm(cfg);
    for (const auto& e : std::filesystem::directory_iterator(testing_support::ShippedData())) {
      if (e.is_regular_file()) tm.fs().Put(e.path().filename().string(), testing_support::ReadBytes(e.path()));
    }
    const std::string s = c.settings;
    tm.fs().Put("set.dat", std::vector<std::uint8_t>(s.begin(), s.end()));
    FrameWatch watch("wait 4000\nkey Enter\nwait 4000\nkey Esc\n", areas);
    tm.machine().SetHost(&watch);
    EXPECT_EQ(platform::RunProgram(app::ProgramMain), 0);
    tm.machine().SetHost(nullptr);

    for (const Animation& a : animations) {
      const std::vector<std::uint64_t> frames = AnimationFrames(watch.changes[a.frames_area]);
      ASSERT_GE(frames.size(), 6u) << c.settings << " " << a.name;
      const std::uint64_t start = LastChangeBefore(watch.changes[a.start_area], frames[1]);
      const double wait_ms = static_cast<double>(a.frames_area == 0 ? c.eye_ms : c.heart_ms);
      std::vector<double> lengths;  // from the start to the first change seen, then frame by frame
      std::uint64_t last = start;
      for (const std::uint64_t f : frames) {
        if (f <= start) continue;
        lengths.push_back(static_cast<double>(f - last) / 1e6);
        last = f;
      }
      ASSERT_GE(lengths.size(), 5u) << c.settings << " " << a.name;
      // The first frame may look like the picture under it: then the first change is the second frame.
      EXPECT_NEAR(lengths[0], lengths[0] < wait_ms / 2 ? 0 : wait_ms, 0.05) << c.settings << " " << a.name;
      for (std::size_t i = 1; i < lengths.size(); ++i) {
        // Give or take the polls and the drawing between the waits.
        EXPECT_NEAR(lengths[i], wait_ms, 0.05) << c.settings << " " << a.name << " frame " << i;
      }
    }
  }
}

}  // namespace
