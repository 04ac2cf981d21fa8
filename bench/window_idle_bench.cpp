// The window host at rest, under a virtual X server, driven by real keys:
// CPU (% of one core, all threads) and resident memory on the title while its
// tune plays, in a chapter's menu after the learning menu's tune, and on a
// still lesson page; with and without the sound card, on both renderers.
// ANATOMY_BENCH_BINARY runs another build the same way (with
// ANATOMY_BENCH_NO_RENDERER=1 for one without --renderer).
#include <benchmark/benchmark.h>

#include <chrono>
#include <thread>

#include "bench/process_stats.h"
#include "tests/run_program.h"
#include "tests/x_display.h"

namespace {

using namespace std::chrono_literals;

enum Scene { kTitle, kMenuAfterTune, kStillPage };
constexpr auto kMeasure = 10s;

bool OnDisplay(const std::vector<std::string>& env, std::vector<std::string> command) {
  command[0] = testing_support::FindProgram(command[0]);
  if (command[0].empty()) return false;
  testing_support::Process p(command, env);
  return p.Wait(20s) == std::optional<int>(0);
}

void BM_WindowIdle(benchmark::State& state) {
  const auto scene = static_cast<Scene>(state.range(0));
  const bool card = state.range(1) != 0;
  const bool gpu = state.range(2) != 0;
  for (auto _ : state) {
    try {
      const testing_support::XServer x(1024, 768);
      const std::vector<std::string> env = {"DISPLAY=" + x.Display(), "SDL_AUDIODRIVER=dummy", "SDL_VIDEODRIVER=x11"};
      std::vector<std::string> command = {bench::BenchBinary(), "--data", testing_support::ShippedData().string(),
                                          "--seed", "1"};
      if (!card) command.push_back("--no-sound-card");
      if (bench::BinaryTakesRenderer()) command.insert(command.end(), {"--renderer", gpu ? "gpu" : "surface"});
      testing_support::Process p(command, env);
      if (!OnDisplay(env, {"xdotool", "search", "--sync", "--class", "Anatomy", "windowfocus", "--sync"})) {
        state.SkipWithError("no window (is xdotool installed?)");
        break;
      }
      std::this_thread::sleep_for(1s);
      auto key = [&](const char* k) {
        OnDisplay(env, {"xdotool", "key", k});
        std::this_thread::sleep_for(1500ms);
      };
      // Into the main menu, the learning menu, the first chapter's title and its menu.
      if (scene != kTitle) {
        for (const char* k : {"Return", "1", "1", "Return"}) key(k);
      }
      if (scene == kStillPage) key("1");  // its first page
      std::this_thread::sleep_for(2s);    // the tune's last notes die away
      const auto wall0 = std::chrono::steady_clock::now();
      const std::uint64_t cpu0 = bench::ProcessCpuNs(p.Pid());
      std::this_thread::sleep_for(kMeasure);
      const std::uint64_t cpu1 = bench::ProcessCpuNs(p.Pid());
      const std::chrono::duration<double> wall = std::chrono::steady_clock::now() - wall0;
      state.SetIterationTime(wall.count());
      state.counters["cpu_percent"] = static_cast<double>(cpu1 - cpu0) / 1e7 / wall.count();
      state.counters["rss_mb"] = static_cast<double>(bench::ResidentKb(p.Pid())) / 1024;
      p.Signal(SIGTERM);  // as a window close
      if (p.Wait(10s) != 0) state.SkipWithError("the program did not end cleanly");
    } catch (const std::exception& e) {
      state.SkipWithError(e.what());
    }
  }
}
BENCHMARK(BM_WindowIdle)
    ->ArgNames({"scene", "card", "gpu"})
    ->ArgsProduct({{kTitle, kMenuAfterTune, kStillPage}, {1, 0}, {0, 1}})
    ->Iterations(1)
    ->Repetitions(3)
    ->ReportAggregatesOnly(true)
    ->UseManualTime()
    ->Unit(benchmark::kSecond);

}  // namespace
