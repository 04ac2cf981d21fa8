// A script of any text, read from a file as the host reads it and run at the
// idle points of a PC that takes every key at once. A script read runs to its
// end: every key is typed, in its order, and every wait is kept; shots and
// dumps go to /dev/null.
#include <unistd.h>

#include <cstdint>
#include <fstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "fuzz_support.h"
#include "host/script.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const std::string path = "/tmp/fuzz_script_runner." + std::to_string(::getpid()) + ".txt";
  std::ofstream(path, std::ios::binary | std::ios::trunc)
      .write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
  std::vector<host::ScriptCommand> commands;
  try {
    commands = host::ReadScript(path);
  } catch (const host::ScriptError& e) {
    fuzzing::Check(e.line >= 1);
    return 0;
  }
  using Kind = host::ScriptCommand::Kind;
  std::uint64_t waits_ms = 0;
  std::vector<platform::Keystroke> keys;
  for (host::ScriptCommand& c : commands) {
    if (c.kind == Kind::kWait) waits_ms += static_cast<std::uint64_t>(c.a);
    if (c.kind == Kind::kKey) keys.push_back(c.key);
    // The BIOS leaves a 0000h keystroke after a break.
    if (c.kind == Kind::kCtrlBreak) keys.push_back({0, 0});
    if (c.kind == Kind::kShot || c.kind == Kind::kDump) c.file = "/dev/null";
  }
  // Long waits are kept by the clock alone; a minute of them is enough here.
  if (waits_ms > 60000) return 0;
  testing_support::TestMachine& tm = fuzzing::SharedMachine();
  platform::Machine& m = tm.machine();
  m.keys.Clear();
  const std::uint64_t start = m.clock.Nanos();
  host::ScriptRunner runner(std::move(commands));
  runner.Start(m);
  std::size_t typed = 0;
  // Each idle moves the clock to the next tick at least, or takes a command.
  const std::uint64_t bound = 4 * (keys.size() + 1) + (waits_ms + 600) / 50 + 2 * (size + 1);
  std::uint64_t idles = 0;
  while (runner.OnIdle(m, true)) {
    runner.OnTime(m);
    while (!m.keys.Empty()) {
      const platform::Keystroke k = m.keys.Pop();
      fuzzing::Check(typed < keys.size() && k.scan == keys[typed].scan && k.ascii == keys[typed].ascii);
      ++typed;
    }
    fuzzing::Check(++idles <= bound);
  }
  fuzzing::Check(typed == keys.size());
  fuzzing::Check(m.clock.Nanos() - start >= waits_ms * 1000000u);
  return 0;
}
