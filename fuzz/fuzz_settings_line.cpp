// The settings file of any content: loaded, written back and loaded again.
// Every setting is one decimal digit, the file written is the four digits and
// CR LF, and reading it back gives the same settings.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "app/settings.h"
#include "app/state.h"
#include "fuzz_support.h"
#include "platform/dos.h"
#include "tests/test_machine.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  testing_support::TestMachine& tm = fuzzing::SharedMachine();
  tm.fs().files.clear();
  tm.fs().Put("set.dat", std::vector<std::uint8_t>(data, data + size));
  app::LoadSettings();
  const std::array<std::int16_t, 5> loaded = app::Settings;
  for (int i = 1; i <= 4; ++i)
    fuzzing::Check(loaded[static_cast<std::size_t>(i)] >= 0 && loaded[static_cast<std::size_t>(i)] <= 9);
  const std::string line = app::SettingsLine();
  fuzzing::Check(line.size() == 4);
  app::SaveSettings();
  const auto* written = tm.fs().Get("set.dat");
  fuzzing::Check(written && std::string(written->begin(), written->end()) == line + "\r\n");
  fuzzing::Check(tm.fs().Get("set.tmp") == nullptr);
  app::LoadSettings();
  fuzzing::Check(app::Settings == loaded);
  fuzzing::Check(platform::IOResult() == 0);
  return 0;
}
