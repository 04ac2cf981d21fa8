/*
 * Lays a writable upper file system over a lower one that is opened only for reading. Open tries
 * the upper first; a read then falls back to the lower, while a read-write open copies the file up
 * and opens the copy. Erase and Replace reach the upper alone.
 */
#include "platform/overlay_filesystem.h"

#include <cstdint>
#include <vector>

namespace platform {
namespace {

// Copies a file of the data into the user's folder before it is changed there.
int CopyUp(FileSystem& lower, FileSystem& upper, const std::string& name) {
  int err = 0;
  auto in = lower.Open(name, OpenMode::kRead, err);
  if (!in) return err;
  std::vector<std::uint8_t> bytes(static_cast<std::size_t>(in->Size()));
  std::size_t got = 0;
  // A read that ends short without an error code still counts as a disk read error.
  if (const int r = in->Read(bytes.data(), bytes.size(), got); r != 0 || got != bytes.size())
    return r ? r : kErrDiskRead;
  auto out = upper.Open(name, OpenMode::kCreate, err);
  if (!out) return err;
  std::size_t written = 0;
  if (const int w = out->Write(bytes.data(), bytes.size(), written); w != 0) return w;
  return out->Close();
}

}  // namespace

std::unique_ptr<HostFile> OverlayFileSystem::Open(const std::string& name, OpenMode mode, int& error) {
  if (auto f = upper_->Open(name, mode, error)) return f;
  if (mode == OpenMode::kRead) return lower_->Open(name, mode, error);
  if (mode == OpenMode::kReadWrite) {
    error = CopyUp(*lower_, *upper_, name);
    if (error != 0) return nullptr;
    return upper_->Open(name, mode, error);
  }
  // Any other mode, such as create, ends here with the upper's error.
  return nullptr;
}

int OverlayFileSystem::Erase(const std::string& name) { return upper_->Erase(name); }

int OverlayFileSystem::Replace(const std::string& from, const std::string& to) { return upper_->Replace(from, to); }

}  // namespace platform
