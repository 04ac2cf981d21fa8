/*
 * Builds drawing lists, strings of packed records, byte by byte and checks how they are replayed,
 * moved and refused. The fixture hands a list over through the globals CurList and CurListSize,
 * and the outcome is read back from ListError, the pixels in video memory and the list's own
 * bytes. Other tests wrap a list in a drawing file, put it in the in-memory file system and draw
 * it as a loaded picture. The last test brings its own machine on a real directory, because it
 * needs symbolic links.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <array>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "pictures/draw_list.h"
#include "pictures/picture.h"
#include "pictures/std_palette.h"
#include "platform/filesystem.h"
#include "platform/machine.h"
#include "screen/fonts.h"
#include "screen/vga_draw.h"
#include "tests/picture_files.h"

namespace {

using testing_support::AppendWord;
using testing_support::Bytes;
using testing_support::Cat;
using testing_support::Words;

// A record: the code pair, Len (the whole record unless given), the fields.
Bytes Rec(std::uint8_t c0, std::uint8_t c1, const Bytes& fields, int len = -1) {
  // The header is four bytes, so the default Len is the field size plus 4. Passing `len` writes a
  // Len that disagrees with the bytes, which the tests of refused records rely on.
  Bytes b{c0, c1};
  AppendWord(b, static_cast<std::uint16_t>(len >= 0 ? len : fields.size() + 4));
  return Cat(b, fields);
}

// The cast keeps the bit pattern, so a negative coordinate goes in as two's complement and W(-1)
// also serves as a count of 65535.
Bytes W(std::int16_t v) { return Words({static_cast<std::uint16_t>(v)}); }

// The count stands at offset 4, the colour at 6 and the first line at 7, with 8 bytes a line: two
// lines make a record of 7 + 16 = 23 bytes.
Bytes Lines(std::uint8_t colour, const std::vector<std::array<std::int16_t, 4>>& lines) {
  Bytes f = W(static_cast<std::int16_t>(lines.size()));
  f.push_back(colour);
  for (const auto& l : lines) f = Cat(Cat(Cat(Cat(f, W(l[0])), W(l[1])), W(l[2])), W(l[3]));
  return Rec('L', 0, f);
}

// Holds a count of 1, then X at offset 6, Y at 8 and the colour at 10. The record is 11 bytes
// long, and several tests use 11 as the offset of whatever follows it.
Bytes Pixel(std::int16_t x, std::int16_t y, std::uint8_t colour) {
  Bytes f = Cat(Cat(W(1), W(x)), W(y));
  f.push_back(colour);
  return Rec('P', 0, f);
}

// The name field is 14 bytes, filled up with zeros. A name of 14 characters leaves no zero at its
// end, and a longer one is cut. X follows at offset 18 and Y at 20.
Bytes PictureRec(const std::string& name, std::int16_t x, std::int16_t y) {
  Bytes f(14, 0);
  for (std::size_t i = 0; i < name.size() && i < 14; ++i) f[i] = static_cast<std::uint8_t>(name[i]);
  return Rec(0, '>', Cat(Cat(f, W(x)), W(y)));
}

// An `across` of 0 gives vertical text. The point is at offset 8, the length byte at 12 and the
// characters from 13, without a terminating zero.
Bytes Text(std::uint8_t across, std::uint8_t size, std::uint8_t colour, std::int16_t x, std::int16_t y,
           const std::string& s) {
  Bytes f{across, size, colour, 0};
  f = Cat(Cat(f, W(x)), W(y));
  f.push_back(static_cast<std::uint8_t>(s.size()));
  f.insert(f.end(), s.begin(), s.end());
  return Rec('S', 0, f);
}

// The file header is two words, 224 and the list's size. The size must fit 16 bits, so 65535 bytes
// is the longest list this can describe.
Bytes DrawingFile(const Bytes& list) { return Cat(Words({224, static_cast<std::uint16_t>(list.size())}), list); }

class DrawListTest : public ::testing::Test {
 protected:
  // The member pm is constructed before this body runs, so the machine is there when the pictures
  // and the screen are set up on it.
  DrawListTest() {
    pictures::InitPictures();
    pictures::MakeStdPalette();
    screen::ClearScreen();
  }
  void Put(const std::string& name, Bytes b) { pm.fs().mem.Put(name, std::move(b)); }
  std::uint8_t* vram() { return pm.machine().vga.memory.data(); }
  std::uint8_t At(int x, int y) { return vram()[x + 320 * y]; }
  std::vector<std::uint8_t> Screen() { return {vram(), vram() + 64000}; }
  // Counts pixels that are not 0. Something drawn in colour 0 is not seen, so the tests draw in
  // other colours and use the total to show that nothing else was touched.
  int Lit() {
    int n = 0;
    for (int i = 0; i < 64000; ++i) n += vram()[i] != 0;
    return n;
  }
  // Replays `list` (held at exactly its size, so a read past it is caught by
  // the address checker) and returns ListError.
  std::uint16_t Draw(Bytes& list, std::uint16_t start = 0) {
    pictures::CurList = list.data();
    pictures::CurListSize = static_cast<std::uint16_t>(list.size());
    pictures::DrawList(start);
    return pictures::ListError;
  }
  // Changes the coordinates in `list` itself, from its first record on. CurList keeps pointing
  // into the vector afterwards, so set it again through Draw or Move before any other use.
  std::uint16_t Move(Bytes& list, std::int16_t dx, std::int16_t dy) {
    pictures::CurList = list.data();
    pictures::CurListSize = static_cast<std::uint16_t>(list.size());
    pictures::MoveList(0, dx, dy);
    return pictures::ListError;
  }
  testing_support::PictureMachine pm;
};

TEST_F(DrawListTest, EmptyListDrawsNothing) {
  Bytes empty;
  // A stale error, so that the 0 expected next proves that even an empty list resets ListError.
  pictures::ListError = 7;
  EXPECT_EQ(Draw(empty), 0);
  Put("e.drw", Words({224, 0}));
  pictures::PPicture pic = pictures::LoadPicture("e.drw");
  ASSERT_NE(pic, nullptr);
  EXPECT_EQ(pic->Kind(), pictures::PicKind::kDrawing);
  EXPECT_EQ(pic->Size(), 0);
  pictures::ListError = 7;
  pic->Draw(10, 10);
  EXPECT_EQ(pictures::ListError, 0);
  EXPECT_EQ(Lit(), 0);
}

TEST_F(DrawListTest, LinesOfTwoDrawBothAndKeepTheColour) {
  Bytes list = Lines(12, {{{10, 10, 20, 10}}, {{30, 5, 30, 15}}});
  EXPECT_EQ(Draw(list), 0);
  for (int x = 10; x <= 20; ++x) EXPECT_EQ(At(x, 10), 12) << x;
  for (int y = 5; y <= 15; ++y) EXPECT_EQ(At(30, y), 12) << y;
  // Both ends of a line are drawn: x 10 to 20 and y 5 to 15 are 11 pixels each, and the lines do
  // not cross.
  EXPECT_EQ(Lit(), 11 + 11);
  EXPECT_EQ(screen::GetColor(), 12);
}

// Every command with all its fields 0, and where a move by (1, 256) must show:
// X words get 1 in their low byte, Y words 1 in their high byte.
TEST_F(DrawListTest, MoveTouchesExactlyTheCoordinatesOfEachCommand) {
  // `xs` lists each X word that must move. Every byte not covered by it or by the Y word after it
  // has to stay as it was, which catches a move that shifts a size, colour or count.
  struct Case {
    std::uint8_t c0, c1;
    std::size_t size;
    std::vector<std::size_t> xs;  // offsets of X words; a Y word follows each
    std::uint16_t n = 0;          // count at offset 4
  };
  const std::vector<Case> cases = {
      {'P', 0, 6 + 5 * 2, {6, 11}, 2},
      {'R', 0, 7 + 4 * 2, {7, 11}, 2},
      {0, '>', 22, {18}},
      {'L', 0, 7 + 8 * 2, {7, 11, 15, 19}, 2},
      {'Q', 0, 13, {5, 9}},
      {'B', 0, 15, {7, 11}},
      {'O', 0, 11, {5}},
      {'E', 0, 13, {5}},
      {'F', 0, 16, {8}},
      {'T', 0, 21, {4, 8, 12, 16}},
      {'U', 0, 11, {7}},
      {'Y', 0, 10 + 4 * 3, {10, 14, 18}, 3},
      {'M', 0, 12, {4, 8}},
      {'D', 0, 12, {4, 8}},
      {'G', 0, 12, {4, 8}},
      {'I', 0, 12, {4, 8}},
      {'J', 0, 12, {4, 8}},
      {'X', 0, 16, {7, 11}},
      {'Z', 0, 13, {5, 9}},
      {1, 'Y', 7 + 4 * 2, {7, 11}, 2},
      {'N', 0, 12, {4, 8}},
      {'H', 0, 14, {6, 10}},
      {'S', 0, 13, {8}},
      {0, '2', 13, {4, 8}},
      {0, 0x1F, 18, {4, 8, 12}},
      {0, 0x14, 18, {4, 8, 12}},
      {0, '#', 14, {6, 10}},
      {0, 0x12, 14, {6}},
      {0, '!', 14, {6}},
  };
  // Keeps the table from losing a command unnoticed. A new command with coordinates needs a row
  // here and a new total.
  ASSERT_EQ(cases.size(), 29u);
  for (const Case& c : cases) {
    Bytes fields(c.size - 4, 0);
    // Only the low byte of the count is set. Commands without a count have n = 0, so their first
    // field stays 0.
    fields[0] = static_cast<std::uint8_t>(c.n);
    Bytes list = Rec(c.c0, c.c1, fields);
    const Bytes loaded = list;
    EXPECT_EQ(Move(list, 1, 256), 0) << int{c.c0} << "," << int{c.c1};
    Bytes want = loaded;
    for (std::size_t x : c.xs) {
      // Words are stored low byte first. Adding 1 to X changes the byte at x; adding 256 to Y,
      // which begins at x + 2, changes only its high byte at x + 3. Mixed-up axes would show at
      // once.
      want[x] = 1;
      want[x + 3] = 1;
    }
    EXPECT_EQ(list, want) << int{c.c0} << "," << int{c.c1};
    EXPECT_EQ(Move(list, -1, -256), 0);
    EXPECT_EQ(list, loaded) << int{c.c0} << "," << int{c.c1};
  }
}

TEST_F(DrawListTest, MoveWrapsAroundAndUndoesExactly) {
  Bytes list = Cat(Pixel(32767, -32768, 3), Lines(4, {{{-1, 0, 100, 32767}}}));
  const Bytes loaded = list;
  Move(list, 1, -1);
  EXPECT_EQ(list[6], 0x00);  // 32767 + 1 is -32768
  EXPECT_EQ(list[7], 0x80);
  EXPECT_EQ(list[8], 0xFF);  // -32768 - 1 is 32767
  EXPECT_EQ(list[9], 0x7F);
  // Each pass must cancel out. For -32768 the negated value is again -32768 in 16 bits, and adding
  // it twice gives 65536, which wraps to 0. The move after the loop undoes the first one above it.
  for (std::int16_t d : {std::int16_t{-32768}, std::int16_t{32767}, std::int16_t{12345}}) {
    Move(list, d, d);
    Move(list, static_cast<std::int16_t>(-d), static_cast<std::int16_t>(-d));
    Move(list, -1, 1);
    Move(list, 1, -1);
  }
  Move(list, -1, 1);
  EXPECT_EQ(list, loaded);
}

TEST_F(DrawListTest, DrawnTwiceAtTwoPlacesWithTheListUnchanged) {
  const Bytes list = Cat(Lines(10, {{{0, 0, 5, 3}}}), Pixel(2, 7, 11));
  Put("fig.drw", DrawingFile(list));
  pictures::PPicture pic = pictures::LoadPicture("fig.drw");
  ASSERT_NE(pic, nullptr);
  pic->Draw(10, 20);
  const auto first = Screen();
  screen::ClearScreen();
  pic->Draw(0, 0);
  const auto second = Screen();
  // Drawing at a place must leave the loaded bytes as they were; an offset left behind would shift
  // the next drawing.
  EXPECT_EQ(Bytes(pic->Bytes().begin(), pic->Bytes().end()), list);
  // The bounds keep x + 10 below 320 and y + 20 below 200, so both indices stay on the screen.
  for (int y = 0; y < 180; ++y) {
    for (int x = 0; x < 310; ++x) ASSERT_EQ(first[(x + 10) + 320 * (y + 20)], second[x + 320 * y]) << x << "," << y;
  }
  EXPECT_EQ(second[2 + 320 * 7], 11);
  EXPECT_EQ(second[5 + 320 * 3], 10);
}

TEST_F(DrawListTest, PictureRecordShowsANamedImage) {
  Put("pic5.pvi", Cat(Words({511, 2, 2}), Bytes{1, 2, 3, 4}));
  Bytes list = PictureRec("pic5.pvi", 40, 50);
  ASSERT_EQ(list[4 + 8], 0);  // six zero bytes after the name
  EXPECT_EQ(Draw(list), 0);
  EXPECT_EQ(At(40, 50), 1);
  EXPECT_EQ(At(41, 50), 2);
  EXPECT_EQ(At(40, 51), 3);
  EXPECT_EQ(At(41, 51), 4);
  EXPECT_EQ(Lit(), 4);
  // The image loaded for the record must be released again once it has been shown.
  EXPECT_EQ(pm.machine().heap.BlocksInUse(), 0u);
}

TEST_F(DrawListTest, PictureNameOfAllFourteenBytes) {
  // Ten letters and ".pvi" fill the field exactly. The next byte is the 3 of the X word, so
  // reading on past 14 bytes would give a name that matches no file.
  Put("abcdefghij.pvi", Cat(Words({511, 1, 1}), Bytes{9}));
  Bytes list = PictureRec("abcdefghij.pvi", 3, 3);
  EXPECT_EQ(Draw(list), 0);
  EXPECT_EQ(At(3, 3), 9);
}

TEST_F(DrawListTest, PictureNamesOutsideTheDataFolderAreRefusedAndTheWalkGoesOn) {
  // The file exists under its bare name, so a refused name that was merely stripped of its folder
  // part would show up as a 9 at (3, 3).
  Put("x.pvi", Cat(Words({511, 1, 1}), Bytes{9}));
  for (const char* name : {"../x.pvi", "sub/x.pvi", "sub\\x.pvi", "C:x.pvi", "..", "", "missing.pvi"}) {
    screen::ClearScreen();
    Bytes list = Cat(PictureRec(name, 3, 3), Pixel(7, 7, 5));
    // A picture that cannot be shown is reported but does not end the walk, unlike a bad record.
    // The error must also outlast the good pixel record after it.
    EXPECT_EQ(Draw(list), pictures::kListPictureFailed) << name;
    EXPECT_EQ(At(3, 3), 0) << name;
    EXPECT_EQ(At(7, 7), 5) << name << ": the walk stopped";
    EXPECT_EQ(pm.fs().open_files, 0);
  }
}

TEST_F(DrawListTest, NestedDrawingListLeavesTheOuterWalkGoing) {
  Put("inner.drw", DrawingFile(Cat(Pixel(0, 0, 3), Pixel(1, 0, 4))));
  // The pixel and the second picture come after a nested list, so they appear only if the outer
  // list and its position are current again. The second inner list lands at 100 + 9 = 109.
  Put("outer.drw", DrawingFile(Cat(Cat(PictureRec("inner.drw", 5, 5), Pixel(0, 1, 6)), PictureRec("inner.drw", 9, 0))));
  pictures::PPicture pic = pictures::LoadPicture("outer.drw");
  ASSERT_NE(pic, nullptr);
  const Bytes loaded(pic->Bytes().begin(), pic->Bytes().end());
  pic->Draw(100, 100);
  EXPECT_EQ(pictures::ListError, 0);
  EXPECT_EQ(At(105, 105), 3);
  EXPECT_EQ(At(106, 105), 4);
  EXPECT_EQ(At(100, 101), 6);
  EXPECT_EQ(At(109, 100), 3);
  EXPECT_EQ(At(110, 100), 4);
  EXPECT_EQ(Lit(), 5);
  EXPECT_EQ(Bytes(pic->Bytes().begin(), pic->Bytes().end()), loaded);
  pic->Done();
  EXPECT_EQ(pm.machine().heap.BlocksInUse(), 0u);
}

TEST_F(DrawListTest, SelfNamingListsStopAtTheDepthLimit) {
  // Directly, and through another list.
  Put("self.drw", DrawingFile(Cat(Pixel(0, 0, 7), PictureRec("self.drw", 1, 0))));
  Put("a.drw", DrawingFile(Cat(Pixel(0, 0, 7), PictureRec("b.drw", 1, 0))));
  Put("b.drw", DrawingFile(Cat(Pixel(0, 0, 8), PictureRec("a.drw", 1, 0))));
  for (const char* name : {"self.drw", "a.drw"}) {
    screen::ClearScreen();
    pictures::PPicture pic = pictures::LoadPicture(name);
    ASSERT_NE(pic, nullptr);
    const Bytes loaded(pic->Bytes().begin(), pic->Bytes().end());
    pic->Draw(0, 10);
    EXPECT_EQ(pictures::ListError, pictures::kListPictureFailed) << name;
    // Each level draws one pixel and nests the next list one column to the right, so level n,
    // counted from 0, marks x = n. The number of lit pixels is therefore the depth reached, with
    // the outermost list counted as the first level.
    for (int x = 0; x < pictures::kMaxListDepth; ++x) EXPECT_NE(At(x, 10), 0) << name << " " << x;
    EXPECT_EQ(Lit(), pictures::kMaxListDepth) << name;
    EXPECT_EQ(Bytes(pic->Bytes().begin(), pic->Bytes().end()), loaded);
    pic->Done();
    EXPECT_EQ(pm.machine().heap.BlocksInUse(), 0u);
    EXPECT_EQ(pm.fs().open_files, 0);
  }
}

TEST_F(DrawListTest, VerticalTextReadsUpwardsAndLeavesTheBuiltInFontAcross) {
  Bytes list = Text(0, 1, 14, 100, 150, "AB");
  EXPECT_EQ(Draw(list), 0);
  const auto drawn = Screen();
  EXPECT_GT(Lit(), 0);
  EXPECT_EQ(screen::Text.TextDirection, screen::HorizDir);
  EXPECT_EQ(screen::Text.CharSize, 1);
  EXPECT_EQ(screen::GetWriteMode(), screen::CopyPut);
  EXPECT_EQ(screen::GetBkColor(), 0);
  // The same text written directly, upwards in the built-in font.
  screen::ClearScreen();
  // Sets by hand the state that the record should have used, so the two screens can be compared
  // byte for byte.
  screen::SetWriteMode(screen::SkipZeroPut);
  screen::SetColor(14);
  screen::SetTextJustify(screen::LeftText, screen::TopText);
  screen::SetTextStyle(1, screen::VertDir, 1);
  screen::OutTextXY(100, 150, "AB");
  EXPECT_EQ(Screen(), drawn);
  // Vertical text stays within 8 columns and rises above its point.
  int min_y = 200;
  for (int y = 0; y < 200; ++y) {
    for (int x = 0; x < 320; ++x) {
      if (drawn[x + 320 * y] == 0) continue;
      // The same as x < 108, which is 8 columns counted from the text's point at x 100.
      EXPECT_LT(x - 92, 16) << x;
      if (y < min_y) min_y = y;
    }
  }
  EXPECT_LT(min_y, 150 - 8);
}

TEST_F(DrawListTest, TextKeepsAWriteModeOtherThanCopy) {
  // Set before the replay, so a text record that always ended in copy mode would fail here.
  screen::SetWriteMode(screen::XorPut);
  Bytes list = Text(1, 1, 15, 10, 10, "X");
  EXPECT_EQ(Draw(list), 0);
  EXPECT_EQ(screen::GetWriteMode(), screen::XorPut);
}

TEST_F(DrawListTest, UnlistedCodeStopsTheWalk) {
  // The unknown record has a correct Len of 7, so it could be stepped over; the walk must end
  // there all the same.
  Bytes list = Cat(Cat(Pixel(1, 1, 9), Rec(0x41, 0, {1, 2, 3})), Pixel(2, 2, 9));
  EXPECT_EQ(Draw(list), pictures::kListBadRecord);
  EXPECT_EQ(At(1, 1), 9);
  EXPECT_EQ(At(2, 2), 0);
  // Moved only up to the bad record, so the move back gives the list again.
  const Bytes loaded = list;
  // Move has to stop at the same record as Draw. Only the 11 bytes of the first pixel may change.
  Move(list, 5, 5);
  EXPECT_EQ(Bytes(list.begin() + 11, list.end()), Bytes(loaded.begin() + 11, loaded.end()));
  Move(list, -5, -5);
  EXPECT_EQ(list, loaded);
}

TEST_F(DrawListTest, DrawListStartsAtTheGivenOffset) {
  Bytes list = Cat(Pixel(1, 1, 9), Pixel(2, 2, 9));
  EXPECT_EQ(Draw(list, 11), 0);
  EXPECT_EQ(At(1, 1), 0);
  EXPECT_EQ(At(2, 2), 9);
}

// Records cut short at every byte, with a bad Len, or with fields longer than
// Len, are refused before anything of them is drawn or moved.
TEST_F(DrawListTest, RecordsReachingOutsideTheListAreRefused) {
  const Bytes good = Cat(Pixel(0, 0, 2), Lines(12, {{{10, 10, 20, 10}}, {{30, 5, 30, 15}}}));
  const std::size_t second = 11;
  // Starts one past `second`, since a cut exactly there leaves a single whole record, which is
  // valid.
  for (std::size_t cut = second + 1; cut < good.size(); ++cut) {
    screen::ClearScreen();
    Bytes list(good.begin(), good.begin() + static_cast<std::ptrdiff_t>(cut));
    EXPECT_EQ(Draw(list), pictures::kListBadRecord) << cut;
    EXPECT_EQ(At(0, 0), 2) << cut;
    EXPECT_EQ(Lit(), 1) << cut;
    const Bytes loaded = list;
    Move(list, 3, 3);
    EXPECT_EQ(Bytes(list.begin() + second, list.end()), Bytes(loaded.begin() + second, loaded.end())) << cut;
  }
  struct Case {
    const char* what;
    Bytes list;
    std::uint16_t error;
    int lit;
  };
  Bytes text = Text(1, 1, 15, 0, 0, "ABC");
  // A record needs its fields to fit both Len and the list. With Len 10 the 11 bytes of a pixel
  // are all present but still refused. A count of 65535 needs 6 + 5 * 65535 = 327681 bytes, which
  // would wrap to 1 in 16 bits. The last record's Len may run past the end if its fields do not,
  // and bytes between the fields and Len are skipped.
  const std::vector<Case> cases = {
      {"Len 0", Rec('P', 0, Cat(Cat(W(1), W(0)), Cat(W(0), Bytes{1})), 0), 1, 0},
      {"Len 1", Rec('P', 0, Cat(Cat(W(1), W(0)), Cat(W(0), Bytes{1})), 1), 1, 0},
      {"Len 2", Rec('P', 0, Cat(Cat(W(1), W(0)), Cat(W(0), Bytes{1})), 2), 1, 0},
      {"Len 3", Rec('P', 0, Cat(Cat(W(1), W(0)), Cat(W(0), Bytes{1})), 3), 1, 0},
      {"Len shorter than the fields", Cat(Rec('P', 0, Cat(Cat(W(1), W(0)), Cat(W(0), Bytes{1})), 10), Bytes{0}), 1, 0},
      {"count past the end", Rec('P', 0, Cat(Cat(W(2), W(0)), Cat(W(0), Bytes{1}))), 1, 0},
      {"count of 65535", Rec('P', 0, Cat(Cat(W(-1), W(0)), Cat(W(0), Bytes{1}))), 1, 0},
      {"text length past the end", Bytes(text.begin(), text.end() - 1), 1, 0},
      {"lone code byte", Bytes{'P'}, 1, 0},
      {"last Len past the end with its fields inside", Rec('P', 0, Cat(Cat(W(1), W(0)), Cat(W(0), Bytes{1})), 500), 0,
       1},
      {"Len beyond its fields", Rec('P', 0, Cat(Cat(Cat(W(1), W(0)), Cat(W(0), Bytes{1})), Bytes{0, 0, 0})), 0, 1},
  };
  // Copied, because Draw takes a list it may change.
  for (Case c : cases) {
    screen::ClearScreen();
    EXPECT_EQ(Draw(c.list), c.error) << c.what;
    EXPECT_EQ(Lit(), c.lit) << c.what;
  }
}

TEST_F(DrawListTest, ListOf65535Bytes) {
  // One record of 13105 pixels, and Len running to the end of the list.
  Bytes fields = W(13105);
  for (int i = 0; i < 13105; ++i) {
    fields = Cat(fields, Cat(W(static_cast<std::int16_t>(i % 320)), W(static_cast<std::int16_t>(i / 320))));
    fields.push_back(static_cast<std::uint8_t>(1 + i % 200));
  }
  Bytes list = Rec('P', 0, fields, 65535);
  // The pixels end at 6 + 5 * 13105 = 65531, so four filler bytes bring the list to the largest
  // size CurListSize can hold. Len covers them, and they are not read as a record.
  list.resize(65535, 0xEE);
  const Bytes loaded = list;
  Move(list, 0, 1);
  EXPECT_EQ(Draw(list), 0);
  Move(list, 0, -1);
  EXPECT_EQ(At(0, 1), 1);
  // The last pixel, i = 13104, is at x 304 in row 40, moved down to row 41. Its colour is 1 + 104
  // = 105.
  EXPECT_EQ(At(304, 41), 1 + 13104 % 200);
  EXPECT_EQ(list, loaded);
  // Such a file asks more than one heap block can hold.
  Put("big.drw", DrawingFile(list));
  EXPECT_EQ(pictures::LoadPicture("big.drw"), nullptr);
  EXPECT_EQ(pictures::PicResult, pictures::kPicNoMemory);
  // Filler bytes after a record that ends inside the list stop the walk there.
  Bytes tail = Cat(Pixel(5, 5, 3), Bytes(65535 - 11, 0xEE));
  EXPECT_EQ(Draw(tail), pictures::kListBadRecord);
  EXPECT_EQ(At(5, 5), 3);
}

TEST_F(DrawListTest, ShapesAndFillsSetTheirStateAndEndOnBackgroundZero) {
  // The X corners are given in reverse, 12 before 10, and must still fill the 3 x 3 square, both
  // edges included.
  Bytes bar = Rec('B', 0, Cat(Bytes{5, 6, 1}, Cat(Cat(W(12), W(10)), Cat(W(10), W(12)))));
  EXPECT_EQ(Draw(bar), 0);
  for (int y = 10; y <= 12; ++y) {
    for (int x = 10; x <= 12; ++x) EXPECT_EQ(At(x, y), 5) << x << "," << y;
  }
  EXPECT_EQ(Lit(), 9);
  EXPECT_EQ(screen::GetBkColor(), 0);
  EXPECT_EQ(screen::Graph.FillColor, 5);
  Bytes poly =
      Rec('Y', 0, Cat(Cat(W(3), Bytes{9, 4, 7, 1}), Cat(Cat(Cat(W(50), W(50)), Cat(W(60), W(50))), Cat(W(55), W(58)))));
  EXPECT_EQ(Draw(poly), 0);
  EXPECT_EQ(At(50, 50), 9);
  // In row 52 the triangle runs from about x 51 to 59, so x 55 is well inside and shows the fill
  // colour, not the outline's 9.
  EXPECT_EQ(At(55, 52), 4);
  EXPECT_EQ(screen::GetColor(), 9);
  EXPECT_EQ(screen::GetBkColor(), 0);
}

}  // namespace

namespace {

// A picture named in a list is a file of the data folder itself: a link in it
// that leads out of the folder is refused like a missing file.
TEST(DrawListFolder, LinksOutOfTheDataFolderAreRefused) {
  namespace fs = std::filesystem;
  // The process id keeps test runs at the same time apart, and the removal below clears what an
  // earlier run with the same id may have left.
  const fs::path root = fs::temp_directory_path() / ("dcl-folder-" + std::to_string(::getpid()));
  fs::remove_all(root);
  fs::create_directories(root / "data");
  const Bytes image = Cat(Words({511, 1, 1}), Bytes{9});
  for (const fs::path& p : {root / "outside.pvi", root / "data" / "inside.pvi"}) {
    // The stream is a temporary, closed at the end of this statement, so the bytes are in the file
    // before anything loads it.
    std::ofstream(p, std::ios::binary).write(reinterpret_cast<const char*>(image.data()), image.size());
  }
  fs::create_symlink(root / "outside.pvi", root / "data" / "out.pvi");
  fs::create_symlink(root / "data" / "inside.pvi", root / "data" / "in.pvi");
  {
    // Lives in its own block so that the machine and its file system are gone before the directory
    // is removed.
    platform::Machine machine({}, std::make_unique<platform::DirectoryFileSystem>((root / "data").string()));
    pictures::InitPictures();
    struct Case {
      const char* name;
      std::uint16_t error;
      std::uint8_t pixel;
    };
    // A link as such is accepted: in.pvi leads to a file within the folder and draws its 9. Only
    // out.pvi, whose target lies beside the folder, gives the error and leaves the pixel 0.
    for (const Case& c : {Case{"inside.pvi", 0, 9}, Case{"in.pvi", 0, 9}, Case{"out.pvi", 2, 0}}) {
      screen::ClearScreen();
      Bytes list = PictureRec(c.name, 4, 4);
      pictures::CurList = list.data();
      pictures::CurListSize = static_cast<std::uint16_t>(list.size());
      pictures::DrawList(0);
      EXPECT_EQ(pictures::ListError, c.error) << c.name;
      EXPECT_EQ(machine.vga.memory[4 + 320 * 4], c.pixel) << c.name;
    }
  }
  fs::remove_all(root);
}

}  // namespace
