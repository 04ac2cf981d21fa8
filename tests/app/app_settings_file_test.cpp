// The settings file written on a real folder: the temporary file, the
// rights of set.dat, and what reaches the disk in which order.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "app/settings.h"
#include "app/state.h"
#include "platform/machine.h"
#include "tests/scratch_dir.h"

namespace {

namespace fs = std::filesystem;
using testing_support::ScratchDir;

// Reads in binary so that "\r\n" reaches the comparisons unchanged. A file that cannot be opened
// gives an empty string, which fails the tests' comparisons instead of throwing.
std::string Text(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The stream is a temporary, so it is flushed and closed at the end of the statement, before the
// next line looks at the file.
void Write(const fs::path& p, const std::string& text) { std::ofstream(p, std::ios::binary) << text; }

struct Saved {
  int halt_code = -1;  // -1: the program went on
  std::string err;
};

// SaveSettings of "0101" on a PC whose files are the folder `dir`.
Saved Save(const fs::path& dir, platform::HostFileCalls calls = {}) {
  platform::Machine m({}, std::make_unique<platform::DirectoryFileSystem>(dir.string(), calls));
  app::Settings = {0, 0, 1, 0, 1};
  Saved s;
  ::testing::internal::CaptureStderr();
  // The halt is caught here so that the capture of stderr below is ended on both paths and its
  // text goes with the exit code.
  try {
    app::SaveSettings();
  } catch (const platform::ProgramHalt& h) {
    s.halt_code = h.code;
  }
  s.err = ::testing::internal::GetCapturedStderr();
  return s;
}

fs::path Folder(const std::string& name) {
  // The folder lies one level below the scratch folder, which leaves room for a file outside it.
  // RecordingFsync recognises the folder by this name "data", so the two must change together.
  const fs::path dir = ScratchDir(name) / "data";
  fs::create_directories(dir);
  // The old line differs from the "0101" that Save writes, so the content alone tells whether
  // set.dat was replaced.
  Write(dir / "set.dat", "1111\r\n");
  Write(dir / "korib.dat", "records");
  Write(dir.parent_path() / "outside.txt", "outside");
  return dir;
}

// The files of the folder whose names end in ".tmp".
std::vector<std::string> Temporaries(const fs::path& dir) {
  std::vector<std::string> names;
  for (const auto& e : fs::directory_iterator(dir)) {
    if (e.path().extension() == ".tmp") names.push_back(e.path().filename().string());
  }
  return names;
}

// The number of a process that has ended.
pid_t EndedProcess() {
  // The child leaves by _exit, which skips the exit handlers and buffered output it inherited from
  // the test program. Waiting for it matters too: until it is reaped, an ended child still holds
  // its process number.
  const pid_t child = ::fork();
  if (child == 0) ::_exit(0);
  ::waitpid(child, nullptr, 0);
  return child;
}

TEST(SettingsFile, TemporaryFilesOfEndedRunsAreRemovedNeverFollowedAndThoseOfLiveRunsKept) {
  struct Case {
    const char* what;
    void (*make)(const fs::path& tmp);
  };
  const Case cases[] = {
      {"a file left by an ended run", [](const fs::path& tmp) { Write(tmp, "stale and longer than a line"); }},
      {"a link to another data file", [](const fs::path& tmp) { fs::create_symlink("korib.dat", tmp); }},
      {"a link out of the folder", [](const fs::path& tmp) { fs::create_symlink("../outside.txt", tmp); }},
      {"a link to nothing", [](const fs::path& tmp) { fs::create_symlink("nowhere", tmp); }},
  };
  // The process number after "set.dat." is the only difference between the two names, so it alone
  // must decide which file goes and which stays.
  const std::string ended = "set.dat." + std::to_string(EndedProcess()) + "-0123456789abcdef.tmp";
  const std::string live = "set.dat." + std::to_string(::getpid()) + "-0123456789abcdef.tmp";
  for (const Case& c : cases) {
    const fs::path dir = Folder("settings-tmp");
    c.make(dir / ended);
    c.make(dir / live);
    // Names that are not temporary files of set.dat are no business of its save.
    Write(dir / "set.dat.tmp", "x");
    Write(dir / "korib.dat.1-2.tmp", "x");
    const Saved s = Save(dir);
    EXPECT_EQ(s.halt_code, -1) << c.what << ": " << s.err;
    EXPECT_EQ(Text(dir / "set.dat"), "0101\r\n") << c.what;
    EXPECT_EQ(Text(dir / "korib.dat"), "records") << c.what;
    EXPECT_EQ(Text(dir.parent_path() / "outside.txt"), "outside") << c.what;
    // symlink_status looks at the link itself. A plain exists follows it, and would report the
    // link to nothing as gone even while it is still there.
    EXPECT_FALSE(fs::exists(fs::symlink_status(dir / ended))) << c.what;
    EXPECT_TRUE(fs::exists(fs::symlink_status(dir / live))) << c.what;
    EXPECT_TRUE(fs::exists(dir / "set.dat.tmp")) << c.what;
    EXPECT_TRUE(fs::exists(dir / "korib.dat.1-2.tmp")) << c.what;
    // Opening the dangling link for writing would have created its target, so the target's absence
    // shows that the link was not followed.
    EXPECT_FALSE(fs::exists(dir / "nowhere")) << c.what;
  }
}

TEST(SettingsFile, AFolderWhereATemporaryFileWouldBeIsLeftAndTheSaveStillWorks) {
  const fs::path dir = Folder("settings-tmp-folder");
  const fs::path folder = dir / ("set.dat." + std::to_string(EndedProcess()) + "-0.tmp");
  // The inner folder makes the outer one non-empty, so a plain remove cannot delete it; only a
  // recursive one could.
  fs::create_directories(folder / "inside");
  const Saved s = Save(dir);
  EXPECT_EQ(s.halt_code, -1) << s.err;
  EXPECT_EQ(Text(dir / "set.dat"), "0101\r\n");
  EXPECT_TRUE(fs::is_directory(folder / "inside"));
}

// The host's answer for a user who is not root: a file without the owner's
// write bit may not be written.
int AccessAsAUser(const char* path, int how) {
  struct stat st {};
  if (::stat(path, &st) != 0) return -1;
  // For mode 0444 the owner's write bit 0200 is clear, so a question about writing gets EACCES;
  // questions about reading or existence still succeed.
  if ((how & W_OK) && (st.st_mode & S_IWUSR) == 0) {
    errno = EACCES;
    return -1;
  }
  return 0;
}

void ExpectReadOnlySetDatKept(const fs::path& dir, const Saved& s) {
  EXPECT_EQ(s.halt_code, 1);
  EXPECT_NE(s.err.find("set.dat: cannot be written"), std::string::npos) << s.err;
  EXPECT_EQ(Text(dir / "set.dat"), "1111\r\n");
  // The rights are compared exactly, so a set.dat replaced by a file with other rights would also
  // be noticed.
  EXPECT_EQ(fs::status(dir / "set.dat").permissions() & fs::perms::all,
            fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
  EXPECT_EQ(Temporaries(dir), std::vector<std::string>{});
}

TEST(SettingsFile, ASetDatItsUserMayNotWriteIsKeptAndTheProgramEndsSayingSo) {
  const fs::path dir = Folder("settings-444");
  fs::permissions(dir / "set.dat", fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
  // The replaced access call gives the refusal even when the tests run as root.
  ExpectReadOnlySetDatKept(dir, Save(dir, {.access = AccessAsAUser}));
}

TEST(SettingsFile, ASetDatItsUserMayNotWriteIsKeptWithTheHostsOwnAnswer) {
  // Root may write every file, so the host's own answer says so only to another user.
  if (::geteuid() == 0) GTEST_SKIP() << "run as root";
  const fs::path dir = Folder("settings-444-host");
  fs::permissions(dir / "set.dat", fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
  ExpectReadOnlySetDatKept(dir, Save(dir));
}

// Each flush to the disk: of which file, and what set.dat held at that moment.
struct Sync {
  std::string file;
  std::string set_dat;
};
// The fsync hook receives nothing but a descriptor, so the folder goes in and the records come out
// through these two globals. The test sets both before it saves.
std::vector<Sync> syncs;
fs::path synced_dir;

int RecordingFsync(int fd) {
  std::error_code ec;
  // On Linux this link names the file open under the descriptor. With the error code given, a
  // failed lookup yields an empty path instead of an exception.
  const fs::path file = fs::read_symlink("/proc/self/fd/" + std::to_string(fd), ec);
  // set.dat is read before the real flush, so each record shows its content at the moment the
  // flush was asked for.
  syncs.push_back(
      {file.filename().string() == "data" ? "the folder" : file.filename().string(), Text(synced_dir / "set.dat")});
  return ::fsync(fd);
}

int FailingFsync(int) {
  errno = EIO;
  return -1;
}

TEST(SettingsFile, TheFileReachesTheDiskBeforeTheRenameAndTheFolderAfterIt) {
  synced_dir = Folder("settings-sync");
  syncs.clear();
  const Saved s = Save(synced_dir, {.fsync = RecordingFsync});
  EXPECT_EQ(s.halt_code, -1) << s.err;
  ASSERT_EQ(syncs.size(), 2u);
  EXPECT_TRUE(syncs[0].file.starts_with("set.dat.") && syncs[0].file.ends_with(".tmp")) << syncs[0].file;
  // The old line at the first flush and the new one at the second place the rename between them.
  EXPECT_EQ(syncs[0].set_dat, "1111\r\n");
  EXPECT_EQ(syncs[1].file, "the folder");
  EXPECT_EQ(syncs[1].set_dat, "0101\r\n");
}

TEST(SettingsFile, AFlushThatFailsLeavesSetDatAsItWas) {
  const fs::path dir = Folder("settings-sync-fails");
  const Saved s = Save(dir, {.fsync = FailingFsync});
  EXPECT_EQ(s.halt_code, 1);
  EXPECT_NE(s.err.find("set.dat: cannot be written"), std::string::npos) << s.err;
  EXPECT_EQ(Text(dir / "set.dat"), "1111\r\n");
  EXPECT_EQ(Temporaries(dir), std::vector<std::string>{});
}

// Only the flush of the folder fails: set.dat was replaced, and the message says so.
int FailingFolderFsync(int fd) {
  struct stat st {};
  // Only a directory is refused; the temporary file's flush goes through, so the save gets as far
  // as the rename.
  if (::fstat(fd, &st) == 0 && S_ISDIR(st.st_mode)) return FailingFsync(fd);
  return ::fsync(fd);
}

TEST(SettingsFile, AFolderFlushThatFailsAfterTheRenameSaysSetDatWasReplaced) {
  const fs::path dir = Folder("settings-folder-sync-fails");
  const Saved s = Save(dir, {.fsync = FailingFolderFsync});
  // The program halts with code 1 although the new line is already in place, so this code alone
  // does not mean that the old settings were kept.
  EXPECT_EQ(s.halt_code, 1);
  EXPECT_NE(s.err.find("set.dat: was replaced, but its folder could not be flushed to the disk"), std::string::npos)
      << s.err;
  EXPECT_EQ(Text(dir / "set.dat"), "0101\r\n");
  EXPECT_EQ(Temporaries(dir), std::vector<std::string>{});
}

}  // namespace
