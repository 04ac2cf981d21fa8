/*
 * Writes an output file under a temporary name and renames it over the target once it is flushed
 * and closed without error. A NewFile owns both the stream and the temporary file until PutInPlace
 * succeeds; before that, its destructor closes and removes them. Callers write through the stream,
 * then call PutInPlace once.
 */
#include "atlas/new_file.h"

#include <fcntl.h>
#include <unistd.h>

#include <random>
#include <stdexcept>
#include <string>

namespace atlas {
namespace {

namespace fs = std::filesystem;

// What stands in `path`'s place that the atlas does not write over; "" when nothing.
std::string InTheWay(const fs::path& path, fs::file_type wanted) {
  std::error_code ec;
  // symlink_status looks at the link itself, where status would report what it points to.
  const fs::file_type t = fs::symlink_status(path, ec).type();
  if (t == fs::file_type::symlink) return "is a link; it is not followed";
  if (t != fs::file_type::not_found && t != fs::file_type::none && t != wanted)
    return wanted == fs::file_type::directory ? "is not a folder" : "is not a plain file";
  return {};
}

}  // namespace

NewFile::NewFile(fs::path path) : path_(std::move(path)) {
  if (const std::string fault = InTheWay(path_, fs::file_type::regular); !fault.empty())
    throw std::runtime_error(path_.string() + ": " + fault);
  static std::random_device random;
  for (int attempt = 0; attempt < 8 && !stream_; ++attempt) {
    // In the target's own folder, so that the later rename stays within one file system.
    temp_ = path_.parent_path() / ("." + path_.filename().string() + "." + std::to_string(random()) + ".tmp");
    // O_EXCL makes the open fail when the name is taken, even by a link; that failure draws
    // another random name, while other open errors end the attempts.
    const int fd = ::open(temp_.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
    if (fd < 0) {
      if (errno == EEXIST) continue;
      break;
    }
    stream_ = ::fdopen(fd, "wb");
    if (!stream_) ::close(fd);
  }
  if (!stream_) {
    temp_.clear();
    throw std::runtime_error(path_.string() + ": cannot be written");
  }
}

NewFile::~NewFile() {
  if (stream_) std::fclose(stream_);
  std::error_code ec;
  if (!temp_.empty()) fs::remove(temp_, ec);
}

void NewFile::PutInPlace() {
  // fflush reports the bytes still buffered, ferror a write that failed earlier.
  const bool written = std::fflush(stream_) == 0 && !std::ferror(stream_);
  const bool closed = std::fclose(stream_) == 0;
  // fclose gives up the stream even when it fails, so the destructor must not close it again.
  stream_ = nullptr;
  std::error_code ec;
  // A rename puts the file in the place of a link, never through it.
  if (written && closed) fs::rename(temp_, path_, ec);
  if (!written || !closed || ec) throw std::runtime_error(path_.string() + ": cannot be written");
  // Leaves the destructor nothing to remove; after a throw above, the name is still set and the
  // temporary file goes.
  temp_.clear();
}

cairo_status_t WriteToStream(void* closure, const unsigned char* data, unsigned int length) {
  // A short count puts the surface into an error state, which a later status check sees.
  return std::fwrite(data, 1, length, static_cast<std::FILE*>(closure)) == length ? CAIRO_STATUS_SUCCESS
                                                                                  : CAIRO_STATUS_WRITE_ERROR;
}

void MakeFolder(const fs::path& dir, bool link_allowed) {
  if (const std::string fault = link_allowed ? "" : InTheWay(dir, fs::file_type::directory); !fault.empty())
    throw std::runtime_error(dir.string() + ": " + fault);
  std::error_code ec;
  fs::create_directories(dir, ec);
  if (ec || !fs::is_directory(dir)) throw std::runtime_error(dir.string() + ": cannot be made (" + ec.message() + ")");
}

}  // namespace atlas
