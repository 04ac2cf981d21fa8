// CPU time of the program in a window (under a virtual X server) while it
// waits for a key.
#include <benchmark/benchmark.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <thread>

#include "tests/x_display.h"

namespace {

// CPU time of every thread of a process, from the scheduler's statistics.
std::uint64_t ProcessCpuNs(pid_t pid) {
  std::uint64_t total = 0;
  std::error_code ec;
  for (const auto& task : std::filesystem::directory_iterator("/proc/" + std::to_string(pid) + "/task", ec)) {
    std::ifstream in(task.path() / "schedstat");
    std::uint64_t ns = 0;
    if (in >> ns) total += ns;
  }
  return total;
}

void BM_WindowIdleInAKeyWait(benchmark::State& state) {
#ifndef ANATOMY_BINARY
  state.SkipWithError("no program binary");
#else
  for (auto _ : state) {
    try {
      const testing_support::XServer x(1024, 768);
      testing_support::Process p({ANATOMY_BINARY, "--data", ANATOMY_DATA},
                                 {"DISPLAY=" + x.Display(), "SDL_AUDIODRIVER=dummy", "SDL_VIDEODRIVER=x11"});
      // Past start-up, into the wait for a key.
      std::this_thread::sleep_for(std::chrono::seconds(1));
      const auto wall0 = std::chrono::steady_clock::now();
      const std::uint64_t cpu0 = ProcessCpuNs(p.Pid());
      std::this_thread::sleep_for(std::chrono::seconds(3));
      const std::uint64_t cpu1 = ProcessCpuNs(p.Pid());
      const std::chrono::duration<double> wall = std::chrono::steady_clock::now() - wall0;
      state.SetIterationTime(wall.count());
      state.counters["cpu_ms"] = static_cast<double>(cpu1 - cpu0) / 1e6;
      state.counters["cpu_percent"] = static_cast<double>(cpu1 - cpu0) / 1e7 / wall.count();
      p.Signal(SIGTERM);  // as a window close
      if (p.Wait(std::chrono::seconds(10)) != 0) state.SkipWithError("the program did not end cleanly");
    } catch (const std::exception& e) {
      state.SkipWithError(e.what());
    }
  }
#endif
}
BENCHMARK(BM_WindowIdleInAKeyWait)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace
