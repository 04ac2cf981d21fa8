// The scripted-run interface: commands that drive the program and capture it.
#pragma once

#include <cstdint>
#include <istream>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/keyboard.h"
#include "platform/machine.h"

namespace host {

struct ScriptError : std::runtime_error {
  ScriptError(int line, const std::string& message);
  int line;
};

struct ScriptCommand {
  enum class Kind { kKey, kCtrlBreak, kWait, kIdle, kMouse, kPress, kRelease, kShot, kDump };
  Kind kind;
  platform::Keystroke key{};
  int a = 0;  // wait ms, mouse dx, button (0 left, 1 right)
  int b = 0;  // mouse dy
  std::string file;
  bool now = false;  // a shot or dump that acts at its time, idle or not
  int line = 0;
};

// Parses a script; throws ScriptError naming the line of the first fault.
std::vector<ScriptCommand> ParseScript(std::istream& in);
// Reads and parses the script file `name`, "-" standard input; throws
// std::invalid_argument when it cannot be read (a folder, a closed input), or
// ScriptError.
std::vector<ScriptCommand> ReadScript(const std::string& name);
// A key name of the script (Enter, Esc, F1, "a", ...) as a keystroke.
bool KeyFromName(const std::string& name, platform::Keystroke& key);

// Runs a script at the program's idle points. The waits follow one another
// on the program's clock: each starts where the step before it ended (the
// start, an input, an idle, or the wait before; a capture moves nothing), so
// `wait A` then `wait B` is `wait A+B`. A command other than wait acts at the first idle at
// or after that moment and at least kSettleNs after the last input, so that
// the program has taken in that input; when the script has ended, the
// program is ended at the first idle at least kEndGraceNs after the last
// input. A shot or dump marked `now` does not wait for an idle: the clock
// stops at its moment, wherever the program is.
class ScriptRunner {
 public:
  static constexpr std::uint64_t kSettleNs = 10'000'000;
  static constexpr std::uint64_t kEndGraceNs = 500'000'000;
  explicit ScriptRunner(std::vector<ScriptCommand> commands) : commands_(std::move(commands)) {}
  // The run starts: the waits count from the machine's clock now.
  void Start(platform::Machine& m);
  // Returns false when the script has ended and the program is idle: the host
  // then ends the program as a window close would.
  bool OnIdle(platform::Machine& m, bool pure);
  // As the clock moves, and at the deadline the runner sets: a `shot ... now`
  // or `dump ... now` whose moment has come acts at once.
  void OnTime(platform::Machine& m);

 private:
  // Takes the waits and the captures made now that are due, and sets the
  // machine's deadline at the next capture made now.
  void Settle(platform::Machine& m);
  std::vector<ScriptCommand> commands_;
  std::size_t next_ = 0;
  std::uint64_t mark_ = 0;  // where the script has got to on the clock
  std::uint64_t last_input_ = 0;
};

}  // namespace host
