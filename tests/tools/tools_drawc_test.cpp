#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "app/text_pages.h"
#include "pictures/draw_list.h"
#include "pictures/picture.h"
#include "platform/power_on.h"
#include "screen/fonts.h"
#include "screen/vga_draw.h"
#include "tests/picture_files.h"
#include "tools/drawc/drawc.h"

namespace {

using Bytes = std::vector<std::uint8_t>;

// Every command once.
const char* const kEveryCommand = R"(# every command
dcPixels [x=1 y=2 colour=3] [x=-4 y=5 colour=6]
dcDots colour=7 [x=1 y=1] [x=2 y=2]
dcPicture name="pic5.pvi" x=10 y=20
dcLines colour=12 [x1=10 y1=10 x2=20 y2=10] [x1=30 y1=5 x2=30 y2=15]
dcRectangle colour=1 x1=0 y1=0 x2=5 y2=5
dcBar fill=5 bg=6 pattern=1 x1=12 y1=10 x2=10 y2=12
dcCircle colour=2 x=50 y=50 radius=10
dcEllipse colour=2 x=50 y=50 rx=10 ry=65535
dcFillEllipse outline=15 fill=4 bg=0 pattern=1 x=160 y=30 rx=30 ry=20
dcCopyArea sx1=0 sy1=0 sx2=9 sy2=9 tx1=20 ty1=20 tx2=29 ty2=29 mode=4
dcFillArea fill=3 bg=0 pattern=1 x=100 y=100
dcFillPoly outline=9 fill=4 bg=7 pattern=1 [x=50 y=50] [x=60 y=50] [x=55 y=58]
dcSmooth x1=0 y1=0 x2=10 y2=10
dcDim x1=0 y1=0 x2=10 y2=10
dcBrighten x1=0 y1=0 x2=10 y2=10
dcDarken x1=0 y1=0 x2=10 y2=10
dcLighten x1=0 y1=0 x2=10 y2=10
dcRecolour fill=1 bg=2 pattern=3 x1=0 y1=0 x2=10 y2=10 target=15
dcTint colour=4 x1=0 y1=0 x2=10 y2=10
dcPolyline colour=14 [x=0 y=0] [x=10 y=10]
dcNoise x1=0 y1=0 x2=10 y2=10
dcGradient a=16 b=31 x1=0 y1=0 x2=100 y2=10
dcText across=0 size=2 colour=14 bg=0 x=10 y=70 text="A \"q\" \\ \x80"
dcBlend x1=0 y1=0 x2=1 y2=1 mode=0
dcSlant x1=0 y1=0 x2=9 y2=9 tx=50 ty=50 shift=-3
dcRotate x1=0 y1=0 x2=9 y2=9 tx=50 ty=50 angle=90
dcDitherBox a=1 b=2 x1=0 y1=0 x2=9 y2=9
dcGradEllipse a=1 b=2 x=50 y=50 rx=9 ry=5
dcDitherEllipse a=1 b=2 x=50 y=50 rx=9 ry=5
)";

TEST(Drawc, CompilesFieldsInTheirPlaces) {
  const Bytes lines = drawc::Compile("dcLines colour=12 [x1=10 y1=10 x2=20 y2=-1] [x1=30 y1=5 x2=30 y2=15]\n");
  const Bytes want = {'L', 0, 23, 0, 2, 0, 12, 10, 0, 10, 0, 20, 0, 0xFF, 0xFF, 30, 0, 5, 0, 30, 0, 15, 0};
  EXPECT_EQ(lines, want);
  const Bytes pic = drawc::Compile("dcPicture name=\"pic5.pvi\" x=1 y=2 tail=ABCD\n");
  const Bytes want_pic = {0, '>', 24, 0, 'p', 'i', 'c', '5', '.', 'p', 'v',  'i',
                          0, 0,   0,  0, 0,   0,   1,   0,   2,   0,   0xAB, 0xCD};
  EXPECT_EQ(pic, want_pic);
  const Bytes text = drawc::Compile("dcText across=1 size=1 colour=15 bg=0 x=0 y=0 text=\"a\\x80\"");
  EXPECT_EQ(text, (Bytes{'S', 0, 15, 0, 1, 1, 15, 0, 0, 0, 0, 0, 2, 'a', 0x80}));
  EXPECT_EQ(drawc::PictureFile({1, 2, 3}), (Bytes{224, 0, 3, 0, 1, 2, 3}));
}

