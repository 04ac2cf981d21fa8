/*
 * Times the way of a picture from packed bytes to video memory, first in parts and then as a
 * whole. Unpacking runs into a plain buffer needs no emulated PC, while the other benchmarks build
 * one before they draw. A plain memcpy of the same 64000 bytes into video memory is the yardstick
 * for ScreenPut. The last group loads and draws shipped files through a directory file system, and
 * is skipped for a file that fails to show.
 */
#include <benchmark/benchmark.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>
#include <vector>

#include "bench/bench_machine.h"
#include "pictures/pack.h"
#include "pictures/picture.h"
#include "pictures/runs.h"
#include "pictures/std_palette.h"
#include "platform/machine.h"
#include "screen/vga_draw.h"

namespace {

// The built data files: build/data beside build/bench.
std::string DataDir() {
  // The error_code form does not throw: if the link cannot be read, exe is empty and the result is
  // the relative path "data".
  std::error_code ec;
  const auto exe = std::filesystem::read_symlink("/proc/self/exe", ec);
  return (exe.parent_path().parent_path() / "data").string();
}

// A file that cannot be opened gives an empty vector, which sends TypicalPackedScreen to its
// generated screen.
std::vector<std::uint8_t> ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// A typical packed screen: the shipped background, or failing that a screen of
// bands, outlines and some detail.
std::vector<std::uint8_t> TypicalPackedScreen() {
  const auto file = ReadFile(DataDir() + "/reka1.psc");
  // The size test comes first, so the bytes can be indexed and something is left after the four
  // leading ones, which are cut off before unpacking.
  if (file.size() > 4 && file[0] == 240 && file[1] == 0) return {file.begin() + 4, file.end()};
  std::vector<std::uint8_t> screen_px(64000);
  for (std::size_t i = 0; i < screen_px.size(); ++i) {
    const std::size_t x = i % 320, y = i / 320;
    // The bands are 20 rows high with values 0 to 9. At x = 40, y = 20 the sum is 1 + 0 + 9 = 10;
    // at x = 0, y = 0 it is 0 + 15 + 9 = 24.
    screen_px[i] = static_cast<std::uint8_t>(y / 20 + ((x * x + y * 7) % 97 == 0 ? 15 : 0) + (x % 40 == 0 ? 9 : 0));
  }
  return pictures::PackRuns(screen_px);
}

struct Pc : bench::BenchPc {
  // The base class is built first, so the two picture calls in the body run with the machine
  // already there.
  explicit Pc(std::unique_ptr<platform::FileSystem> fs = std::make_unique<platform::MemoryFileSystem>())
      : BenchPc(std::move(fs)) {
    pictures::InitPictures();
    pictures::MakeStdPalette();
  }
};

void BM_UnpackRunsFullScreen(benchmark::State& state) {
  const std::vector<std::uint8_t> packed = TypicalPackedScreen();
  std::vector<std::uint8_t> out(64000);
  for (auto _ : state) {
    auto n = pictures::UnpackRuns(packed, out);
    benchmark::DoNotOptimize(n);
    benchmark::ClobberMemory();
  }
  state.counters["packed_bytes"] = static_cast<double>(packed.size());
  // Counts unpacked bytes, so the rate does not depend on how well the input was packed.
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * 64000);
}
BENCHMARK(BM_UnpackRunsFullScreen);

void BM_ScreenPutAtOneOne(benchmark::State& state) {
  Pc pc;
  std::vector<std::uint8_t> buf(64000, 7);
  for (auto _ : state) {
    pictures::ScreenPut(buf.data(), 1, 1);
    benchmark::ClobberMemory();
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * 64000);
}
BENCHMARK(BM_ScreenPutAtOneOne);

void BM_Memcpy64000(benchmark::State& state) {
  Pc pc;
  std::vector<std::uint8_t> buf(64000, 7);
  std::uint8_t* v = pc.m.vga.memory.data();
  for (auto _ : state) {
    std::memcpy(v, buf.data(), buf.size());
    benchmark::ClobberMemory();
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * 64000);
}
BENCHMARK(BM_Memcpy64000);

// LoadPicture and Draw (ShowPicture) of one shipped file from the data folder.
void BM_ShowShippedPicture(benchmark::State& state, const char* name, int x, int y) {
  Pc pc(std::make_unique<platform::DirectoryFileSystem>(DataDir()));
  // One call outside the timing shows whether the file can be loaded, and keeps the first read out
  // of the figures.
  pictures::ShowPicture(name, static_cast<std::int16_t>(x), static_cast<std::int16_t>(y));
  if (pictures::PicResult != 0) {
    state.SkipWithError("picture not in the data folder");
    return;
  }
  for (auto _ : state) {
    pictures::ShowPicture(name, static_cast<std::int16_t>(x), static_cast<std::int16_t>(y));
    benchmark::ClobberMemory();
  }
}
BENCHMARK_CAPTURE(BM_ShowShippedPicture, reka1_psc, "reka1.psc", 1, 1);
BENCHMARK_CAPTURE(BM_ShowShippedPicture, kt1_pvi, "kt1.pvi", 6, 6);
BENCHMARK_CAPTURE(BM_ShowShippedPicture, pic5_pvi, "pic5.pvi", 158, 5);
BENCHMARK_CAPTURE(BM_ShowShippedPicture, ain3_pvi, "ain3.pvi", 257, 35);
BENCHMARK_CAPTURE(BM_ShowShippedPicture, ain1_pvi, "ain1.pvi", 257, 35);
BENCHMARK_CAPTURE(BM_ShowShippedPicture, msheled1_pvi, "msheled1.pvi", 250, 41);
BENCHMARK_CAPTURE(BM_ShowShippedPicture, levk1_pvi, "levk1.pvi", 270, 65);
BENCHMARK_CAPTURE(BM_ShowShippedPicture, levk2_pvi, "levk2.pvi", 270, 65);

}  // namespace
