// The walker takes an animation's moments at their program time, also in the
// middle of a long delay: a timer handler writes the time of each tick into
// the screen, and each moment's screen shows the last tick before it.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <map>
#include <memory>
#include <string>

#include "app/lessons/animation.h"
#include "app/lessons/vocabulary.h"
#include "atlas/walker.h"
#include "platform/dos.h"
#include "platform/interrupts.h"
#include "platform/machine.h"
#include "tests/run_program.h"

namespace {

constexpr std::uint32_t kMomentA = 300;
constexpr std::uint32_t kMomentB = 1500;
// A timer tick's period, rounded up.
constexpr std::uint64_t kTickMs = 55;

platform::InterruptHandler bios_timer = nullptr;
std::uint64_t started_ns = 0;

// Writes the tick's time since the animation's start, in ms, into the screen's first bytes.
void StampTick() {
  platform::Machine& m = platform::Machine::Current();
  const std::uint32_t ms = static_cast<std::uint32_t>((m.clock.Nanos() - started_ns) / 1'000'000);
  std::memcpy(m.vga.memory.data(), &ms, sizeof ms);
  bios_timer();
}

// Two long delays, each with a moment inside it.
void PlayTwoDelays(app::lessons::Player&) {
  started_ns = platform::Machine::Current().clock.Nanos();
  bios_timer = platform::GetIntVec(platform::kVecTimer);
  platform::SetIntVec(platform::kVecTimer, StampTick);
  platform::Delay(1000);
  platform::Delay(1000);
  platform::SetIntVec(platform::kVecTimer, bios_timer);
}

const app::lessons::Animation kTwoDelays{"two delays", PlayTwoDelays, kMomentA, kMomentB};

app::lessons::Chapter OneAnimation() {
  app::lessons::Chapter c;
  c.key = '1';
  c.lessons.push_back({'1', {{app::lessons::build::Animate(kTwoDelays)}}});
  return c;
}

const app::lessons::Chapter* walked = nullptr;
atlas::Route walked_route = atlas::Route::kGolden;
std::map<std::string, std::uint32_t>* stamps = nullptr;

void WalkMain() {
  atlas::WalkChapter(*walked, walked_route, [](const atlas::Shot& s) {
    std::uint32_t ms = 0;
    std::memcpy(&ms, s.vram.data(), sizeof ms);
    (*stamps)[s.name] = ms;
  });
}

std::map<std::string, std::uint32_t> Walk(atlas::Route route) {
  std::map<std::string, std::uint32_t> out;
  const app::lessons::Chapter chapter = OneAnimation();
  platform::Machine machine({},
                            std::make_unique<platform::DirectoryFileSystem>(testing_support::ShippedData().string()));
  walked = &chapter;
  walked_route = route;
  stamps = &out;
  EXPECT_EQ(platform::RunProgram(WalkMain), 0);
  return out;
}

struct RouteMoments {
  atlas::Route route;
  std::map<std::string, std::uint32_t> moments_ms;  // the shot's name, its time after the start
};

TEST(AtlasWalker, EachMomentShowsTheScreenAtItsProgramTimeInsideADelay) {
  const RouteMoments cases[] = {
      {atlas::Route::kGolden, {{"01-01-a", kMomentA}, {"01-01-b", kMomentB}}},
      {atlas::Route::kBook,
       {{"01-01-1", 250},
        {"01-01-2", 500},
        {"01-01-3", 750},
        {"01-01-4", 1000},
        {"01-01-5", 1250},
        {"01-01-a", kMomentA},
        {"01-01-b", kMomentB}}},
  };
  for (const RouteMoments& c : cases) {
    const auto taken = Walk(c.route);
    for (const auto& [name, at_ms] : c.moments_ms) {
      const auto it = taken.find(name);
      ASSERT_NE(it, taken.end()) << name;
      // The last tick at or before the moment, and none after it.
      EXPECT_LE(it->second, at_ms) << name;
      EXPECT_GT(it->second + kTickMs, at_ms) << name;
    }
  }
}

}  // namespace
