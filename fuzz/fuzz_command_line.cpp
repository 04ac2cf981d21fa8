// The command line on any words: the input split at NUL bytes, at most 24
// words. A command line taken holds every value in its range; one refused
// says why.
#include <cstdint>
#include <stdexcept>
#include <string>
#include <vector>

#include "fuzz_support.h"
#include "host/options.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::vector<std::string> args(1);
  for (std::size_t i = 0; i < size; ++i) {
    if (data[i] != 0) {
      args.back() += static_cast<char>(data[i]);
    } else if (args.size() < 24) {
      args.emplace_back();
    }
  }
  try {
    const host::Options o = host::ParseOptions(args);
    fuzzing::Check(o.volume >= 0 && o.volume <= 100);
    fuzzing::Check(o.sb_irq == 2 || o.sb_irq == 3 || o.sb_irq == 5 || o.sb_irq == 7);
    fuzzing::Check(o.sb_port >= 0x200 && o.sb_port <= 0x2F0 && o.sb_port % 0x10 == 0);
    fuzzing::Check(o.heap_bytes <= std::size_t{1} << 20);
    fuzzing::Check(o.window_width >= 0 && o.window_width <= 16384 && o.window_height >= 0 && o.window_height <= 16384);
    fuzzing::Check((o.window_width == 0) == (o.window_height == 0));
    fuzzing::Check(o.max_time_ms <= std::uint64_t{1} << 40);
    // What goes to the program is never a long option of the host's.
    for (const std::string& a : o.program_args) fuzzing::Check(a.size() <= 2 || a.rfind("--", 0) != 0);
  } catch (const std::invalid_argument& e) {
    fuzzing::Check(std::string(e.what()).size() > 0);
  }
  return 0;
}
