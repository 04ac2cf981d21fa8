#include "host/run.h"

#include <unistd.h>

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <memory>
#include <optional>

#include "host/headless_host.h"
#include "host/local_time.h"
#include "host/options.h"
#include "host/script.h"
#include "host/shipped_files.h"
#include "platform/machine.h"
#include "platform/overlay_filesystem.h"

extern char** environ;

namespace host {
namespace {

std::map<std::string, std::string> ProcessEnvironment() {
  std::map<std::string, std::string> env;
  for (char** e = environ; e && *e; ++e) {
    const std::string kv = *e;
    const auto eq = kv.find('=');
    if (eq != std::string::npos && eq > 0) env[kv.substr(0, eq)] = kv.substr(eq + 1);
  }
  return env;
}

// A data folder named with --data, when the program may write there, is
// itself; any other (beside the program, in the build tree or installed) is
// read as it is, with the settings the program writes kept in the user's own
// folder, so that the shipped settings stay as built. `data` is set to the
// data folder's files.
std::unique_ptr<platform::FileSystem> DataFileSystem(const std::string& data_dir, bool named,
                                                     const platform::HostFileCalls& calls,
                                                     const platform::DirectoryFileSystem*& data) {
  auto lower = std::make_unique<platform::DirectoryFileSystem>(data_dir, calls);
  data = lower.get();
  if (named && ::access(data_dir.c_str(), W_OK) == 0) return lower;
  std::filesystem::path user;
  // A relative XDG_CONFIG_HOME is not a place: the rule is to ignore it.
  if (const char* xdg = std::getenv("XDG_CONFIG_HOME"); xdg && *xdg == '/') {
    user = std::filesystem::path(xdg) / "anatomy";
  } else if (const char* home = std::getenv("HOME"); home && *home) {
    user = std::filesystem::path(home) / ".config" / "anatomy";
  } else {
    return lower;
  }
  std::error_code ec;
  std::filesystem::create_directories(user, ec);
  return std::make_unique<platform::OverlayFileSystem>(
      std::move(lower), std::make_unique<platform::DirectoryFileSystem>(user.string(), calls));
}

// Names each data file the run could not use, or read changed from the
// shipped one; a run that would have ended well ends with
// platform::kExitDamagedData instead.
int ReportDamagedData(platform::Machine& m, const platform::DirectoryFileSystem& data, int code) {
  NoteChangedShippedFiles(data, m.damaged_files);
  for (const platform::DamagedFile& f : m.damaged_files.List())
    std::cerr << "anatomy: " << f.name << ": " << f.what << "\n";
  return code == 0 && !m.damaged_files.Empty() ? platform::kExitDamagedData : code;
}

}  // namespace

int Main(const std::vector<std::string>& args, const std::string& binary_path, const Program& program,
         WindowHost window) {
  // Past a file-size limit a write fails and takes its error path instead of
  // ending the process.
  std::signal(SIGXFSZ, SIG_IGN);
  Options opt;
  std::vector<ScriptCommand> script;
  try {
    opt = ParseOptions(args);
    if (!opt.script.empty()) script = ReadScript(opt.script);
  } catch (const std::exception& e) {
    std::cerr << "anatomy: " << e.what() << "\n" << UsageText();
    return 2;
  }
  if (opt.help) {
    std::cout << (program.help ? program.help : UsageText());
    return 0;
  }
  if (opt.version) {
    std::cout << "anatomy " << (program.version ? program.version : "") << "\n";
    return 0;
  }

  const std::string data_dir = FindDataDir(opt.data_dir, binary_path);
  // Checked before anything is made for it, in the user's folder or elsewhere.
  if (const std::string fault = DataDirFault(data_dir); !fault.empty()) {
    std::cerr << "anatomy: " << fault << "\n";
    return opt.data_dir.empty() ? 1 : 2;
  }
  if (!opt.atlas_dir.empty()) return program.atlas(opt.atlas_dir, data_dir);

  platform::MachineConfig cfg;
  if (opt.heap_bytes) cfg.heap_bytes = opt.heap_bytes;
  cfg.mouse_installed = !opt.no_mouse;
  cfg.environment = ProcessEnvironment();
  cfg.args = opt.program_args;
  cfg.seed = opt.seed;
  cfg.max_time_ns = opt.max_time_ms * 1000000u;
  // Headless runs start at a fixed time of day, so that they repeat exactly.
  cfg.start_ns = opt.headless ? std::uint64_t{9} * 3600 * 1000000000u : LocalTimeOfDayNs();
  if (cfg.max_time_ns) cfg.max_time_ns += cfg.start_ns;
  cfg.sound_card.present = !opt.no_sound_card;
  cfg.sound_card.port = opt.sb_port;
  cfg.sound_card.irq = opt.sb_irq;
  cfg.sound_card.fm_timer_delay_ns = opt.fm_timer_delay_ms * 1000000u;
  cfg.sound_card.fm_rests = !opt.no_fm_rest;

  const platform::DirectoryFileSystem* data = nullptr;
  platform::Machine machine(cfg, DataFileSystem(data_dir, !opt.data_dir.empty(), program.file_calls, data));
  machine.audio.SetVolume(opt.volume);
  machine.speaker_sound.SetCone(true);
  ScriptRunner runner(std::move(script));
  try {
    if (opt.headless) {
      // Without a WAV file nobody hears the sound: it is not computed.
      machine.audio.SetListening(!opt.wav.empty());
      HeadlessHost headless(std::move(runner),
                            opt.wav.empty() ? nullptr : std::make_unique<WavWriter>(opt.wav, platform::kAudioRate));
      machine.SetHost(&headless);
      const int code = platform::RunProgram(program.main);
      machine.SetHost(nullptr);
      headless.Finish(machine);
      return ReportDamagedData(machine, *data, code);
    }
    std::optional<ScriptRunner> window_script;
    if (!opt.script.empty()) window_script.emplace(std::move(runner));
    const int code = window(
        machine, std::move(window_script),
        WindowOptions{opt.window_width, opt.window_height, opt.gpu, opt.audio_stats, opt.audio_buffer}, program.main);
    return ReportDamagedData(machine, *data, code);
  } catch (const std::exception& e) {
    std::cerr << "anatomy: " << e.what() << "\n";
    return 2;
  }
}

}  // namespace host
