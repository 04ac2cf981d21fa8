// Wall time of a headless run of 60 s of the title tune, its sound written to
// a WAV file or heard by nobody.
#include <benchmark/benchmark.h>

#include <chrono>
#include <filesystem>
#include <fstream>

#include "bench/process_stats.h"
#include "tests/run_program.h"
#include "tests/x_display.h"

namespace {

// Each pass starts a fresh child process and times it from launch to exit, so program start-up
// counts in the figure along with the tune.
void BM_HeadlessTitleTuneMinute(benchmark::State& state) {
  const bool wav = state.range(0) != 0;
  const bool card = state.range(1) != 0;
  const auto dir = std::filesystem::temp_directory_path() / ("anatomy-tune-bench-" + std::to_string(getpid()));
  std::filesystem::create_directories(dir);
  // The temporary stream closes at the end of this statement, so the script is fully on disk
  // before a child reads it.
  std::ofstream(dir / "script.txt") << "wait 60000\n";
  for (auto _ : state) {
    std::vector<std::string> command = {
        bench::BenchBinary(),         "--headless", "--data", testing_support::ShippedData().string(), "--script",
        (dir / "script.txt").string()};
    if (wav) command.insert(command.end(), {"--wav", (dir / "out.wav").string()});
    if (!card) command.push_back("--no-sound-card");
    const auto t0 = std::chrono::steady_clock::now();
    testing_support::Process p(command, {});
    const auto code = p.Wait(std::chrono::seconds(120));
    const std::chrono::duration<double> wall = std::chrono::steady_clock::now() - t0;
    state.SetIterationTime(wall.count());
    const rusage& ru = p.Usage();
    // User plus system time, whole seconds and microseconds added separately: 1 s + 1 s and 250000
    // + 500000 us give 2.75. Each pass overwrites the counter, so the last run's value is
    // reported.
    state.counters["cpu_s"] = static_cast<double>(ru.ru_utime.tv_sec + ru.ru_stime.tv_sec) +
                              static_cast<double>(ru.ru_utime.tv_usec + ru.ru_stime.tv_usec) / 1e6;
    if (code != 0) state.SkipWithError("the run failed");
  }
  std::filesystem::remove_all(dir);
}
// Four flag pairs at three passes each make 12 runs.
BENCHMARK(BM_HeadlessTitleTuneMinute)
    ->ArgNames({"wav", "card"})
    ->ArgsProduct({{1, 0}, {1, 0}})
    ->Iterations(3)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

}  // namespace
