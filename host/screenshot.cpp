/*
 * Finds the pictures folder from the environment and writes the current screen there as two PNG
 * files. PicturesFolder tries its sources in order and returns an empty path when all fail, which
 * SaveScreenshot turns into an exception. SaveScreenshot then picks a name free for both files,
 * writes the plain capture, and sends the same screen through the converter and the scaler for the
 * second one.
 */
#include "host/screenshot.h"

#include <algorithm>
#include <cstdio>
#include <sstream>
#include <stdexcept>
#include <vector>

#include "host/capture.h"
#include "host/frame_converter.h"
#include "host/frame_layout.h"
#include "host/frame_scaler.h"

namespace host {
namespace {

// A read error ends the text just as the end of the file does; only a failed open gives nothing.
std::optional<std::string> Read(const std::filesystem::path& p) {
  std::FILE* f = std::fopen(p.c_str(), "rb");
  if (!f) return std::nullopt;
  std::string text;
  char buf[4096];
  while (const std::size_t n = std::fread(buf, 1, sizeof buf, f)) text.append(buf, n);
  std::fclose(f);
  return text;
}

// The picture as the window's 4:3 rectangle shows it, as RGB.
std::vector<std::uint8_t> ScaledRgb(const platform::Vga& vga, int width, int height) {
  FrameConverter converter;
  std::vector<std::uint32_t> picture(std::size_t{platform::kScreenWidth} * platform::kScreenHeight);
  converter.Convert(vga, picture.data(), platform::kScreenWidth);
  FrameScaler scaler;
  scaler.SetWindow(width, height);
  std::vector<std::uint32_t> out(static_cast<std::size_t>(width) * static_cast<std::size_t>(height));
  // The output buffer is new, so every row is marked as changed.
  ChangedRows all;
  all.fill(true);
  scaler.Scale(picture.data(), all, out.data(), width);
  std::vector<std::uint8_t> rgb;
  rgb.reserve(out.size() * 3);
  for (const std::uint32_t p : out) {
    // Each cast keeps the low byte: 0x00AA5500 becomes AA, 55, 00.
    rgb.push_back(static_cast<std::uint8_t>(p >> 16));
    rgb.push_back(static_cast<std::uint8_t>(p >> 8));
    rgb.push_back(static_cast<std::uint8_t>(p));
  }
  return rgb;
}

}  // namespace

std::optional<std::filesystem::path> UserDirsPictures(const std::string& text, const std::string& home) {
  std::istringstream in(text);
  const std::string key = "XDG_PICTURES_DIR=";
  for (std::string line; std::getline(in, line);) {
    const auto start = line.find_first_not_of(" \t");
    // The key must be the first thing after the blanks, so a line commented out with '#' never
    // matches.
    if (start == std::string::npos || line.compare(start, key.size(), key) != 0) continue;
    std::string value = line.substr(start + key.size());
    if (value.size() >= 2 && value.front() == '"' && value.back() == '"') value = value.substr(1, value.size() - 2);
    // `$HOME/Shots` with home `/home/u` gives `/home/u/Shots`; a value without $HOME must be an
    // absolute path.
    if (value.rfind("$HOME", 0) == 0) {
      value = home + value.substr(5);
    } else if (value.empty() || value[0] != '/') {
      return std::nullopt;
    }
    return std::filesystem::path(value);
  }
  return std::nullopt;
}

std::filesystem::path PicturesFolder(const EnvLookup& env) {
  if (const auto dir = env("XDG_PICTURES_DIR"); dir && !dir->empty()) return *dir;
  const std::string home = env("HOME").value_or("");
  std::filesystem::path config;
  if (const auto xdg = env("XDG_CONFIG_HOME"); xdg && !xdg->empty()) {
    config = *xdg;
  } else if (!home.empty()) {
    config = std::filesystem::path(home) / ".config";
  }
  if (!config.empty()) {
    if (const auto text = Read(config / "user-dirs.dirs")) {
      if (auto dir = UserDirsPictures(*text, home)) return *dir;
    }
  }
  if (home.empty()) return {};
  return std::filesystem::path(home) / "Pictures";
}

std::string ShotStem(const std::tm& t) {
  char name[64];
  // std::tm counts years from 1900 and months from 0, so 127 and 0 print as 2027-01.
  std::snprintf(name, sizeof name, "anatomy-%04d-%02d-%02d-%02d%02d%02d", t.tm_year + 1900, t.tm_mon + 1, t.tm_mday,
                t.tm_hour, t.tm_min, t.tm_sec);
  return name;
}

std::filesystem::path SaveScreenshot(const platform::Vga& vga, const std::filesystem::path& folder,
                                     const std::string& stem, int window_width, int window_height) {
  if (folder.empty()) throw std::runtime_error("no pictures folder (HOME is not set)");
  std::error_code ec;
  std::filesystem::create_directories(folder, ec);
  const FrameLayout rect = ComputeFrameLayout(std::max(window_width, 1), std::max(window_height, 1));
  const std::string size = "-" + std::to_string(rect.width) + "x" + std::to_string(rect.height);
  std::string name = stem;
  // One number serves both names, so the pair keeps a common stem: when either file of `s` exists,
  // `s-2` is tried, then `s-3`. An error from exists counts as a free name and ends the loop.
  for (int n = 2; std::filesystem::exists(folder / (name + ".png"), ec) ||
                  std::filesystem::exists(folder / (name + size + ".png"), ec);
       ++n) {
    name = stem + "-" + std::to_string(n);
  }
  const std::filesystem::path small = folder / (name + ".png");
  WriteShot(small.string(), vga);
  WritePng((folder / (name + size + ".png")).string(), ScaledRgb(vga, rect.width, rect.height), rect.width,
           rect.height);
  return small;
}

}  // namespace host
