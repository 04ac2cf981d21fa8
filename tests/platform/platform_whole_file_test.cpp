/*
 * Loads one small file per table row through the whole-file helpers and checks what is left
 * behind. Load opens the file under a length limit, takes a heap block of that length, reads and
 * closes, then lets NoteReadEnd judge the result. A row arranges the file, its failures and the
 * free heap on a machine of its own; afterwards no file may be open, no I/O error pending, and no
 * heap block held beyond the returned one and the row's own filler.
 */
#include <gtest/gtest.h>

#include "platform/damaged_files.h"
#include "platform/heap.h"
#include "platform/whole_file.h"
#include "tests/picture_files.h"

namespace {

const char* NoneOver1000(std::int32_t n) { return n > 1000 ? "is too long" : nullptr; }

// The shared steps as a loader puts them together.
platform::HeapBlock Load(const std::string& name, platform::ReadEnd& end) {
  platform::File f;
  const auto length = platform::OpenWholeFile(f, name, NoneOver1000);
  if (!length) return {};
  platform::HeapBlock block(*length);
  if (!block) {
    // The open succeeded, so this early way out has to close the file itself; the no-room row
    // checks that open_files is back at 0.
    platform::CloseUnread(f);
    return {};
  }
  end = platform::ReadWholeAndClose(f, block.Data(), *length);
  if (!platform::NoteReadEnd(name, end)) return {};
  return block;
}

TEST(WholeFile, OpensReadsAndClosesOrNotesWhatFailed) {
  struct Case {
    const char* name;
    std::size_t bytes;  // 0: no file
    bool failing_read, failing_close;
    std::uint32_t heap_left;  // the largest free block left, 0: all of it
    bool loads;
    const char* note;  // nullptr: none
    int read_error, close_error;
  };
  const Case cases[] = {
      {"read whole", 600, false, false, 0, true, nullptr, 0, 0},
      {"missing", 0, false, false, 0, false, "is missing", 0, 0},
      {"a length the loader refuses", 1001, false, false, 0, false, "is too long", 0, 0},
      {"no room on the heap: no damage", 800, false, false, 500, false, nullptr, 0, 0},
      {"the read fails", 600, true, false, 0, false, "cannot be read", platform::kErrDiskRead, 0},
      {"the close fails", 600, false, true, 0, false, "cannot be read (error 101)", 0, platform::kErrDiskWrite},
      {"read and close fail: the read's error noted", 600, true, true, 0, false, "cannot be read",
       platform::kErrDiskRead, platform::kErrDiskWrite},
  };
  for (const Case& c : cases) {
    platform::MachineConfig cfg;
    cfg.heap_bytes = 2048;
    testing_support::PictureMachine pm(cfg);
    if (c.bytes) pm.fs().mem.Put("F.DAT", testing_support::Bytes(c.bytes, 0x3C));
    if (c.failing_read) pm.fs().mem.failing_reads.insert("F.DAT");
    if (c.failing_close) pm.fs().failing_closes.insert("F.DAT");
    platform::HeapBlock hog;
    // Takes all but heap_left bytes of the largest free block, so with 500 left the 800-byte file
    // finds no room. The filler is declared outside the if so that it lives through the load and
    // the block count.
    if (c.heap_left) hog = platform::HeapBlock(platform::MaxAvail() - c.heap_left);
    // Load does not touch this when it returns before reading, so the zeros those rows expect are
    // its initial values.
    platform::ReadEnd end;
    const platform::HeapBlock block = Load("f.dat", end);

    EXPECT_EQ(static_cast<bool>(block), c.loads) << c.name;
    if (block) {
      EXPECT_EQ(block.Data()[c.bytes - 1], 0x3C) << c.name;
    }
    EXPECT_EQ(pm.machine().heap.BlocksInUse(), (block ? 1u : 0u) + (c.heap_left ? 1u : 0u)) << c.name;
    EXPECT_EQ(pm.fs().open_files, 0) << c.name << ": the file is left open";
    EXPECT_EQ(platform::IOResult(), 0) << c.name << ": an error left pending";
    EXPECT_EQ(end.read_error, c.read_error) << c.name;
    EXPECT_EQ(end.close_error, c.close_error) << c.name;
    const auto& noted = pm.machine().damaged_files.List();
    if (c.note) {
      ASSERT_EQ(noted.size(), 1u) << c.name;
      EXPECT_EQ(noted[0].what, c.note) << c.name;
    } else {
      EXPECT_TRUE(noted.empty()) << c.name << ": " << noted[0].what;
    }
  }
}

}  // namespace
