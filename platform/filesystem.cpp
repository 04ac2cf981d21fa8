/*
 * Provides the files behind the DOS layer in two forms: a host folder and a set of byte vectors in
 * memory. Both take plain names without regard to case and report failures as DOS error numbers.
 * In the folder, a name is first resolved to an existing spelling, then checked for links and for
 * staying inside the folder, and only then opened as a StdioFile; in memory, upper-case keys lead
 * straight to the bytes a MemoryFile works on. To replace a file, a caller takes a temporary name,
 * writes that file and then calls Replace.
 */
#include "platform/filesystem.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <limits>
#include <random>
#include <system_error>

namespace platform {

std::string UpperDosName(const std::string& name) {
  std::string u = name;
  std::transform(u.begin(), u.end(), u.begin(), [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
  return u;
}

// Separators and colons are refused so that a name cannot lead into another folder or drive; a
// zero byte is refused because the host's calls would end the name there.
bool IsPlainDosName(const std::string& name) {
  if (name.empty() || name == "." || name == "..") return false;
  return std::none_of(name.begin(), name.end(), [](char c) { return c == '/' || c == '\\' || c == ':' || c == '\0'; });
}

namespace {

// Owns the stream. After Close the pointer is null, which keeps the destructor from closing twice,
// and no other operation may follow.
class StdioFile final : public HostFile {
 public:
  StdioFile(std::FILE* f, int (*fsync)(int)) : f_(f), fsync_(fsync) {}
  ~StdioFile() override {
    if (f_) std::fclose(f_);
  }
  int Read(void* buf, std::size_t count, std::size_t& got) override {
    got = std::fread(buf, 1, count, f_);
    // A short count at the end of the file is not an error here; the caller compares `got` with
    // what it asked for.
    return std::ferror(f_) ? kErrDiskRead : 0;
  }
  int Write(const void* buf, std::size_t count, std::size_t& written) override {
    written = std::fwrite(buf, 1, count, f_);
    wrote_ = true;
    return written == count ? 0 : kErrDiskWrite;
  }
  int Seek(std::uint64_t pos) override {
    // A larger value would not fit off_t, and the cast below would change it.
    if (pos > static_cast<std::uint64_t>(std::numeric_limits<off_t>::max())) return kErrDiskRead;
    return ::fseeko(f_, static_cast<off_t>(pos), SEEK_SET) == 0 ? 0 : kErrDiskRead;
  }
  // The size the folder gives, 64 bits wide wherever the program runs.
  std::uint64_t Size() override {
    // fstat knows only what has left the stream's buffer, so written bytes are pushed out first.
    if (wrote_) std::fflush(f_);
    struct stat st {};
    return ::fstat(fileno(f_), &st) == 0 && st.st_size > 0 ? static_cast<std::uint64_t>(st.st_size) : 0;
  }
  std::uint64_t Pos() override {
    const off_t here = ::ftello(f_);
    return here < 0 ? 0 : static_cast<std::uint64_t>(here);
  }
  // Two stages in this order: the stream's buffer goes to the system, then the system's copy to
  // the disk. If the first fails, the second is not tried.
  int Commit() override { return std::fflush(f_) == 0 && fsync_(fileno(f_)) == 0 ? 0 : kErrDiskWrite; }
  int Close() override {
    const int r = std::fclose(f_);
    f_ = nullptr;
    return r == 0 ? 0 : kErrDiskWrite;
  }

 private:
  std::FILE* f_;
  int (*fsync_)(int);
  bool wrote_ = false;
};

// A new file that no link leads to: made here, or not at all.
std::FILE* CreateNew(const std::string& path) {
  // O_EXCL makes the check and the creation one step, so an existing name, even a dangling link,
  // makes the call fail.
  const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
  if (fd < 0) return nullptr;
  std::FILE* f = ::fdopen(fd, "wb");
  // Until fdopen succeeds, the descriptor belongs to this function and must be closed here.
  if (!f) ::close(fd);
  return f;
}

// Works directly on the vector stored in the MemoryFileSystem, so a write shows there at once. The
// file holds only a reference: the entry must not be erased while the file is open.
class MemoryFile final : public HostFile {
 public:
  MemoryFile(std::vector<std::uint8_t>& bytes, bool writable, bool failing)
      : bytes_(bytes), writable_(writable), failing_(failing) {}
  int Read(void* buf, std::size_t count, std::size_t& got) override {
    got = 0;
    if (failing_) return kErrDiskRead;
    // Seek accepts positions past the end; there `avail` is 0, where a plain subtraction would
    // wrap round to a huge count.
    const std::size_t avail = pos_ < bytes_.size() ? bytes_.size() - pos_ : 0;
    got = std::min(count, avail);
    // Past the end there is nothing to copy (and no place in the bytes to copy from).
    if (got > 0) std::copy_n(bytes_.begin() + static_cast<std::ptrdiff_t>(pos_), got, static_cast<std::uint8_t*>(buf));
    pos_ += got;
    return 0;
  }
  int Write(const void* buf, std::size_t count, std::size_t& written) override {
    written = 0;
    if (!writable_) return kErrAccessDenied;
    // Writing past the end fills the gap with zeros: 10 bytes, position 20 and a write of 5 give
    // 25 bytes, of which 10 to 19 are 0.
    if (bytes_.size() < pos_ + count) bytes_.resize(pos_ + count);
    std::copy_n(static_cast<const std::uint8_t*>(buf), count, bytes_.begin() + static_cast<std::ptrdiff_t>(pos_));
    pos_ += count;
    written = count;
    return 0;
  }
  int Seek(std::uint64_t pos) override {
    pos_ = pos;
    return 0;
  }
  std::uint64_t Size() override { return bytes_.size(); }
  std::uint64_t Pos() override { return pos_; }
  int Close() override { return 0; }

 private:
  std::vector<std::uint8_t>& bytes_;
  std::uint64_t pos_ = 0;
  bool writable_;
  bool failing_;
};

}  // namespace

DirectoryFileSystem::DirectoryFileSystem(std::string dir, HostFileCalls calls) : dir_(std::move(dir)), calls_(calls) {
  // Each call left null gets the host's own, so the methods can use them without testing.
  if (!calls_.access) calls_.access = ::access;
  if (!calls_.fsync) calls_.fsync = ::fsync;
  if (!calls_.process_id) calls_.process_id = [] { return static_cast<long>(::getpid()); };
  // Signal 0 sends nothing and only asks whether the process exists. Any failure but ESRCH, such
  // as lacking permission, counts as still running, so its files are kept.
  if (!calls_.process_ended)
    calls_.process_ended = [](long pid) { return ::kill(static_cast<pid_t>(pid), 0) != 0 && errno == ESRCH; };
}

// Compares real locations after following links, so a link counts by where it ends. The parent
// must be the folder itself: with /data, a link to /data/B passes, and one to /data/sub/B does
// not. weakly_canonical also accepts a file that does not exist yet, as creating one needs.
bool DirectoryFileSystem::InsideDir(const std::string& path) const {
  namespace fs = std::filesystem;
  std::error_code ec;
  const fs::path dir = fs::weakly_canonical(fs::path(dir_), ec);
  if (ec) return false;
  const fs::path real = fs::weakly_canonical(fs::path(path), ec);
  return !ec && real.parent_path() == dir;
}

// An exact match wins; otherwise the first entry that differs only in case is taken. With no match
// the name comes back as given, so a new file gets the caller's spelling.
std::string DirectoryFileSystem::Resolve(const std::string& name) const {
  namespace fs = std::filesystem;
  const fs::path exact = fs::path(dir_) / name;
  std::error_code ec;
  if (fs::exists(exact, ec)) return exact.string();
  const std::string want = UpperDosName(name);
  for (const auto& entry : fs::directory_iterator(dir_, ec)) {
    if (UpperDosName(entry.path().filename().string()) == want) return entry.path().string();
  }
  return exact.string();
}

// What is wrong with a name of the folder that is a link, 0 when nothing is.
int DirectoryFileSystem::LinkFault(const std::string& path) const {
  struct stat st {};
  // A name that cannot be looked up is no link fault; opening it reports what is wrong.
  if (::lstat(path.c_str(), &st) != 0 || !S_ISLNK(st.st_mode)) return 0;
  // stat follows the link where lstat did not, so a failure here is about the target.
  if (::stat(path.c_str(), &st) != 0) return errno == ELOOP ? kErrLinkLoop : kErrLinkToNothing;
  return InsideDir(path) ? 0 : kErrLinkOutside;
}

std::unique_ptr<HostFile> DirectoryFileSystem::Open(const std::string& name, OpenMode mode, int& error) {
  error = 0;
  if (!IsPlainDosName(name)) {
    error = kErrPathNotFound;
    return nullptr;
  }
  const std::string path = Resolve(name);
  // CreateNew refuses an existing link by itself, so that mode needs no diagnosis here.
  if (mode != OpenMode::kCreateNew) error = LinkFault(path);
  if (error == 0 && !InsideDir(path)) error = kErrPathNotFound;
  if (error != 0) return nullptr;
  if (mode == OpenMode::kCreateNew) {
    std::FILE* f = CreateNew(path);
    if (!f) error = kErrAccessDenied;
    return f ? std::make_unique<StdioFile>(f, calls_.fsync) : nullptr;
  }
  // Looked at first, and opened without waiting, so that a pipe or a device
  // in a file's place is refused at once instead of blocking the run (where
  // the host's open cannot be told not to wait, the look is what holds).
  struct stat seen {};
  if (::stat(path.c_str(), &seen) == 0 && !S_ISREG(seen.st_mode)) {
    error = S_ISDIR(seen.st_mode) ? kErrIsFolder : kErrNotRegularFile;
    return nullptr;
  }
  const int flags = mode == OpenMode::kRead ? O_RDONLY : mode == OpenMode::kReadWrite ? O_RDWR : O_WRONLY | O_CREAT;
  const int fd = ::open(path.c_str(), flags | O_NONBLOCK | O_CLOEXEC, 0666);
  if (fd < 0) {
    // A creating open makes a missing file, so ENOENT there does not mean that the file was not
    // found, and it is reported as denied access.
    error = errno == ENOENT && mode != OpenMode::kCreate ? kErrFileNotFound
            : errno == EISDIR                            ? kErrIsFolder
                                                         : kErrAccessDenied;
    return nullptr;
  }
  struct stat st {};
  // Asked again of the open descriptor, because the name may have come to mean something else
  // since the look above. If fstat itself fails, `st` is still zero and the error is
  // kErrNotRegularFile.
  if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
    error = S_ISDIR(st.st_mode) ? kErrIsFolder : kErrNotRegularFile;
    ::close(fd);
    return nullptr;
  }
  // Only a plain file is truncated, once it is known to be one.
  if (mode == OpenMode::kCreate && ::ftruncate(fd, 0) != 0) {
    ::close(fd);
    error = kErrAccessDenied;
    return nullptr;
  }
  ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
  if (mode == OpenMode::kRead) opened_.insert(std::filesystem::path(path).filename().string());
  // Unlike fopen, fdopen does not truncate for "wb"; the ftruncate above has done that.
  std::FILE* f = ::fdopen(fd, mode == OpenMode::kRead ? "rb" : mode == OpenMode::kReadWrite ? "r+b" : "wb");
  if (!f) {
    ::close(fd);
    error = kErrAccessDenied;
    return nullptr;
  }
  return std::make_unique<StdioFile>(f, calls_.fsync);
}

int DirectoryFileSystem::Erase(const std::string& name) {
  if (!IsPlainDosName(name)) return kErrPathNotFound;
  std::error_code ec;
  // remove gives false both for a missing name and for a failed removal, so both come back as
  // kErrFileNotFound. A link is removed itself, not its target.
  return std::filesystem::remove(Resolve(name), ec) ? 0 : kErrFileNotFound;
}

int DirectoryFileSystem::Replace(const std::string& from, const std::string& to) {
  if (!IsPlainDosName(from) || !IsPlainDosName(to)) return kErrPathNotFound;
  // Resolving the target reuses its present spelling, so replacing "save.dat" where SAVE.DAT
  // stands does not leave two files.
  const std::string target = Resolve(to);
  std::error_code ec;
  // A file its user may not write is not written by a rename either.
  if (std::filesystem::exists(std::filesystem::symlink_status(target, ec)) && calls_.access(target.c_str(), W_OK) != 0)
    return kErrAccessDenied;
  // The rename swaps the name in one step: another reader finds the old file or the new one, never
  // a part. A target that is a link is itself replaced.
  std::filesystem::rename(Resolve(from), target, ec);
  if (ec) return kErrAccessDenied;
  // The rename itself reaches the disk with the folder.
  const int dir = ::open(dir_.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  // From here on the new file is already in place; kErrFolderNotFlushed says only that the change
  // may not outlast a crash.
  if (dir < 0) return kErrFolderNotFlushed;
  const int synced = calls_.fsync(dir);
  ::close(dir);
  return synced == 0 ? 0 : kErrFolderNotFlushed;
}

// NAME.PID-RANDOM.tmp: the run that writes it, and a part no other run guesses.
std::string DirectoryFileSystem::TemporaryName(const std::string& name) {
  static std::random_device random;
  std::uniform_int_distribution<std::uint64_t> bits;
  // Sixteen hex digits for 64 bits, and the closing zero.
  char part[17];
  std::snprintf(part, sizeof part, "%016llx", static_cast<unsigned long long>(bits(random)));
  return name + "." + std::to_string(calls_.process_id()) + "-" + part + ".tmp";
}

void DirectoryFileSystem::EraseStaleTemporaries(const std::string& name) {
  namespace fs = std::filesystem;
  // The dot belongs to the prefix, so cleaning up for A.DAT does not touch the files of A.DAT2.
  const std::string prefix = UpperDosName(name) + ".";
  std::error_code ec;
  // Collected first and removed after the loop, so the folder does not change while it is being
  // listed.
  std::vector<fs::path> stale;
  for (const auto& entry : fs::directory_iterator(dir_, ec)) {
    const std::string file = UpperDosName(entry.path().filename().string());
    // The length test keeps the prefix and the ending from overlapping: A.DAT.TMP is not a
    // temporary of A.DAT.
    if (file.size() <= prefix.size() + 4 || file.compare(0, prefix.size(), prefix) != 0 ||
        file.compare(file.size() - 4, 4, ".TMP") != 0)
      continue;
    // SAVE.DAT.123-00ab.TMP gives "123". Without a dash the rest of the name is taken, and its
    // ".TMP" fails the digit test below.
    const std::string run = file.substr(prefix.size(), file.find('-', prefix.size()) - prefix.size());
    // Nine digits at most keep std::stol in range even where a long has 32 bits.
    if (run.empty() || run.size() > 9 || !std::all_of(run.begin(), run.end(), ::isdigit)) continue;
    // Only a run that has ended leaves its file for good.
    if (calls_.process_ended(std::stol(run))) stale.push_back(entry.path());
  }
  // A link is removed, never followed; a folder is left.
  for (const fs::path& p : stale) {
    if (!fs::is_directory(fs::symlink_status(p, ec))) fs::remove(p, ec);
  }
}

void MemoryFileSystem::Put(const std::string& name, std::vector<std::uint8_t> bytes) {
  // The upper-case key is what every lookup here uses; names in read_only and failing_reads must
  // be upper case too, or they match nothing.
  files[UpperDosName(name)] = std::move(bytes);
}

const std::vector<std::uint8_t>* MemoryFileSystem::Get(const std::string& name) const {
  auto it = files.find(UpperDosName(name));
  // The pointer leads into the stored entry, so it must not be used after that entry is erased.
  return it == files.end() ? nullptr : &it->second;
}

std::unique_ptr<HostFile> MemoryFileSystem::Open(const std::string& name, OpenMode mode, int& error) {
  error = 0;
  if (!IsPlainDosName(name)) {
    error = kErrPathNotFound;
    return nullptr;
  }
  const std::string key = UpperDosName(name);
  const bool ro = read_only.count(key) > 0;
  // The mark holds for a name without a file too, so creating that file is refused as well.
  if (mode != OpenMode::kRead && ro) {
    error = kErrAccessDenied;
    return nullptr;
  }
  auto it = files.find(key);
  if (mode == OpenMode::kCreateNew && it != files.end()) {
    error = kErrAccessDenied;
    return nullptr;
  }
  if (mode == OpenMode::kCreate || mode == OpenMode::kCreateNew) {
    // Indexing makes a missing entry and finds an existing one, so one line both creates and
    // truncates.
    files[key].clear();
    it = files.find(key);
  } else if (it == files.end()) {
    error = kErrFileNotFound;
    return nullptr;
  }
  // A name marked as failing still opens; the error comes with the first Read.
  return std::make_unique<MemoryFile>(it->second, mode != OpenMode::kRead, failing_reads.count(key) > 0);
}

int MemoryFileSystem::Erase(const std::string& name) {
  const std::string key = UpperDosName(name);
  if (read_only.count(key)) return kErrAccessDenied;
  return files.erase(key) ? 0 : kErrFileNotFound;
}

std::string MemoryFileSystem::TemporaryName(const std::string& name) {
  // The counter goes up with each call, so the names differ: NAME.1.tmp, then NAME.2.tmp.
  return name + "." + std::to_string(++temporaries_) + ".tmp";
}

int MemoryFileSystem::Replace(const std::string& from, const std::string& to) {
  const std::string f = UpperDosName(from), t = UpperDosName(to);
  auto it = files.find(f);
  if (it == files.end()) return kErrFileNotFound;
  if (read_only.count(t)) return kErrAccessDenied;
  // A file put in its own place stays as it is.
  if (f == t) return 0;
  files[t] = std::move(it->second);
  // Moving the bytes leaves the old key in place, so it is erased, as a rename would do.
  files.erase(f);
  return 0;
}

}  // namespace platform
