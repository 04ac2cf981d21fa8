// The shipped data in memory, with the text file open as the program has it,
// and the PC driven by a script at its idle points.
#pragma once

#include <filesystem>
#include <string>

#include "app/lessons/footprint.h"
#include "app/state.h"
#include "screen/chooser.h"
#include "screen/guard.h"
#include "screen/vga_draw.h"
#include "tests/run_program.h"
#include "tests/scripted_machine.h"

namespace testing_support {

class LessonRun {
 public:
  explicit LessonRun(const std::string& script, platform::MachineConfig cfg = {}) : sm_(script, std::move(cfg)) {
    for (const auto& e : std::filesystem::directory_iterator(testing_support::ShippedData())) {
      if (e.is_regular_file()) sm_.fs().Put(e.path().filename().string(), ReadBytes(e.path()));
    }
    screen::InitGuard();
    screen::InitMouse();
    app::TextFile.Assign("korib.dat");
    app::TextFile.Reset(26);
  }
  ~LessonRun() { app::TextFile.Close(); }
  platform::Machine& machine() { return sm_.machine(); }

 private:
  ScriptedMachine sm_;
};

// A script of n presses of one key.
inline std::string Keys(const std::string& key, int n) {
  std::string s;
  for (int i = 0; i < n; ++i) s += "key " + key + "\n";
  return s;
}

// How many waits a lesson has, if every one is answered with Enter.
inline int Waits(const app::lessons::Lesson& lesson) {
  int n = 0;
  for (const auto& screen : lesson.screens) {
    for (const auto& m : app::lessons::FootprintOf(screen)) n += std::holds_alternative<app::lessons::mark::Wait>(m);
  }
  return n;
}

}  // namespace testing_support
