/*
 * Runs the picture loader and the drawing calls on a simulated machine whose files, heap, video
 * memory and DAC can be inspected. A test puts a file into the in-memory file system, calls
 * LoadPicture or ShowPicture, then checks PicResult together with what the call left behind: open
 * files, heap blocks, screen bytes and palette. PicResult names the stage that failed: 1 for a
 * missing file, 2 for data that ends early, 3 for no heap, 4 for an unacceptable type, size or
 * pixel count, 5 for a failed close, and 0 for success. ScreenPut is also called directly, with a
 * buffer and an offset.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <vector>

#include "pictures/picture.h"
#include "pictures/std_palette.h"
#include "screen/vga_draw.h"
#include "tests/picture_files.h"

namespace {

using testing_support::Bytes;
using testing_support::Cat;
using testing_support::PackedImageFile;
using testing_support::PackedScreenFile;
using testing_support::Words;

Bytes Filled(std::size_t n, std::uint8_t v) { return Bytes(n, v); }

class PictureTest : public ::testing::Test {
 protected:
  // The member pm is built before this body runs, so MakeStdPalette already has a DAC to write to.
  // The configuration is a parameter so that a derived fixture can choose the heap size.
  explicit PictureTest(platform::MachineConfig cfg = {}) : pm(std::move(cfg)) {
    pictures::InitPictures();
    pictures::MakeStdPalette();
  }
  void Put(const std::string& name, Bytes b) { pm.fs().mem.Put(name, std::move(b)); }
  // Pixel (x, y) is byte y * 320 + x. The visible screen is the first 64000 bytes; tests also look
  // at the bytes from there up to 65536 to catch overruns.
  std::uint8_t* vram() { return pm.machine().vga.memory.data(); }
  std::size_t BlocksInUse() { return pm.machine().heap.BlocksInUse(); }
  testing_support::PictureMachine pm;
};

TEST_F(PictureTest, LoadsOrRefusesEachKindAtTheRightStage) {
  // An empty kind means that LoadPicture must return null; size is compared only when a picture
  // comes back. For images the size includes a header of 4 bytes, so 3 x 2 pixels give 4 + 6 = 10.
  struct Case {
    const char* what;
    Bytes file;
    std::uint16_t result;
    std::optional<pictures::PicKind> kind;
    std::uint16_t size = 0;
  };
  using K = pictures::PicKind;
  // Type and size words are stored low byte first: 176 is B0 00, while 00 B0 reads as 0xB000 =
  // 45056, an unknown type. Raw and packed images treat excess size differently: a raw width of
  // 321 is refused, but a packed width of 400 is cut to 320, and the pixel count must match the
  // cut size. So 400 x 2 needs 320 * 2 = 640 pixels and gives 644 bytes, whereas 800 pixels are
  // refused.
  const std::vector<Case> cases = {
      {"palette B0 00", Cat(Words({176}), Filled(768, 1)), 0, K::kPalette, 768},
      {"palette with trailing bytes", Cat(Words({176}), Filled(900, 1)), 0, K::kPalette, 768},
      {"bytes 00 B0 are type 45056", Cat(Bytes{0x00, 0xB0}, Filled(768, 1)), 4, std::nullopt},
      {"short palette", Cat(Words({176}), Filled(767, 1)), 2, std::nullopt},
      {"raw screen", Cat(Words({255}), Filled(64000, 3)), 0, K::kScreen, 64000},
      {"short raw screen", Cat(Words({255}), Filled(63999, 3)), 2, std::nullopt},
      {"raw image 3 x 2", Cat(Words({511, 3, 2}), Filled(6, 5)), 0, K::kImage, 10},
      {"raw image 320 x 200", Cat(Words({511, 320, 200}), Filled(64000, 5)), 0, K::kImage, 64004},
      {"raw image one byte short", Cat(Words({511, 3, 2}), Filled(5, 5)), 2, std::nullopt},
      {"raw image without height", Words({511, 3}), 2, std::nullopt},
      {"raw image wider than the screen", Cat(Words({511, 321, 1}), Filled(321, 5)), 4, std::nullopt},
      {"raw image taller than the screen", Cat(Words({511, 1, 201}), Filled(201, 5)), 4, std::nullopt},
      {"raw image of width 0", Cat(Words({511, 0, 5}), Filled(10, 5)), 4, std::nullopt},
      {"raw image of height 0", Cat(Words({511, 5, 0}), Filled(10, 5)), 4, std::nullopt},
      {"drawing list of 4 bytes", Cat(Words({224, 4}), Filled(4, 0)), 0, K::kDrawing, 4},
      {"drawing list one byte short", Cat(Words({224, 4}), Filled(3, 0)), 2, std::nullopt},
      {"drawing list without N", Words({224}), 2, std::nullopt},
      {"packed screen of 64000", PackedScreenFile(64000), 0, K::kPackedScreen, 64000},
      {"packed screen of 63999", PackedScreenFile(63999), 4, std::nullopt},
      {"packed screen of 64001", PackedScreenFile(64001), 4, std::nullopt},
      {"packed screen of nothing", Words({240, 0}), 4, std::nullopt},
      {"packed screen without P", Words({240}), 2, std::nullopt},
      {"packed screen with P past the end", Cat(Words({240, 10}), Bytes{1, 2, 3}), 2, std::nullopt},
      {"packed image 4 x 3", PackedImageFile(4, 3, 12), 0, K::kPackedImage, 16},
      {"packed image one pixel short", PackedImageFile(4, 3, 11), 4, std::nullopt},
      {"packed image one pixel over", PackedImageFile(4, 3, 13), 4, std::nullopt},
      {"packed image W = 400 cut to 320", PackedImageFile(400, 2, 640), 0, K::kPackedImage, 644},
      {"packed image W = 400 with 400 per row", PackedImageFile(400, 2, 800), 4, std::nullopt},
      {"packed image H = 300 cut to 200", PackedImageFile(1, 300, 200), 0, K::kPackedImage, 204},
      {"packed image of width 0", PackedImageFile(0, 3, 0), 4, std::nullopt},
      {"packed image without W", Words({767}), 2, std::nullopt},
      {"packed image without P", Words({767, 2, 2}), 2, std::nullopt},
      {"empty file", Bytes{}, 2, std::nullopt},
      {"one byte", Bytes{0xB0}, 2, std::nullopt},
  };
  for (const Case& c : cases) {
    Put("p.pvi", c.file);
    // No case expects 99, so a load that forgets to set PicResult cannot pass on the value left by
    // the case before it.
    pictures::PicResult = 99;
    {
      // The inner block ends the life of pic before the last heap check, which is how that check
      // sees whether destroying the picture frees its payload.
      pictures::PPicture pic = pictures::LoadPicture("p.pvi");
      EXPECT_EQ(pictures::PicResult, c.result) << c.what;
      EXPECT_EQ(pm.fs().open_files, 0) << c.what << ": file left open";
      // An ASSERT, because the lines below dereference c.kind whenever pic is set.
      ASSERT_EQ(pic != nullptr, c.kind.has_value()) << c.what;
      if (pic) {
        EXPECT_EQ(pic->Kind(), *c.kind) << c.what;
        EXPECT_EQ(pic->Size(), c.size) << c.what;
        EXPECT_NE(pic->Data(), nullptr) << c.what;
        // For packed kinds this also shows that the buffer holding the packed bytes is gone by the
        // time LoadPicture returns.
        EXPECT_EQ(BlocksInUse(), 1u) << c.what << ": only the payload stays";
      } else {
        EXPECT_EQ(BlocksInUse(), 0u) << c.what << ": memory kept after a failure";
      }
    }
    EXPECT_EQ(BlocksInUse(), 0u) << c.what << ": payload not freed";
  }
}

TEST_F(PictureTest, MissingFileIsStageOne) {
  EXPECT_EQ(pictures::LoadPicture("none.pvi"), nullptr);
  EXPECT_EQ(pictures::PicResult, 1);
}

TEST_F(PictureTest, FailedCloseIsStageFiveAndFreesEverything) {
  const std::vector<Bytes> files = {
      Cat(Words({176}), Filled(768, 1)),
      Cat(Words({255}), Filled(64000, 1)),
      Cat(Words({511, 2, 2}), Filled(4, 1)),
      PackedScreenFile(64000),
      PackedImageFile(2, 2, 4),
  };
  // The failure is registered under the upper-case name although the file is put and opened as
  // p.pvi; the test relies on the file system matching closes by that form.
  pm.fs().failing_closes.insert("P.PVI");
  for (const Bytes& f : files) {
    Put("p.pvi", f);
    // The message rebuilds the type word from its two bytes; the shift binds tighter than the OR,
    // so B0 00 prints as 176.
    EXPECT_EQ(pictures::LoadPicture("p.pvi"), nullptr) << "type " << (f[0] | f[1] << 8);
    EXPECT_EQ(pictures::PicResult, 5) << "type " << (f[0] | f[1] << 8);
    // The contents are valid here, so the picture data has already been read when the close fails.
    // It must still be given up, and the file must no longer count as open.
    EXPECT_EQ(BlocksInUse(), 0u);
    EXPECT_EQ(pm.fs().open_files, 0);
  }
}

TEST_F(PictureTest, ImageHeaderIsTheCutSizeAfterUnpacking) {
  // The file claims a width of 400 but holds 640 pixels of value 9, which is 2 rows of 320. The
  // payload header must carry the width used for the pixels, or a later draw would step through
  // the rows wrongly.
  Put("p.pvi", PackedImageFile(400, 2, 640, 9));
  pictures::PPicture pic = pictures::LoadPicture("p.pvi");
  ASSERT_NE(pic, nullptr);
  const auto b = pic->Bytes();
  EXPECT_EQ(b[0] | b[1] << 8, 320);
  EXPECT_EQ(b[2] | b[3] << 8, 2);
  EXPECT_TRUE(std::all_of(b.begin() + 4, b.end(), [](std::uint8_t v) { return v == 9; }));
}

TEST_F(PictureTest, DrawPutsEachKindOnTheScreen) {
  // A raw image 3 x 2 with distinct pixels at (10, 20).
  Put("raw.pvi", Cat(Words({511, 3, 2}), Bytes{1, 2, 3, 4, 5, 6}));
  // Row 20 starts at byte 6400, so the image begins at byte 6410 and its second row 320 bytes
  // further on.
  pictures::ShowPicture("raw.pvi", 10, 20);
  // Braces around two pointers still select the range constructor, since a pointer does not
  // convert to a byte. Each side is therefore three pixels.
  EXPECT_EQ((Bytes{vram() + 20 * 320 + 10, vram() + 20 * 320 + 13}), (Bytes{1, 2, 3}));
  EXPECT_EQ((Bytes{vram() + 21 * 320 + 10, vram() + 21 * 320 + 13}), (Bytes{4, 5, 6}));
  // The byte just right of the first row must stay 0, which catches a row drawn one pixel too
  // wide.
  EXPECT_EQ(vram()[20 * 320 + 13], 0);

  // A packed image drawn in the current write mode.
  std::fill_n(vram(), 65536, 0x0F);
  Put("packed.pvi", PackedImageFile(2, 2, 4, 0x30));
  // The screen holds 0x0F and the image 0x30, which share no bits: AND gives 0x00, and the XOR
  // draw after it gives 0x00 ^ 0x30 = 0x30. Byte 2 lies outside the image, two pixels wide, and
  // keeps 0x0F through both draws.
  screen::SetWriteMode(screen::AndPut);
  pictures::ShowPicture("packed.pvi", 0, 0);
  EXPECT_EQ(vram()[0], 0x00);
  screen::SetWriteMode(screen::XorPut);
  pictures::ShowPicture("packed.pvi", 0, 0);
  EXPECT_EQ(vram()[1], 0x30);
  EXPECT_EQ(vram()[2], 0x0F);
  // The write mode stays in force after a draw, so it is put back before anything else is drawn.
  screen::SetWriteMode(screen::CopyPut);

  // An image too wide for its place draws nothing.
  std::fill_n(vram(), 65536, 0);
  // 318 + 3 = 321 is one column too many. The image is dropped whole, not clipped to the two
  // columns that would fit.
  pictures::ShowPicture("raw.pvi", 318, 0);
  EXPECT_TRUE(std::all_of(vram(), vram() + 64000, [](std::uint8_t v) { return v == 0; }));
  EXPECT_EQ(BlocksInUse(), 0u);
}

TEST_F(PictureTest, PaletteDrawLoadsCurPaletteAndTheDac) {
  Bytes pal(768);
  // The remainder keeps each component within the DAC's range of 0 to 63. Neighbouring bytes
  // differ, so a copy shifted by one byte would not compare equal.
  for (std::size_t i = 0; i < pal.size(); ++i) pal[i] = static_cast<std::uint8_t>((i * 7) % 64);
  Put("a.pal", Cat(Words({176}), pal));
  pictures::ShowPicture("a.pal", 1, 1);
  EXPECT_TRUE(std::equal(pal.begin(), pal.end(), pictures::CurPalette.begin()));
  EXPECT_TRUE(std::equal(pal.begin(), pal.end(), pm.machine().vga.dac.begin()));
  EXPECT_EQ(BlocksInUse(), 0u);
}

TEST_F(PictureTest, FailedShowLeavesScreenAndPaletteAlone) {
  std::fill_n(vram(), 65536, 0x21);
  // Both palettes are kept as copies, because the comparison after each failed call needs the
  // values from before it.
  const screen::Palette before = pictures::CurPalette;
  const auto dac = pm.machine().vga.dac;
  Put("short.pal", Cat(Words({176}), Filled(700, 1)));
  // The pixel value 4 differs from the screen's 0x21, so unpacking straight into video memory
  // before the count is known to be right would show.
  Put("bad.psc", PackedScreenFile(63999, 4));
  Put("over.psc", PackedScreenFile(64001, 4));
  for (const char* name : {"missing.pvi", "short.pal", "bad.psc", "over.psc"}) {
    pictures::ShowPicture(name, 0, 0);
    EXPECT_TRUE(std::all_of(vram(), vram() + 65536, [](std::uint8_t v) { return v == 0x21; })) << name;
    EXPECT_EQ(pictures::CurPalette, before) << name;
    EXPECT_EQ(pm.machine().vga.dac, dac) << name;
  }
  EXPECT_EQ(BlocksInUse(), 0u);
}

Bytes Numbered() {
  Bytes b(64000);
  // The row term keeps rows apart. From one row to the next the value moves by 320 * 31 + 1 =
  // 9921, which is 193 modulo 256; that is odd, so all 200 rows start with a different byte. With
  // i * 31 alone the pattern would repeat every four rows, and a shift by whole rows could go
  // unseen.
  for (std::size_t i = 0; i < b.size(); ++i) b[i] = static_cast<std::uint8_t>(i * 31 + i / 320);
  return b;
}

TEST_F(PictureTest, ScreenPutWrapsAroundTheScreen) {
  const Bytes buf = Numbered();
  struct Case {
    int x, y;
  };
  for (const Case c : std::vector<Case>{{0, 0}, {1, 1}, {319, 199}, {0, 199}, {5, 0}}) {
    std::fill_n(vram(), 65536, 0xAA);
    pictures::ScreenPut(buf.data(), static_cast<std::int16_t>(c.x), static_cast<std::int16_t>(c.y));
    // The offset runs from 0 to 63999. At (319, 199) it is 63999, so byte 0 lands on the last
    // pixel and byte 1 wraps to the first.
    const std::size_t o = static_cast<std::size_t>(c.x + 320 * c.y);
    for (std::size_t i = 0; i < 64000; ++i) {
      ASSERT_EQ(vram()[(i + o) % 64000], buf[i]) << c.x << "," << c.y << " byte " << i;
    }
    // The wrap must happen at 64000, the end of the screen, not at 65536, the end of the memory.
    for (std::size_t i = 64000; i < 65536; ++i) ASSERT_EQ(vram()[i], 0xAA) << "past the screen";
  }
  // At (1, 1) the last 321 bytes come first.
  pictures::ScreenPut(buf.data(), 1, 1);
  // The offset is 1 + 320 = 321, so buffer byte 64000 - 321 = 63679 is the one that lands on
  // screen byte 0.
  EXPECT_TRUE(std::equal(buf.end() - 321, buf.end(), vram()));
}

TEST_F(PictureTest, ScreenPutRefusesOffsetsOffTheScreen) {
  const Bytes buf = Numbered();
  struct Case {
    int x, y;
  };
  // The combined offset decides: (-321, 1) gives -1, and both (0, 200) and (320, 199) give 64000,
  // one past the end. (32767, 199) gives 96447, which would shrink to 30911 in 16 bits and look
  // valid, so the sum needs a wider type.
  for (const Case c : std::vector<Case>{{-1, 0}, {0, 200}, {320, 199}, {0, -1}, {-321, 1}, {32767, 199}}) {
    std::fill_n(vram(), 65536, 0xAA);
    pictures::ScreenPut(buf.data(), static_cast<std::int16_t>(c.x), static_cast<std::int16_t>(c.y));
    EXPECT_TRUE(std::all_of(vram(), vram() + 65536, [](std::uint8_t v) { return v == 0xAA; })) << c.x << "," << c.y;
  }
  std::fill_n(vram(), 65536, 0xAA);
  // A null buffer must leave the screen as it was, even at an offset that is in range.
  pictures::ScreenPut(nullptr, 0, 0);
  EXPECT_EQ(vram()[0], 0xAA);
}

TEST_F(PictureTest, PackedScreenDrawIsScreenPut) {
  Put("s.psc", PackedScreenFile(64000, 0x44));
  // A copy without the wrap would leave the first 321 bytes at 0 and run past byte 64000.
  pictures::ShowPicture("s.psc", 1, 1);
  EXPECT_TRUE(std::all_of(vram(), vram() + 64000, [](std::uint8_t v) { return v == 0x44; }));
  EXPECT_EQ(vram()[64000], 0);
}

platform::MachineConfig SmallHeap() {
  platform::MachineConfig cfg;
  cfg.heap_bytes = 64000 + 1024;
  return cfg;
}

// A heap with room for one full screen and a little more.
class SmallHeapTest : public PictureTest {
 protected:
  // The configuration has to go through the base constructor, because the heap is sized when pm is
  // built there.
  SmallHeapTest() : PictureTest(SmallHeap()) {}
};

TEST_F(SmallHeapTest, HeapFailureIsStageThreeAndFreesThePayload) {
  struct Case {
    const char* what;
    Bytes file;
    std::uint16_t result;
  };
  // The payload fits; a packed buffer of 2000 bytes does not fit beside it.
  Bytes big_packed = Cat(Words({240, 2000}), Filled(2000, 0));
  // The payload takes 64000 bytes, or 64004 with the image header, out of 65024. At most 1024
  // bytes remain, too few for 2000. The filler bytes are never unpacked, because the load stops at
  // the allocation.
  Bytes big_image = Cat(Words({767, 320, 200, 2000}), Filled(2000, 0));
  const std::vector<Case> cases = {
      {"packed screen buffer", big_packed, 3},
      {"packed image buffer", big_image, 3},
      {"packed screen that fits", PackedScreenFile(64000), 0},
  };
  for (const Case& c : cases) {
    Put("p.psc", c.file);
    pictures::PPicture pic = pictures::LoadPicture("p.psc");
    EXPECT_EQ(pictures::PicResult, c.result) << c.what;
    EXPECT_EQ(pic != nullptr, c.result == 0) << c.what;
    // The successful case still owns its payload, so it is released before the blocks are counted.
    pic.reset();
    EXPECT_EQ(BlocksInUse(), 0u) << c.what;
    EXPECT_EQ(pm.fs().open_files, 0) << c.what;
  }
  // With the heap taken, even the payload cannot be had.
  platform::HeapBlock hog(60000);
  // At most 5024 bytes are left beside this block, less than the smallest payload tried below, 4 +
  // 100 * 100 = 10004.
  ASSERT_TRUE(hog);
  for (const Bytes& f : {Cat(Words({255}), Filled(64000, 1)), Cat(Words({511, 100, 100}), Filled(10000, 1)),
                         PackedScreenFile(64000), PackedImageFile(100, 100, 10000)}) {
    Put("p.psc", f);
    EXPECT_EQ(pictures::LoadPicture("p.psc"), nullptr);
    EXPECT_EQ(pictures::PicResult, 3);
    // The one block in use is hog itself; a failed load must add nothing to it.
    EXPECT_EQ(BlocksInUse(), 1u);
    EXPECT_EQ(pm.fs().open_files, 0);
  }
}

}  // namespace
