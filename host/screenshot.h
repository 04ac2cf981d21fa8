// The window's screenshot key: the screen as PNG files in the user's pictures
// folder, named by date and time.
#pragma once

#include <ctime>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>

#include "platform/video.h"

namespace host {

using EnvLookup = std::function<std::optional<std::string>(const std::string&)>;

// $XDG_PICTURES_DIR, else its line in the user's user-dirs.dirs, else
// ~/Pictures; empty when there is no home folder either.
std::filesystem::path PicturesFolder(const EnvLookup& env);
// The folder a user-dirs.dirs text gives for XDG_PICTURES_DIR ($HOME
// replaced), or nothing.
std::optional<std::filesystem::path> UserDirsPictures(const std::string& text, const std::string& home);
// "anatomy-2027-01-03-124501": the name of a screenshot taken at `t`.
std::string ShotStem(const std::tm& t);

// Writes STEM.png (320 x 200) and STEM-WxH.png (the 4:3 picture as a window
// of `window_width` x `window_height` shows it) into `folder`, made when
// missing, with a number added to STEM when such files exist. Returns the
// path of the first; throws std::runtime_error when they cannot be written.
std::filesystem::path SaveScreenshot(const platform::Vga& vga, const std::filesystem::path& folder,
                                     const std::string& stem, int window_width, int window_height);

}  // namespace host
