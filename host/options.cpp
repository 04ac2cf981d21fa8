/*
 * Turns the command line into Options and picks the data folder. ParseOptions walks the arguments
 * once, and its value helper moves the same index on past an option's value. Numbers and ports go
 * through ParseNumber and ParsePort, which throw rather than clamp. FindDataDir only chooses a
 * folder; DataDirFault is the separate check that it exists.
 */
#include "host/options.h"

#include <filesystem>
#include <stdexcept>

namespace host {
namespace {

std::uint64_t ParseNumber(const std::string& opt, const std::string& v, std::uint64_t max) {
  std::size_t used = 0;
  unsigned long long n = 0;
  try {
    n = std::stoull(v, &used, 10);
  } catch (...) {
    // No non-empty text has length 0, so a failed conversion is refused below with the same
    // message as trailing text, such as 12x, where used is 2 and the length 3.
    used = 0;
  }
  // The minus sign needs its own test because stoull accepts it and wraps the value round.
  if (v.empty() || v[0] == '-' || used != v.size() || n > max) {
    throw std::invalid_argument(opt + " needs a whole number, not '" + v + "'");
  }
  return n;
}

// A card port in hexadecimal (220 or 0x220), from 200h to 2F0h in steps of 10h.
std::uint16_t ParsePort(const std::string& opt, const std::string& v) {
  std::string digits = v;
  if (digits.rfind("0x", 0) == 0 || digits.rfind("0X", 0) == 0) digits = digits.substr(2);
  std::size_t used = 0;
  unsigned long n = 0;
  try {
    n = std::stoul(digits, &used, 16);
  } catch (...) {
    used = 0;
  }
  // The empty test catches a bare 0x, where used and the length are both 0. A port such as 225 is
  // in range but leaves 5 over a step of 10h.
  if (digits.empty() || used != digits.size() || n < 0x200 || n > 0x2F0 || n % 0x10 != 0) {
    throw std::invalid_argument(opt + " needs a port from 200 to 2F0 (hexadecimal, in steps of 10), not '" + v + "'");
  }
  return static_cast<std::uint16_t>(n);
}

// The file that marks a data directory.
constexpr const char* kMarker = "korib.dat";

// With the error code a folder that cannot be looked into counts as holding no data, instead of
// throwing.
bool HoldsData(const std::filesystem::path& dir) {
  std::error_code ec;
  return std::filesystem::exists(dir / kMarker, ec);
}

}  // namespace

Options ParseOptions(const std::vector<std::string>& args) {
  Options o;
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& a = args[i];
    // Takes the next argument whatever it looks like, even one starting with dashes. The loop's
    // own increment then steps past it.
    auto value = [&]() -> const std::string& {
      if (i + 1 >= args.size()) throw std::invalid_argument(a + " needs a value");
      return args[++i];
    };
    if (a == "--help" || a == "-h" || a == "/?") {
      o.help = true;
    } else if (a == "--version" || a == "-V") {
      o.version = true;
    } else if (a == "--headless") {
      o.headless = true;
    } else if (a == "--script") {
      o.script = value();
    } else if (a == "--data") {
      o.data_dir = value();
      // FindDataDir reads an empty string as no option given, so an empty value must stop here.
      if (o.data_dir.empty()) throw std::invalid_argument("--data needs a folder, not ''");
    } else if (a == "--seed") {
      o.seed = static_cast<std::uint32_t>(ParseNumber(a, value(), 0xFFFFFFFFu));
    } else if (a == "--max-time") {
      // The limit keeps the later conversion to nanoseconds in 64 bits: 2^40 ms is about 1.1e18
      // ns.
      o.max_time_ms = ParseNumber(a, value(), 1ull << 40);
    } else if (a == "--no-mouse") {
      o.no_mouse = true;
    } else if (a == "--window") {
      const std::string& v = value();
      const auto x = v.find('x');
      if (x == std::string::npos) throw std::invalid_argument("--window needs WIDTHxHEIGHT, not '" + v + "'");
      // The split is at the first x, so 640x480 gives 640 and 480. In 640x480x2 the height text is
      // 480x2, which ParseNumber refuses.
      o.window_width = static_cast<int>(ParseNumber(a, v.substr(0, x), 16384));
      o.window_height = static_cast<int>(ParseNumber(a, v.substr(x + 1), 16384));
      if (o.window_width == 0 || o.window_height == 0) throw std::invalid_argument("--window cannot be empty");
    } else if (a == "--renderer") {
      const std::string& v = value();
      if (v != "surface" && v != "gpu") throw std::invalid_argument("--renderer takes surface or gpu, not '" + v + "'");
      o.gpu = v == "gpu";
    } else if (a == "--audio-stats") {
      o.audio_stats = true;
    } else if (a == "--audio-buffer") {
      const std::string& v = value();
      o.audio_buffer = static_cast<int>(ParseNumber(a, v, 4096));
      // The lower bound also refuses 0, which in Options stands for the default size.
      if (o.audio_buffer < 128) throw std::invalid_argument(a + " takes 128 to 4096 samples, not '" + v + "'");
    } else if (a == "--heap") {
      o.heap_bytes = ParseNumber(a, value(), 1u << 20);
    } else if (a == "--no-sound-card") {
      o.no_sound_card = true;
    } else if (a == "--sb-port") {
      o.sb_port = ParsePort(a, value());
    } else if (a == "--sb-irq") {
      const std::string& v = value();
      const auto line = static_cast<int>(ParseNumber(a, v, 7));
      if (line != 2 && line != 3 && line != 5 && line != 7) {
        throw std::invalid_argument(a + " takes 2, 3, 5 or 7, not '" + v + "'");
      }
      o.sb_irq = line;
    } else if (a == "--fm-timer-delay") {
      o.fm_timer_delay_ms = ParseNumber(a, value(), 1ull << 32);
    } else if (a == "--no-fm-rest") {
      o.no_fm_rest = true;
    } else if (a == "--atlas") {
      o.atlas_dir = value();
    } else if (a == "--wav") {
      o.wav = value();
    } else if (a == "--volume") {
      o.volume = static_cast<int>(ParseNumber(a, value(), 100));
    } else if (a.size() > 2 && a.rfind("--", 0) == 0) {
      throw std::invalid_argument("unknown option " + a);
    } else {
      o.program_args.push_back(a);
    }
  }
  return o;
}

