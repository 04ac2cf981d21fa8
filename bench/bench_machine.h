// A PC for the benchmarks: files in memory (or as given), a fresh drawing state.
#pragma once

#include <memory>

#include "platform/machine.h"
#include "screen/vga_draw.h"

namespace bench {

struct BenchPc {
  explicit BenchPc(std::unique_ptr<platform::FileSystem> fs = std::make_unique<platform::MemoryFileSystem>())
      : m({}, std::move(fs)) {}
  std::uint8_t* vram() { return m.vga.memory.data(); }
  platform::Machine m;
};

}  // namespace bench