// The compiler and the interpreter agree on every record's size: a list of
// every command walks to its end.
TEST(Drawc, EveryCommandWalksWhole) {
  testing_support::PictureMachine pm;
  pictures::InitPictures();
  pm.fs().mem.Put("pic5.pvi", testing_support::Cat(testing_support::Words({511, 1, 1}), Bytes{9}));
  Bytes list = drawc::Compile(kEveryCommand);
  pictures::CurList = list.data();
  pictures::CurListSize = static_cast<std::uint16_t>(list.size());
  pictures::MoveList(0, 1, 1);
  EXPECT_EQ(pictures::ListError, 0);
  pictures::MoveList(0, -1, -1);
  pictures::DrawList(0);
  EXPECT_EQ(pictures::ListError, 0);
  EXPECT_EQ(list, drawc::Compile(kEveryCommand));
  EXPECT_EQ(pm.machine().vga.memory[10 + 320 * 20], 9);
}

// Each command's record cut short at every byte is refused before anything
// of it is drawn or moved (the list is held at exactly its size, so a read
// past it is caught by the address checker).
TEST(Drawc, EveryCommandCutAtEveryByteIsRefused) {
  testing_support::PictureMachine pm;
  pictures::InitPictures();
  std::istringstream lines(kEveryCommand);
  std::string line;
  int commands = 0;
  while (std::getline(lines, line)) {
    if (line.empty() || line[0] == '#') continue;
    ++commands;
    const Bytes whole = drawc::Compile(line);
    for (std::size_t cut = 1; cut < whole.size(); ++cut) {
      platform::PowerOnModules();
      screen::ClearScreen();
      Bytes list(whole.begin(), whole.begin() + static_cast<std::ptrdiff_t>(cut));
      const Bytes loaded = list;
      pictures::CurList = list.data();
      pictures::CurListSize = static_cast<std::uint16_t>(list.size());
      pictures::DrawList(0);
      EXPECT_EQ(pictures::ListError, pictures::kListBadRecord) << line << " cut at " << cut;
      pictures::MoveList(0, 5, 5);
      EXPECT_EQ(pictures::ListError, pictures::kListBadRecord) << line << " cut at " << cut;
      EXPECT_EQ(list, loaded) << line << " cut at " << cut;
      const auto& vram = pm.machine().vga.memory;
      EXPECT_EQ(std::count(vram.begin(), vram.begin() + 64000, 0), 64000) << line << " cut at " << cut;
    }
  }
  EXPECT_EQ(commands, 29);
  pictures::CurList = nullptr;
  pictures::CurListSize = 0;
}

TEST(Drawc, ListsBackToTheSameBytes) {
  const Bytes every = drawc::Compile(kEveryCommand);
  const std::string listed = drawc::List(every);
  EXPECT_EQ(listed.find("raw"), std::string::npos) << listed;
  EXPECT_EQ(drawc::Compile(listed), every);
  EXPECT_EQ(drawc::List(drawc::Compile(listed)), listed);
  // Lists with faults, cut records, padding and Len past the end.
  std::vector<Bytes> lists = {
      {},
      {'P'},
      {'A', 0, 4, 0},
      {'P', 0, 2, 0, 0, 0},
      {'R', 0, 50, 0, 0, 0, 7},
      {0, '>', 22, 0, 'a', 0, 'b', 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1, 0, 2, 0},
  };
  std::mt19937 rng(18);
  for (int i = 0; i < 300; ++i) {
    // Cut, padded or changed copies of the full list.
    Bytes l = every;
    l.resize(rng() % (every.size() + 20), static_cast<std::uint8_t>(rng()));
    for (int k = 0; k < 3; ++k) {
      if (!l.empty() && rng() % 2) l[rng() % l.size()] = static_cast<std::uint8_t>(rng());
    }
    lists.push_back(l);
  }
  for (const Bytes& l : lists) {
    const std::string src = drawc::List(l);
    EXPECT_EQ(drawc::Compile(src), l) << src;
  }
}