std::string UsageText() {
  return "usage: anatomy [--headless] [--script FILE|-] [--data DIR] [--seed N] [--max-time MS]\n"
         "       anatomy --atlas DIR [--data DIR]\n"
         "               [--no-mouse] [--heap BYTES] [--window WxH] [--renderer surface|gpu] [--audio-stats]\n"
         "               [--audio-buffer SAMPLES] [--no-sound-card] "
         "[--sb-port HEX] [--sb-irq N]\n"
         "               [--fm-timer-delay MS] [--no-fm-rest] [--wav FILE] [--volume 0-100] [/S | /B2x0]\n"
         "       anatomy --help | --version\n";
}

std::string DataDirFault(const std::string& dir) {
  std::error_code ec;
  // A failed lookup gives a status that exists() denies, so it is reported as a missing folder.
  const auto status = std::filesystem::status(dir, ec);
  if (!std::filesystem::exists(status)) return "data folder '" + dir + "' does not exist";
  if (!std::filesystem::is_directory(status)) return "data folder '" + dir + "' is not a folder";
  return {};
}

std::string FindDataDir(const std::string& option, const std::string& binary_path) {
  namespace fs = std::filesystem;
  // A named folder is returned without looking for the marker file in it.
  if (!option.empty()) return option;
  std::error_code ec;
  if (HoldsData(fs::current_path(ec))) return ".";
  const fs::path bin_dir = fs::absolute(binary_path, ec).parent_path();
  for (const fs::path& p : {bin_dir / "data", bin_dir / ".." / "share" / "anatomy"}) {
    if (HoldsData(p)) return p.string();
  }
  // Even when no place holds the marker the result is a path, never empty, so the caller has to
  // check it.
  return (bin_dir / "data").string();
}

}  // namespace host
