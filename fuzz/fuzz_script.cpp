// The script parser on any text. A script it takes holds only commands in
// their ranges; one it refuses is named by a short message of printable
// characters.
#include <cstdint>
#include <sstream>
#include <string>

#include "fuzz_support.h"
#include "host/script.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::istringstream in(std::string(reinterpret_cast<const char*>(data), size));
  using Kind = host::ScriptCommand::Kind;
  try {
    int line = 0;
    for (const host::ScriptCommand& c : host::ParseScript(in)) {
      fuzzing::Check(c.line > line);
      line = c.line;
      switch (c.kind) {
        case Kind::kWait:
          fuzzing::Check(c.a >= 0);
          break;
        case Kind::kMouse:
          fuzzing::Check(c.a >= -32767 && c.a <= 32767 && c.b >= -32767 && c.b <= 32767);
          break;
        case Kind::kPress:
        case Kind::kRelease:
          fuzzing::Check(c.a == 0 || c.a == 1);
          break;
        case Kind::kShot:
        case Kind::kDump:
          fuzzing::Check(!c.file.empty());
          break;
        default:
          break;
      }
    }
  } catch (const host::ScriptError& e) {
    const std::string message = e.what();
    fuzzing::Check(e.line >= 1);
    fuzzing::Check(message.size() <= 480);
    for (const char ch : message) fuzzing::Check(ch >= 0x20 && ch < 0x7F);
  }
  return 0;
}
