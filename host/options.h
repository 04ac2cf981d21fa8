// The command line of the program binary.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace host {

struct Options {
  bool headless = false;
  std::string script;  // "" none, "-" standard input
  std::string data_dir;
  std::optional<std::uint32_t> seed;
  std::uint64_t max_time_ms = 0;
  bool no_mouse = false;
  std::size_t heap_bytes = 0;  // 0: the default
  int window_width = 0;        // 0: chosen from the desktop
  int window_height = 0;
  bool gpu = false;  // --renderer gpu: the picture through SDL's renderer
  bool audio_stats = false;
  int audio_buffer = 0;  // samples a device buffer; 0: the default
  std::vector<std::string> program_args;
  // The sound card and the audio output.
  bool no_sound_card = false;
  std::uint16_t sb_port = 0x220;
  int sb_irq = 7;
  std::uint64_t fm_timer_delay_ms = 0;  // the FM chip's timers answer only after this
  bool no_fm_rest = false;              // clock the FM chip even while it is silent
  std::string wav;                      // headless: the audio output into this file
  int volume = 100;
  std::string atlas_dir;  // --atlas: write every lesson screen there, then end
  bool help = false;      // --help, -h, /?: print the help text and end
  bool version = false;   // --version, -V
};

// Throws std::invalid_argument with a message for the user.
Options ParseOptions(const std::vector<std::string>& args);
std::string UsageText();

// The data directory: the option, else the current directory when it holds the
// program's data, else the data built or installed beside the binary.
std::string FindDataDir(const std::string& option, const std::string& binary_path);
// Why `dir` cannot be the data folder (it does not exist, or is not a folder); empty when it can.
std::string DataDirFault(const std::string& dir);

}  // namespace host
