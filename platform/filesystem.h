// Where the DOS files of the PC live: a host directory, or memory (tests, fuzzers).
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace platform {

// DOS error numbers as the run-time library reports them.
inline constexpr int kErrFileNotFound = 2;
inline constexpr int kErrPathNotFound = 3;
inline constexpr int kErrAccessDenied = 5;
inline constexpr int kErrDiskRead = 100;
inline constexpr int kErrDiskWrite = 101;
inline constexpr int kErrFileNotOpen = 103;
// Faults of the host's files that DOS has no number for.
inline constexpr int kErrNotRegularFile = 240;    // a device, a pipe, a socket
inline constexpr int kErrIsFolder = 241;          // a folder where a file should be
inline constexpr int kErrLinkLoop = 242;          // a link that leads round to itself
inline constexpr int kErrLinkToNothing = 243;     // a link whose target is missing
inline constexpr int kErrLinkOutside = 244;       // a link out of the folder
inline constexpr int kErrFolderNotFlushed = 245;  // renamed, but the folder did not reach the disk

class HostFile {
 public:
  virtual ~HostFile() = default;
  // Each returns 0 or a DOS error number.
  virtual int Read(void* buf, std::size_t count, std::size_t& got) = 0;
  virtual int Write(const void* buf, std::size_t count, std::size_t& written) = 0;
  virtual int Seek(std::uint64_t pos) = 0;
  virtual std::uint64_t Size() = 0;
  virtual std::uint64_t Pos() = 0;
  // Writes what the file holds through to the disk.
  virtual int Commit() { return 0; }
  virtual int Close() = 0;
};

// kCreate makes the file or truncates it; kCreateNew makes a new file and
// fails when the name is taken, by a symbolic link too.
enum class OpenMode { kRead, kReadWrite, kCreate, kCreateNew };

class FileSystem {
 public:
  virtual ~FileSystem() = default;
  virtual std::unique_ptr<HostFile> Open(const std::string& name, OpenMode mode, int& error) = 0;
  virtual int Erase(const std::string& name) = 0;
  // Puts `from` in the place of `to` in one step (a crash leaves one or the
  // other); refused when `to` is a file its user may not write.
  // kErrFolderNotFlushed: `to` was replaced, but that may not last a crash.
  virtual int Replace(const std::string& from, const std::string& to) = 0;
  // A name for a new file that is to take the place of `name`: where files
  // are written, no other run and no earlier call gives the same.
  virtual std::string TemporaryName(const std::string& name) { return name + ".tmp"; }
  // Removes the temporary files for `name` left by runs that have ended.
  virtual void EraseStaleTemporaries(const std::string&) {}
};

// The host calls that decide and make a write safe; a test gives its own
// (run as root, a process may write every file). Null: the host's own.
struct HostFileCalls {
  int (*access)(const char* path, int how) = nullptr;
  int (*fsync)(int fd) = nullptr;
  // This process's number, and whether the process of a number has ended:
  // what tells a temporary file of a run gone from one of a run going on.
  long (*process_id)() = nullptr;
  bool (*process_ended)(long pid) = nullptr;
};

// A DOS name is a plain file name: no drive, no folder.
bool IsPlainDosName(const std::string& name);

// The files of one host directory; names match without regard to case.
class DirectoryFileSystem final : public FileSystem {
 public:
  explicit DirectoryFileSystem(std::string dir, HostFileCalls calls = {});
  std::unique_ptr<HostFile> Open(const std::string& name, OpenMode mode, int& error) override;
  int Erase(const std::string& name) override;
  int Replace(const std::string& from, const std::string& to) override;
  std::string TemporaryName(const std::string& name) override;
  void EraseStaleTemporaries(const std::string& name) override;
  const std::string& Dir() const { return dir_; }
  // The names of the folder's files opened for reading so far.
  const std::set<std::string>& OpenedForReading() const { return opened_; }

 private:
  std::string Resolve(const std::string& name) const;
  int LinkFault(const std::string& path) const;
  // True when the path, its links followed, names a file of the folder itself.
  bool InsideDir(const std::string& path) const;
  std::string dir_;
  HostFileCalls calls_;
  std::set<std::string> opened_;
};

// Files held in memory, with faults that tests can switch on.
class MemoryFileSystem final : public FileSystem {
 public:
  std::map<std::string, std::vector<std::uint8_t>> files;  // keys in upper case
  std::set<std::string> read_only;                         // upper case
  std::set<std::string> failing_reads;                     // every read fails with 100
  void Put(const std::string& name, std::vector<std::uint8_t> bytes);
  const std::vector<std::uint8_t>* Get(const std::string& name) const;

  std::unique_ptr<HostFile> Open(const std::string& name, OpenMode mode, int& error) override;
  int Erase(const std::string& name) override;
  int Replace(const std::string& from, const std::string& to) override;
  std::string TemporaryName(const std::string& name) override;

 private:
  int temporaries_ = 0;
};

std::string UpperDosName(const std::string& name);

}  // namespace platform
