// What a child process costs: CPU time of all its threads, resident memory,
// and the program binary the window benchmarks run.
#pragma once

#include <sys/types.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

namespace bench {

// CPU time of every thread of a process, from the scheduler's statistics.
inline std::uint64_t ProcessCpuNs(pid_t pid) {
  std::uint64_t total = 0;
  std::error_code ec;
  for (const auto& task : std::filesystem::directory_iterator("/proc/" + std::to_string(pid) + "/task", ec)) {
    std::ifstream in(task.path() / "schedstat");
    std::uint64_t ns = 0;
    if (in >> ns) total += ns;
  }
  return total;
}

// Resident memory in kB (VmRSS), 0 when unknown.
inline std::uint64_t ResidentKb(pid_t pid) {
  std::ifstream in("/proc/" + std::to_string(pid) + "/status");
  std::string key;
  while (in >> key) {
    if (key == "VmRSS:") {
      std::uint64_t kb = 0;
      in >> kb;
      return kb;
    }
    in.ignore(1 << 20, '\n');
  }
  return 0;
}

// The binary under test: ANATOMY_BENCH_BINARY (another build, for a figure
// beside this one) or this build's.
inline std::string BenchBinary() {
  const char* other = std::getenv("ANATOMY_BENCH_BINARY");
  return other && *other ? other : ANATOMY_BINARY;
}

// A binary from before --renderer takes no such option.
inline bool BinaryTakesRenderer() {
  const char* v = std::getenv("ANATOMY_BENCH_NO_RENDERER");
  return !(v && *v == '1');
}

}  // namespace bench
