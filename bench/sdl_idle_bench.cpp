// CPU time of the program in a window (under a virtual X server) while it
// waits for a key.
#include <benchmark/benchmark.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <thread>

#include "bench/process_stats.h"
#include "tests/run_program.h"
#include "tests/x_display.h"

namespace {

// Without a script: the program waits for a key on its title screen. With one:
// it is taken into the main menu, where the script's own wait keeps it idle.
void BM_WindowIdleInAKeyWait(benchmark::State& state) {
  const bool scripted = state.range(0) != 0;
  for (auto _ : state) {
    try {
      const testing_support::XServer x(1024, 768);
      const std::filesystem::path script =
          std::filesystem::temp_directory_path() / ("anatomy-idle-" + std::to_string(getpid()) + ".txt");
      std::vector<std::string> command = {ANATOMY_BINARY, "--data", testing_support::ShippedData().string()};
      if (scripted) {
        std::ofstream(script) << "idle\nkey Enter\nidle\nwait 60000\n";
        command.insert(command.end(), {"--script", script.string()});
      }
      testing_support::Process p(command, {"DISPLAY=" + x.Display(), "SDL_AUDIODRIVER=dummy", "SDL_VIDEODRIVER=x11"});
      // Past start-up, into the wait for a key.
      std::this_thread::sleep_for(std::chrono::seconds(1));
      const auto wall0 = std::chrono::steady_clock::now();
      const std::uint64_t cpu0 = bench::ProcessCpuNs(p.Pid());
      std::this_thread::sleep_for(std::chrono::seconds(3));
      const std::uint64_t cpu1 = bench::ProcessCpuNs(p.Pid());
      const std::chrono::duration<double> wall = std::chrono::steady_clock::now() - wall0;
      state.SetIterationTime(wall.count());
      state.counters["cpu_ms"] = static_cast<double>(cpu1 - cpu0) / 1e6;
      state.counters["cpu_percent"] = static_cast<double>(cpu1 - cpu0) / 1e7 / wall.count();
      p.Signal(SIGTERM);  // as a window close
      const auto code = p.Wait(std::chrono::seconds(10));
      std::filesystem::remove(script);
      if (code != 0) state.SkipWithError("the program did not end cleanly");
    } catch (const std::exception& e) {
      state.SkipWithError(e.what());
    }
  }
}
BENCHMARK(BM_WindowIdleInAKeyWait)
    ->ArgName("scripted_menu")
    ->Arg(0)
    ->Arg(1)
    ->Iterations(1)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

}  // namespace
