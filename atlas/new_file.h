// A file the atlas writes: made new beside its place and renamed into it, so
// that a link planted in the output folder is never written through.
#pragma once

#include <cairo.h>

#include <cstdio>
#include <filesystem>

namespace atlas {

class NewFile {
 public:
  // Throws std::runtime_error naming `path` when a link or a folder stands
  // in its place, or the new file cannot be made.
  explicit NewFile(std::filesystem::path path);
  NewFile(const NewFile&) = delete;
  NewFile& operator=(const NewFile&) = delete;
  // The new file is removed unless it was put in place.
  ~NewFile();

  std::FILE* Stream() const { return stream_; }
  // Writes what the stream holds and puts the file in its place; throws when it cannot.
  void PutInPlace();

 private:
  std::filesystem::path path_;
  std::filesystem::path temp_;
  std::FILE* stream_ = nullptr;
};

// A cairo write function onto a NewFile's stream (the closure).
cairo_status_t WriteToStream(void* closure, const unsigned char* data, unsigned int length);

// A folder of the output: made when missing, refused when a file stands
// there, or a link unless `link_allowed` (the folder the user named).
void MakeFolder(const std::filesystem::path& dir, bool link_allowed = false);

}  // namespace atlas
