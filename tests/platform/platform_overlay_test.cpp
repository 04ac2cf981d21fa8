/*
 * Tests a file system made of two layers: reads fall through to the lower one, while writes land
 * in the upper one. The test works through the overlay and then looks into both layers directly to
 * see where the bytes went.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "platform/overlay_filesystem.h"

namespace {

using platform::MemoryFileSystem;
using platform::OpenMode;

// An open error comes back as text, so a missing file can be compared like any content.
std::string ReadAll(platform::FileSystem& fs, const std::string& name) {
  int err = 0;
  auto f = fs.Open(name, OpenMode::kRead, err);
  if (!f) return "<error " + std::to_string(err) + ">";
  std::string s(static_cast<std::size_t>(f->Size()), '\0');
  std::size_t got = 0;
  f->Read(s.data(), s.size(), got);
  return s;
}

void WriteAll(platform::FileSystem& fs, const std::string& name, const std::string& text) {
  int err = 0;
  auto f = fs.Open(name, OpenMode::kCreate, err);
  ASSERT_TRUE(f) << err;
  std::size_t n = 0;
  EXPECT_EQ(f->Write(text.data(), text.size(), n), 0);
}

TEST(OverlayFiles, ReadsTheDataAndKeepsWhatIsWrittenInTheUsersFolder) {
  auto lower = std::make_unique<MemoryFileSystem>();
  auto upper = std::make_unique<MemoryFileSystem>();
  lower->Put("set.dat", {'1', '1', '1', '1', '\r', '\n'});
  lower->Put("korib.dat", {'k'});
  lower->read_only = {"SET.DAT", "KORIB.DAT", "SET.TMP"};
  // Plain pointers are taken before the moves below empty the unique_ptrs.
  MemoryFileSystem* data = lower.get();
  MemoryFileSystem* user = upper.get();
  platform::OverlayFileSystem fs(std::move(lower), std::move(upper));

  EXPECT_EQ(ReadAll(fs, "set.dat"), "1111\r\n");
  WriteAll(fs, "set.tmp", "0101\r\n");
  EXPECT_EQ(fs.Replace("set.tmp", "set.dat"), 0);
  EXPECT_EQ(ReadAll(fs, "set.dat"), "0101\r\n");
  EXPECT_EQ(ReadAll(fs, "korib.dat"), "k");
  // The data is left as it was; the user's folder holds only what was written.
  EXPECT_EQ(ReadAll(*data, "set.dat"), "1111\r\n");
  // Replace turned set.tmp into set.dat, and reading korib.dat copied nothing up, so one file
  // remains.
  EXPECT_EQ(user->files.size(), 1u);
  EXPECT_EQ(ReadAll(fs, "missing.dat"), "<error 2>");

  // A file opened for reading and writing is copied up first.
  int err = 0;
  auto f = fs.Open("korib.dat", OpenMode::kReadWrite, err);
  ASSERT_TRUE(f);
  std::size_t n = 0;
  f->Write("K", 1, n);
  // Here f is still open, so the write must show without a close.
  EXPECT_EQ(ReadAll(fs, "korib.dat"), "K");
  EXPECT_EQ(ReadAll(*data, "korib.dat"), "k");
}

}  // namespace
