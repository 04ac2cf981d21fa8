#include "host/shipped_files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <zlib.h>

#include <array>
#include <cinttypes>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <sstream>

#include "platform/filesystem.h"

namespace host {
namespace {

namespace fs = std::filesystem;

struct Digest {
  std::uint32_t crc = 0;
  std::uint64_t size = 0;
  bool operator==(const Digest&) const = default;
};

// A data file has a DOS name, NAME.EXT of at most 8 and 3 characters (what
// else the folder holds, such as the build's own files, is none); the
// settings, temporary files and the manifest are not shipped as they stand.
bool Shipped(const std::string& name) {
  const std::string upper = platform::UpperDosName(name);
  const auto dot = upper.find('.');
  const bool dos_name = dot != std::string::npos && dot >= 1 && dot <= 8 && upper.size() - dot - 1 <= 3 &&
                        upper.find('.', dot + 1) == std::string::npos;
  return dos_name && upper != "SET.DAT" && upper != platform::UpperDosName(kManifestName) && !upper.ends_with(".TMP");
}

// The digest of a plain file, read to its end without waiting on a pipe;
// nothing when it cannot be read whole.
std::optional<Digest> DigestOf(const fs::path& path) {
  const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) return std::nullopt;
  struct stat st {};
  std::optional<Digest> d;
  if (::fstat(fd, &st) == 0 && S_ISREG(st.st_mode)) {
    d = Digest{static_cast<std::uint32_t>(::crc32(0, nullptr, 0)), 0};
    std::array<unsigned char, 65536> buf;
    ssize_t n = 0;
    while ((n = ::read(fd, buf.data(), buf.size())) > 0) {
      d->crc = static_cast<std::uint32_t>(::crc32(d->crc, buf.data(), static_cast<uInt>(n)));
      d->size += static_cast<std::uint64_t>(n);
    }
    if (n < 0) d.reset();
  }
  ::close(fd);
  return d;
}

// The manifest's digests by upper-case name; nothing when there is none.
std::optional<std::map<std::string, Digest>> ReadManifest(const std::string& dir) {
  std::ifstream in(fs::path(dir) / kManifestName);
  if (!in) return std::nullopt;
  std::map<std::string, Digest> digests;
  std::string line;
  while (std::getline(in, line)) {
    std::istringstream words(line);
    std::string crc, name;
    Digest d;
    if (!(words >> crc >> d.size >> name) || crc.size() != 8) continue;
    d.crc = static_cast<std::uint32_t>(std::stoul(crc, nullptr, 16));
    digests[platform::UpperDosName(name)] = d;
  }
  return digests;
}

}  // namespace

std::string ManifestOf(const std::string& dir) {
  std::map<std::string, Digest> files;
  std::error_code ec;
  for (const auto& e : fs::directory_iterator(dir, ec)) {
    const std::string name = e.path().filename().string();
    if (!Shipped(name) || !e.is_regular_file(ec)) continue;
    if (const auto d = DigestOf(e.path())) files[name] = *d;
  }
  std::string text;
  for (const auto& [name, d] : files) {
    char line[64];
    std::snprintf(line, sizeof line, "%08" PRIx32 " %" PRIu64 " ", d.crc, d.size);
    text += line + name + "\n";
  }
  return text;
}

std::vector<std::string> ChangedShippedFiles(const std::string& dir, const std::set<std::string>& names) {
  const auto manifest = ReadManifest(dir);
  if (!manifest) return {};
  std::vector<std::string> changed;
  for (const std::string& name : names) {
    const auto it = manifest->find(platform::UpperDosName(name));
    if (it == manifest->end()) continue;
    // A size that differs tells without reading the file.
    std::error_code ec;
    const auto size = fs::file_size(fs::path(dir) / name, ec);
    if (ec) continue;
    if (size != it->second.size || DigestOf(fs::path(dir) / name) != std::optional<Digest>(it->second))
      changed.push_back(name);
  }
  return changed;
}

void NoteChangedShippedFiles(const platform::DirectoryFileSystem& data, platform::DamagedFiles& damaged) {
  for (const std::string& name : ChangedShippedFiles(data.Dir(), data.OpenedForReading()))
    damaged.Note(name, "differs from the shipped file");
}

}  // namespace host
