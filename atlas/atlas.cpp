#include "atlas/atlas.h"

#include <cstdio>
#include <filesystem>
#include <iostream>
#include <map>
#include <memory>
#include <stdexcept>
#include <vector>

#include "app/chapters/registry.h"
#include "app/program.h"
#include "atlas/walker.h"
#include "host/capture.h"
#include "platform/machine.h"

namespace atlas {
namespace {

namespace fs = std::filesystem;

struct Run {
  const app::lessons::Chapter* chapter = nullptr;
  std::vector<Shot>* shots = nullptr;
};
Run current;

void WalkMain() {
  app::StartUp();
  WalkChapter(*current.chapter, Route::kBook, [](const Shot& s) {
    // A screen is taken at its last wait: a later shot of the same name replaces it.
    for (Shot& old : *current.shots) {
      if (old.name == s.name) {
        old = s;
        return;
      }
    }
    current.shots->push_back(s);
  });
}

std::vector<Shot> WalkHeadless(const app::lessons::Chapter& chapter, const std::string& data_dir) {
  std::vector<Shot> shots;
  platform::MachineConfig cfg;
  cfg.start_ns = std::uint64_t{9} * 3600 * 1000000000u;
  cfg.seed = 1;
  platform::Machine machine(cfg, std::make_unique<platform::DirectoryFileSystem>(data_dir));
  current = {&chapter, &shots};
  platform::RunProgram(WalkMain);
  current = {};
  return shots;
}

void WriteShotPng(const fs::path& path, const Shot& s) {
  platform::Vga vga;
  std::copy(s.vram.begin(), s.vram.end(), vga.memory.begin());
  vga.dac = s.dac;
  host::WriteShot(path.string(), vga);
}

}  // namespace

int WriteAtlas(const std::string& out_dir, const std::string& data_dir) {
  try {
    for (const app::chapters::Entry& e : app::chapters::All()) {
      char folder[4];
      std::snprintf(folder, sizeof folder, "0%c", e.key);
      const app::lessons::Chapter* chapter = e.script ? e.script() : nullptr;
      if (!chapter) {
        std::cerr << "atlas: chapter " << e.key << " (" << e.name << ") is not written yet\n";
        continue;
      }
      std::cerr << "atlas: chapter " << e.key << " (" << e.name << ")\n";
      const fs::path dir = fs::path(out_dir) / folder;
      std::error_code ec;
      fs::create_directories(dir, ec);
      if (ec) throw std::runtime_error(dir.string() + ": " + ec.message());
      for (const Shot& s : WalkHeadless(*chapter, data_dir)) WriteShotPng(dir / (s.name + ".png"), s);
    }
  } catch (const std::exception& e) {
    std::cerr << "anatomy: atlas: " << e.what() << "\n";
    return 1;
  }
  return 0;
}

}  // namespace atlas