// A label, written in reading order, draws each letter as the pages' stroke
// text draws it, in its colour, but set as wide as the letter is drawn: one
// clear column between letters, three between words, its leftmost column at
// x. The places below are counted by hand from the glyphs' columns.
TEST(Drawc, LabelsSetTheStrokeGlyphsByTheirWidth) {
  struct Glyph {
    const char* stored;  // code page 862
    int cell_x;          // where the glyph's 6 x 8 cell stands
  };
  struct Case {
    const char* source;
    int y;
    std::uint8_t colour;
    std::vector<Glyph> glyphs;  // left to right
  };
  const std::vector<Case> cases = {
      // he, yod (columns 2 to 4), lamed, kaf
      {"label x=10 y=20 colour=14 text=\"כליה\"", 20, 14, {{"\x84", 10}, {"\x89", 14}, {"\x8C", 20}, {"\x8B", 26}}},
      // vav leaves no gap as wide as a letter
      {"label x=0 y=5 colour=12 text=\"הקודקוד\"",
       5,
       12,
       {{"\x83", 0}, {"\x85", 4}, {"\x97", 10}, {"\x83", 16}, {"\x85", 20}, {"\x97", 26}, {"\x84", 32}}},
      // a digit, three clear columns, then the word
      {"label x=-3 y=190 colour=15 text=\"שריר 2\"",
       190,
       15,
       {{"2", -4}, {"\x98", 5}, {"\x89", 9}, {"\x98", 15}, {"\x99", 21}}},
      // signs too; what runs past the screen's edge is cut
      {"label x=300 y=0 colour=9 text=\"(1-2)\"", 0, 9, {{"(", 299}, {"1", 302}, {"-", 308}, {"2", 313}, {")", 316}}},
  };
  testing_support::PictureMachine pm;
  pictures::InitPictures();
  for (const Case& c : cases) {
    platform::PowerOnModules();
    screen::ClearScreen();
    Bytes list = drawc::Compile(c.source);
    pictures::CurList = list.data();
    pictures::CurListSize = static_cast<std::uint16_t>(list.size());
    pictures::DrawList(0);
    EXPECT_EQ(pictures::ListError, 0) << c.source;
    const Bytes drawn(pm.machine().vga.memory.begin(), pm.machine().vga.memory.begin() + 64000);
    platform::PowerOnModules();
    screen::ClearScreen();
    screen::SetColor(c.colour);
    for (const Glyph& g : c.glyphs)
      app::StrokeText(static_cast<std::int16_t>(g.cell_x), static_cast<std::int16_t>(c.y), g.stored);
    const Bytes want(pm.machine().vga.memory.begin(), pm.machine().vga.memory.begin() + 64000);
    EXPECT_EQ(drawn, want) << c.source;
    EXPECT_NE(std::count(want.begin(), want.end(), c.colour), 0) << c.source;
  }
  pictures::CurList = nullptr;
  pictures::CurListSize = 0;
}

TEST(Drawc, SourceFaultsNameTheirLine) {
  struct Case {
    const char* source;
    int line;
    const char* said;
  };
  const std::vector<Case> cases = {
      {"dcBogus x=1", 1, "unknown command"},
      {"\n\ndcCircle colour=2 x=50 y=50", 3, "missing field radius"},
      {"dcCircle colour=256 x=50 y=50 radius=1", 1, "colour"},
      {"dcCircle colour=1 x=40000 y=50 radius=1", 1, "x"},
      {"dcCircle colour=1 x=4 y=50 radius=-1", 1, "radius"},
      {"dcCircle colour=1 x=4 y=50 radius=1 z=3", 1, "unknown field z="},
      {"dcCircle colour=1 colour=1 x=4 y=50 radius=1", 1, "twice"},
      {"dcCircle colour=1 x=4 y=50 radius=1 [x=1 y=1]", 1, "has no entries"},
      {"dcDots colour=1 [x=1 y=1", 1, "unclosed ["},
      {"dcDots colour=1 [x=1]", 1, "missing field y"},
      {"dcPicture name=\"abcdefghijklmno\" x=1 y=1", 1, "longer than 14"},
      {"dcText across=1 size=1 colour=1 bg=0 x=0 y=0 text=\"abc", 1, "unclosed quote"},
      {"raw ABC", 1, "odd number"},
      {"label x=0 y=0 colour=15 text=\"abc\"", 1, "without strokes"},
      {"label x=0 y=0 colour=15 text=\"AB\"", 1, "without strokes"},
      {"label x=0 y=0 text=\"\"", 1, "missing field colour"},
      {"label x=32760 y=0 colour=15 text=\"כליה\"", 1, "runs off"},
      {"label x=0 y=0 colour=15 text=\"\xFF\"", 1, "not UTF-8"},
  };
  for (const Case& c : cases) {
    try {
      drawc::Compile(c.source);
      ADD_FAILURE() << c.source << ": compiled";
    } catch (const drawc::SourceError& e) {
      EXPECT_EQ(e.line, c.line) << c.source;
      EXPECT_NE(std::string(e.what()).find(c.said), std::string::npos) << c.source << ": " << e.what();
    }
  }
  // A list the program could not hold in one heap block is refused; one that fits is not.
  const auto raw = [](std::size_t n) { return "raw " + std::string(2 * n, '0'); };
  EXPECT_EQ(drawc::Compile(raw(65520)).size(), 65520u);
  EXPECT_THROW(drawc::Compile(raw(65521)), drawc::SourceError);
}

}  // namespace
