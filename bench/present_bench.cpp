#if ANATOMY_HAS_SDL
// The window's picture under a virtual X server, on both renderers: the cost
// of one frame (CPU of every thread of this process, the renderer's own
// workers included) when the whole picture, one row or nothing changed, and
// the time from SDL's start to the first frame shown.
#include <benchmark/benchmark.h>
#include <time.h>

#include <chrono>
#include <cstdlib>
#include <optional>

#include "host/sdl/video.h"
#include "tests/x_display.h"

namespace {

double ProcessCpuSeconds() {
  timespec t{};
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
  return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) / 1e9;
}

platform::Vga Picture() {
  platform::Vga vga;
  vga.SetMode(platform::kModeVga256);
  for (std::size_t i = 0; i < 64000; ++i) vga.memory[i] = static_cast<std::uint8_t>(i * 7 + i / 320 * 13);
  return vga;
}

// One X server for every benchmark here.
const char* Display() {
  static std::optional<testing_support::XServer> x;
  if (!x) {
    x.emplace(1280, 1024);
    setenv("DISPLAY", x->Display().c_str(), 1);
    setenv("SDL_VIDEODRIVER", "x11", 1);
  }
  return std::getenv("DISPLAY");
}

host::Renderer RendererOf(std::int64_t arg) { return arg ? host::Renderer::kGpu : host::Renderer::kSurface; }

enum Change { kWhole, kOneRow, kNothing };

void BM_PresentFrame(benchmark::State& state) {
  try {
    Display();
  } catch (const std::exception& e) {
    state.SkipWithError(e.what());
    return;
  }
  if (SDL_Init(SDL_INIT_VIDEO) != 0) {
    state.SkipWithError(SDL_GetError());
    return;
  }
  {
    host::SdlVideo video("bench", "bench", 960, 720, RendererOf(state.range(0)));
    platform::Vga vga = Picture();
    video.Show(vga, true);
    const auto change = static_cast<Change>(state.range(1));
    const double cpu0 = ProcessCpuSeconds();
    std::size_t n = 0;
    for (auto _ : state) {
      ++n;
      if (change == kWhole) ++vga.dac_version;  // a new palette: every pixel again
      if (change == kOneRow) vga.memory[100 * 320 + n % 320] ^= 0xFF;
      video.Show(vga, false);
    }
    state.counters["cpu_ms_per_frame"] =
        (ProcessCpuSeconds() - cpu0) * 1e3 / static_cast<double>(std::max<std::int64_t>(state.iterations(), 1));
  }
  SDL_Quit();
}
BENCHMARK(BM_PresentFrame)
    ->ArgNames({"gpu", "change"})
    ->ArgsProduct({{0, 1}, {kWhole, kOneRow, kNothing}})
    ->Unit(benchmark::kMicrosecond);

void BM_StartToFirstFrame(benchmark::State& state) {
  try {
    Display();
  } catch (const std::exception& e) {
    state.SkipWithError(e.what());
    return;
  }
  const platform::Vga vga = Picture();
  for (auto _ : state) {
    const auto t0 = std::chrono::steady_clock::now();
    if (SDL_Init(SDL_INIT_VIDEO) != 0) {
      state.SkipWithError(SDL_GetError());
      break;
    }
    {
      host::SdlVideo video("bench", "bench", 960, 720, RendererOf(state.range(0)));
      video.Show(vga, true);
      const std::chrono::duration<double> took = std::chrono::steady_clock::now() - t0;
      state.SetIterationTime(took.count());
    }
    SDL_Quit();
  }
}
BENCHMARK(BM_StartToFirstFrame)
    ->ArgName("gpu")
    ->Arg(0)
    ->Arg(1)
    ->Iterations(5)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

}  // namespace
#endif
