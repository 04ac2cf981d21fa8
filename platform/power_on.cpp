/*
 * Keeps one process-wide list of reset functions, sorted by rank and then module name as each
 * PowerOnReset is constructed, so PowerOnModules only has to walk it from front to back.
 */
#include "platform/power_on.h"

#include <algorithm>
#include <string>
#include <tuple>
#include <utility>

namespace platform {
namespace {

struct Entry {
  ModuleRank rank;
  std::string module;
  std::function<void()> reset;
};

// Made on first use, so that registrations at any file's start-up find it.
std::vector<Entry>& Registry() {
  static std::vector<Entry> entries;
  return entries;
}

}  // namespace

PowerOnReset::PowerOnReset(ModuleRank rank, const char* module, std::function<void()> reset) {
  std::vector<Entry>& entries = Registry();
  Entry e{rank, module, std::move(reset)};
  // upper_bound places a new entry after its equals, so resets with the same rank and module run
  // in the order they registered.
  const auto at = std::upper_bound(entries.begin(), entries.end(), e, [](const Entry& a, const Entry& b) {
    return std::tie(a.rank, a.module) < std::tie(b.rank, b.module);
  });
  entries.insert(at, std::move(e));
}

void PowerOnModules() {
  for (const Entry& e : Registry()) e.reset();
}

}  // namespace platform
