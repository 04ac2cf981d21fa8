// The digests of the data files as the build made them, kept beside them,
// so that a file changed since (bytes added, bits flipped) can be named.
#pragma once

#include <set>
#include <string>
#include <vector>

#include "platform/damaged_files.h"
#include "platform/filesystem.h"

namespace host {

// The manifest's name in the data folder.
inline constexpr const char* kManifestName = "manifest.crc";

// One line a data file of `dir` (a DOS name), in name order: its CRC-32 (8
// hex digits), its size and its name. The settings, temporary files and the
// manifest itself are left out.
std::string ManifestOf(const std::string& dir);

// Of `names` (files of `dir`), those whose size or CRC-32 differs from the
// folder's manifest, in name order; none when the folder has no manifest.
std::vector<std::string> ChangedShippedFiles(const std::string& dir, const std::set<std::string>& names);

// Notes each file of `data` read this run that differs from the shipped one
// (a file noted already keeps what was said of it).
void NoteChangedShippedFiles(const platform::DirectoryFileSystem& data, platform::DamagedFiles& damaged);

}  // namespace host
