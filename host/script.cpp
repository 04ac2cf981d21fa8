/*
 * Turns script text into a list of commands and plays them on a machine's clock. ReadScript loads
 * a bounded amount of text and hands it to ParseScript, which checks the whole script, so that a
 * faulty one is refused before a command runs. ScriptRunner walks the list with next_; mark_ is
 * the time the script has reached and last_input_ the time of its latest input. Start must come
 * first, since it sets mark_. After that OnIdle gives the inputs and ordinary captures, while
 * Settle takes waits and `now` captures by time alone.
 */
#include "host/script.h"

#include <fcntl.h>
#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <cerrno>
#include <cstring>
#include <limits>
#include <sstream>

#include "host/capture.h"
#include "platform/pc_keys.h"

namespace host {

ScriptError::ScriptError(int l, const std::string& message)
    : std::runtime_error("script line " + std::to_string(l) + ": " + message), line(l) {}

namespace {

// A word of a script line as a message shows it: at most 80 bytes, with
// control and non-ASCII bytes as \xNN.
std::string Quoted(const std::string& word) {
  constexpr std::size_t kMax = 80;
  std::string out = "'";
  for (std::size_t i = 0; i < word.size() && i < kMax; ++i) {
    // Unsigned, or a byte above 0x7F could turn negative and index kHex out of bounds.
    const auto c = static_cast<unsigned char>(word[i]);
    if (c >= 0x20 && c < 0x7F) {
      out += static_cast<char>(c);
    } else {
      static const char kHex[] = "0123456789ABCDEF";
      out += "\\x";
      out += kHex[c >> 4];
      out += kHex[c & 15];
    }
  }
  out += word.size() > kMax ? "'..." : "'";
  return out;
}

// The mickeys one mouse command may move: what a 16-bit counter holds.
constexpr int kMaxMickeys = 32767;

// stol accepts a numeric prefix, so `used` must reach the end: `12ms` stops at 2 and is refused.
// It throws on no digits and on overflow, and the range check covers a long wider than int. `out`
// changes only on success.
bool ParseInt(const std::string& s, int& out) {
  if (s.empty()) return false;
  std::size_t used = 0;
  try {
    const long v = std::stol(s, &used, 10);
    if (used != s.size() || v < std::numeric_limits<int>::min() || v > std::numeric_limits<int>::max()) return false;
    out = static_cast<int>(v);
  } catch (...) {
    return false;
  }
  return true;
}

}  // namespace

bool KeyFromName(const std::string& name, platform::Keystroke& key) {
  using platform::PcKey;
  struct Named {
    const char* name;
    PcKey key;
  };
  static const Named kNamed[] = {
      {"Enter", PcKey::kEnter}, {"Esc", PcKey::kEsc},     {"Up", PcKey::kUp},   {"Down", PcKey::kDown},
      {"Left", PcKey::kLeft},   {"Right", PcKey::kRight}, {"Tab", PcKey::kTab}, {"Backspace", PcKey::kBackspace}};
  std::optional<PcKey> named;
  for (const Named& n : kNamed) {
    if (name == n.name) named = n.key;
  }
  for (int n = 1; n <= 10; ++n) {
    if (name == "F" + std::to_string(n)) named = platform::FunctionKey(n);
  }
  std::optional<platform::Keystroke> stroke;
  if (named) {
    stroke = platform::StrokeOf(*named, {});
  } else if (name == "Space") {
    stroke = platform::CharacterStroke(' ', {});
  } else if (name.size() == 1 && std::isprint(static_cast<unsigned char>(name[0]))) {
    stroke = platform::CharacterStroke(name[0], {});
  }
  if (!stroke) return false;
  key = *stroke;
  return true;
}

std::vector<ScriptCommand> ParseScript(std::istream& in) {
  std::vector<ScriptCommand> out;
  std::string text;
  int line_no = 0;
  while (std::getline(in, text)) {
    ++line_no;
    if (!text.empty() && text.back() == '\r') text.pop_back();
    // A UTF-8 byte-order mark may open the script.
    if (line_no == 1 && text.rfind("\xEF\xBB\xBF", 0) == 0) text.erase(0, 3);
    // A comment starts at '#', except in "key #".
    std::istringstream words(text);
    std::string cmd;
    if (!(words >> cmd) || cmd[0] == '#') continue;
    std::vector<std::string> args;
    for (std::string w; words >> w;) {
      // Only a '#' at the start of a word counts, so `shot a#1.png` keeps its name; in `key # #
      // hash` the first is the key and the second opens the comment.
      if (w[0] == '#' && !(cmd == "key" && args.empty())) break;
      args.push_back(w);
    }
    ScriptCommand c{};
    c.line = line_no;
    // Must run before args is indexed: `number` and the branches below do not check the bounds.
    auto need = [&](std::size_t n) {
      if (args.size() != n) {
        throw ScriptError(line_no, Quoted(cmd) + " takes " + std::to_string(n) + " argument" + (n == 1 ? "" : "s"));
      }
    };
    auto number = [&](std::size_t i, int& v) {
      if (!ParseInt(args[i], v)) throw ScriptError(line_no, Quoted(args[i]) + " is not a number");
    };
    if (cmd == "key") {
      need(1);
      if (args[0] == "CtrlBreak") {
        c.kind = ScriptCommand::Kind::kCtrlBreak;
      } else if (KeyFromName(args[0], c.key)) {
        c.kind = ScriptCommand::Kind::kKey;
      } else {
        throw ScriptError(line_no, "unknown key " + Quoted(args[0]));
      }
    } else if (cmd == "wait") {
      need(1);
      c.kind = ScriptCommand::Kind::kWait;
      number(0, c.a);
      if (c.a < 0) throw ScriptError(line_no, "a wait cannot be negative");
    } else if (cmd == "idle") {
      need(0);
      c.kind = ScriptCommand::Kind::kIdle;
    } else if (cmd == "mouse") {
      need(2);
      c.kind = ScriptCommand::Kind::kMouse;
      number(0, c.a);
      number(1, c.b);
      if (c.a < -kMaxMickeys || c.a > kMaxMickeys || c.b < -kMaxMickeys || c.b > kMaxMickeys)
        throw ScriptError(line_no, "a mouse move is at most " + std::to_string(kMaxMickeys) + " mickeys each way");
    } else if (cmd == "press" || cmd == "release") {
      need(1);
      c.kind = cmd == "press" ? ScriptCommand::Kind::kPress : ScriptCommand::Kind::kRelease;
      if (args[0] == "left") {
        c.a = 0;
      } else if (args[0] == "right") {
        c.a = 1;
      } else {
        throw ScriptError(line_no, "unknown button " + Quoted(args[0]));
      }
    } else if (cmd == "shot" || cmd == "dump") {
      // `now` is taken off first so that one argument is left to check; `shot now` alone writes to
      // a file called now.
      if (args.size() == 2 && args[1] == "now") {
        c.now = true;
        args.pop_back();
      }
      if (args.size() != 1) throw ScriptError(line_no, Quoted(cmd) + " takes a file and, optionally, 'now'");
      c.kind = cmd == "shot" ? ScriptCommand::Kind::kShot : ScriptCommand::Kind::kDump;
      c.file = args[0];
    } else {
      throw ScriptError(line_no, "unknown command " + Quoted(cmd));
    }
    out.push_back(std::move(c));
  }
  return out;
}

namespace {

#ifdef __EMSCRIPTEN__
// The file system emulation reads at the stream's position, which a pipe has
// not: the bytes are read through Node from wherever the pipe stands.
EM_JS(int, NodeReadAnywhere, (int fd, char* buf, int count), {
  try {
    // Descriptor 0 is used as Node's own standard input; others are the emulation's numbers and
    // are mapped to Node's.
    const nfd = fd == 0 ? 0 : FS.getStream(fd).nfd;
    return require('fs').readSync(nfd, HEAPU8, buf, count, null);
  } catch (e) {
    // No data yet: -2 makes ReadSome ask again instead of ending the script early.
    if (e.code == 'EAGAIN') return -2;
    return e.code == 'EOF' ? 0 : -1;
  }
});

ssize_t ReadSome(int fd, char* buf, std::size_t count) {
  while (true) {
    const int n = NodeReadAnywhere(fd, buf, static_cast<int>(count));
    if (n != -2) {
      if (n < 0) errno = EIO;
      return n;
    }
  }
}
#else
ssize_t ReadSome(int fd, char* buf, std::size_t count) { return ::read(fd, buf, count); }
#endif

}  // namespace

std::vector<ScriptCommand> ReadScript(const std::string& name) {
  const bool standard_input = name == "-";
  const std::string shown = standard_input ? std::string("standard input") : "script " + name;
  const int fd = standard_input ? 0 : ::open(name.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) throw std::invalid_argument("cannot read " + shown + ": " + std::strerror(errno));
  std::string text;
  std::array<char, 4096> buf;
  int error = 0;
  while (true) {
    const ssize_t n = ReadSome(fd, buf.data(), buf.size());
    if (n < 0 && errno == EINTR) continue;
    // Kept now, since close may change errno before the message is built.
    if (n < 0) error = errno;
    if (n <= 0) break;
    text.append(buf.data(), static_cast<std::size_t>(n));
    // An endless stream is refused, not held.
    if (text.size() > kMaxScriptBytes) break;
  }
  if (!standard_input) ::close(fd);
  if (error != 0) throw std::invalid_argument("cannot read " + shown + ": " + std::strerror(error));
  if (text.size() > kMaxScriptBytes)
    throw std::invalid_argument(shown + " is longer than " + std::to_string(kMaxScriptBytes >> 20) + " MB");
  std::istringstream in(text);
  return ParseScript(in);
}

// Settles at once, so that opening waits are counted and the first deadline is set before the
// first idle.
void ScriptRunner::Start(platform::Machine& m) {
  mark_ = m.clock.Nanos();
  Settle(m);
}

void ScriptRunner::Settle(platform::Machine& m) {
  using Kind = ScriptCommand::Kind;
  while (next_ < commands_.size()) {
    const ScriptCommand& c = commands_[next_];
    if (c.kind == Kind::kWait) {
      // Added to mark_, not to the current time, so a late idle does not stretch later waits: from
      // 0, `wait 100` and `wait 50` reach 150 ms even if it is now 170. The cast keeps the product
      // in 64 bits, as 5000 ms is 5,000,000,000 ns, past what 32 bits hold.
      mark_ += std::uint64_t(c.a) * 1000000u;
    } else if (!c.now || m.clock.Nanos() < mark_) {
      // Stops at a step that needs an idle, or at a `now` capture still ahead of the clock.
      break;
    } else if (c.kind == Kind::kShot) {
      WriteShot(c.file, m.vga);
    } else {
      WriteDump(c.file, m.vga);
    }
    ++next_;
  }
  m.SetDeadline(next_ < commands_.size() && commands_[next_].now ? mark_ : UINT64_MAX);
}

// Gives at most one input per call, then returns true so that the program can react to it;
// captures and idles loop on within the same call. The clock is moved forward here only when
// `pure` is set.
bool ScriptRunner::OnIdle(platform::Machine& m, bool pure) {
  using Kind = ScriptCommand::Kind;
  while (true) {
    Settle(m);
    const std::uint64_t now = m.clock.Nanos();
    // A capture made now comes at its deadline; until then the program goes on.
    if (next_ < commands_.size() && commands_[next_].now) {
      if (pure) m.AdvanceTo(m.NextEventNs());
      return true;
    }
    // The earliest moment the next step may happen.
    const std::uint64_t ready = std::max(mark_, last_input_ + (next_ < commands_.size() ? kSettleNs : kEndGraceNs));
    // An input at 1000 ms followed by `wait 5` gives max(1005, 1010), so the next step comes at
    // 1010 ms or later; with no step left, the end comes at 1500 ms or later. Before the first
    // input last_input_ is 0, so both margins count from the clock's zero.
    if (now < ready) {
      // In a plain wait loop, move on to the next event.
      if (pure) m.AdvanceTo(std::min(ready, m.NextEventNs()));
      return true;
    }
    if (next_ >= commands_.size()) return false;
    const ScriptCommand& c = commands_[next_++];
    switch (c.kind) {
      case Kind::kWait:
        continue;
      case Kind::kIdle:
        // The waits after it start at the idle it waited for.
        mark_ = now;
        continue;
      // A capture moves nothing: the waits after it go on from the one before.
      case Kind::kShot:
        WriteShot(c.file, m.vga);
        continue;
      case Kind::kDump:
        WriteDump(c.file, m.vga);
        continue;
      case Kind::kKey:
        m.TypeKey(c.key);
        break;
      case Kind::kCtrlBreak:
        m.CtrlBreak();
        break;
      case Kind::kMouse:
        m.mouse.Move(c.a, c.b);
        break;
      case Kind::kPress:
        m.mouse.Button(c.a, true);
        break;
      case Kind::kRelease:
        m.mouse.Button(c.a, false);
        break;
    }
    // An input was given: the program runs on it, and the waits after it
    // start with it.
    mark_ = now;
    last_input_ = now;
    // A `now` capture behind the input needs its deadline set before the program goes on; one with
    // no wait between is taken here.
    Settle(m);
    return true;
  }
}

// A call before the moment has come takes no capture and sets the same deadline again.
void ScriptRunner::OnTime(platform::Machine& m) { Settle(m); }

}  // namespace host
