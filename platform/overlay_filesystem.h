// Files read from a folder that may be read-only (an installed program's data),
// with every file the program writes kept in a folder of the user's own.
#pragma once

#include <memory>
#include <string>

#include "platform/filesystem.h"

namespace platform {

class OverlayFileSystem final : public FileSystem {
 public:
  OverlayFileSystem(std::unique_ptr<FileSystem> lower, std::unique_ptr<FileSystem> upper)
      : lower_(std::move(lower)), upper_(std::move(upper)) {}
  // A file the user's folder holds is read from there, any other from the data.
  std::unique_ptr<HostFile> Open(const std::string& name, OpenMode mode, int& error) override;
  int Erase(const std::string& name) override;
  int Replace(const std::string& from, const std::string& to) override;
  std::string TemporaryName(const std::string& name) override { return upper_->TemporaryName(name); }
  void EraseStaleTemporaries(const std::string& name) override { upper_->EraseStaleTemporaries(name); }

 private:
  std::unique_ptr<FileSystem> lower_;
  std::unique_ptr<FileSystem> upper_;
};

}  // namespace platform
