// The shipped pictures, compiled once from their drawings for the tests.
#pragma once

#include <fstream>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "tools/picc/compile.h"
#include "tools/picc/manifest.h"

namespace tools::testing {

// Pairs each manifest entry with its compiled picture by index, so Of relies on both vectors
// keeping the same order; a name that matches no entry throws.
struct Shipped {
  Manifest manifest;
  std::vector<Compiled> compiled;
  const Compiled& Of(const std::string& name) const {
    for (std::size_t i = 0; i < manifest.entries.size(); ++i) {
      if (manifest.entries[i].output == name) return compiled[i];
    }
    throw std::runtime_error(name + " not shipped");
  }
};

// The static local is built on the first call and kept until exit, so later calls reuse it and
// returned references stay valid.
inline const Shipped& ShippedPictures() {
  static const std::unique_ptr<Shipped> shipped = [] {
    auto s = std::make_unique<Shipped>();
    std::ifstream in(std::string(PICC_SOURCES) + "/manifest.txt");
    s->manifest = ParseManifest(in);
    s->compiled = CompileAll(s->manifest, PICC_SOURCES);
    return s;
  }();
  return *shipped;
}

}  // namespace tools::testing
