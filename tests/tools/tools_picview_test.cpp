/*
 * Runs the picture viewer on small files made for each test and checks its exit code, its messages
 * and its output. The fixture gives every test an empty folder; Put writes the inputs there, Run
 * calls the viewer, and Read fetches the dump. A dump is 64000 screen bytes, 320 to a row,
 * followed by 768 palette bytes, so pixel (x, y) is at x + 320 * y.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include "tests/picture_files.h"
#include "tools/picview/picview.h"

namespace {

namespace fs = std::filesystem;
using testing_support::Bytes;
using testing_support::Cat;
using testing_support::Words;

// The process number in the folder name keeps test processes running side by side apart. The
// folder is emptied before use as well as after, in case an ended process with the same number
// left one behind.
class Picview : public ::testing::Test {
 protected:
  Picview() : dir(fs::temp_directory_path() / ("picview-" + std::to_string(::getpid()))) {
    fs::remove_all(dir);
    fs::create_directories(dir);
  }
  ~Picview() override { fs::remove_all(dir); }
  // Creates the file but not its folder, so a name such as "data/dot.pvi" needs the folder made
  // first.
  void Put(const std::string& name, const Bytes& b) {
    std::ofstream(dir / name, std::ios::binary).write(reinterpret_cast<const char*>(b.data()), b.size());
  }
  // A missing file reads as empty, which the size checks on the dump catch.
  Bytes Read(const std::string& name) {
    std::ifstream in(dir / name, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  }
  // Clears the messages first, so `err` holds those of the latest run only.
  int Run(std::vector<std::string> args) {
    err.str("");
    return picview::Run(args, err);
  }
  std::string P(const std::string& name) { return (dir / name).string(); }
  fs::path dir;
  std::ostringstream err;
};

// A drawing that lays the image "dot.pvi" at (2, 3) and a pixel at (0, 0).
Bytes Drawing(const Bytes& tail = {}) {
  // 22 bytes in all: the two-byte kind, the length word, the name padded with zeros to 14 bytes,
  // then x and y as words.
  Bytes list = {0, '>', 22, 0, 'd', 'o', 't', '.', 'p', 'v', 'i', 0, 0, 0, 0, 0, 0, 0, 2, 0, 3, 0};
  // 11 bytes: kind, length, a count of one, then x, y and the colour 12.
  list = Cat(list, Bytes{'P', 0, 11, 0, 1, 0, 0, 0, 0, 0, 12});
  list = Cat(list, tail);
  // The length in the header takes in the tail: 33 bytes without one, 37 with a four-byte record
  // added.
  return Cat(Words({224, static_cast<std::uint16_t>(list.size())}), list);
}

TEST_F(Picview, DrawsEveryFileInTurnAtThePointGiven) {
  Put("dot.pvi", Cat(Words({511, 1, 1}), Bytes{9}));
  Put("fig.drw", Drawing());
  Bytes pal = Words({176});
  for (int i = 0; i < 768; ++i) pal.push_back(static_cast<std::uint8_t>(i % 64));
  Put("grey.pal", pal);
  EXPECT_EQ(Run({"--at", "10", "20", P("fig.drw"), P("grey.pal"), "--out", P("o.png"), "--dump", P("o.bin")}), 0)
      << err.str();
  EXPECT_EQ(err.str(), "");
  const Bytes dump = Read("o.bin");
  ASSERT_EQ(dump.size(), 64000u + 768u);
  // The drawing's own (0, 0) lands on the point given, and its image at (2, 3) lands on (12, 23).
  EXPECT_EQ(dump[10 + 320 * 20], 12);
  EXPECT_EQ(dump[12 + 320 * 23], 9);
  EXPECT_EQ(std::count_if(dump.begin(), dump.begin() + 64000, [](std::uint8_t b) { return b != 0; }), 2);
  // The palette file's leading word is skipped; the 768 bytes after it must come out unchanged.
  EXPECT_EQ(Bytes(dump.begin() + 64000, dump.end()), Bytes(pal.begin() + 2, pal.end()));
  EXPECT_TRUE(fs::exists(dir / "o.png"));
}

// Each of the six kinds, alone at (10, 20): the pixels it puts on the screen
// and the palette it leaves.
TEST_F(Picview, ShowsEachKind) {
  Bytes grey = Words({176});
  for (int i = 0; i < 768; ++i) grey.push_back(static_cast<std::uint8_t>(i % 64));
  Bytes screen = Words({255});
  screen.resize(2 + 64000, 5);
  Put("dot.pvi", Cat(Words({511, 1, 1}), Bytes{9}));
  struct Case {
    const char* name;
    Bytes file;
    int x, y;         // a pixel it draws
    std::uint8_t at;  // in this colour
    long lit;         // pixels not 0
    bool palette;     // the dump's palette is the file's
  };
  // The full screens light all 64000 pixels whatever --at says, while images and drawings start
  // from (10, 20). So the second pixel of the 2 x 1 image is at (11, 20), and the far corner of
  // the 3 x 2 one at (12, 21).
  const std::vector<Case> cases = {
      {"grey.pal", grey, 10, 20, 0, 0, true},
      {"s.scr", screen, 0, 0, 5, 64000, false},
      {"i.pvi", Cat(Words({511, 2, 1}), Bytes{3, 4}), 11, 20, 4, 2, false},
      {"d.drw", Drawing(), 12, 23, 9, 2, false},
      {"p.psc", testing_support::PackedScreenFile(64000, 7), 319, 199, 7, 64000, false},
      {"p.pvi", testing_support::PackedImageFile(3, 2, 6, 8), 12, 21, 8, 6, false},
  };
  for (const Case& c : cases) {
    Put(c.name, c.file);
    EXPECT_EQ(Run({"--data", dir.string(), "--at", "10", "20", c.name, "--out", P("o.png"), "--dump", P("o.bin")}), 0)
        << c.name << ": " << err.str();
    const Bytes dump = Read("o.bin");
    ASSERT_EQ(dump.size(), 64000u + 768u) << c.name;
    EXPECT_EQ(dump[static_cast<std::size_t>(c.x + 320 * c.y)], c.at) << c.name;
    EXPECT_EQ(std::count_if(dump.begin(), dump.begin() + 64000, [](std::uint8_t b) { return b != 0; }), c.lit)
        << c.name;
    // Compares two truths: the palette file must leave its own colours in the dump, and the other
    // kinds must not.
    EXPECT_EQ(Bytes(dump.begin() + 64000, dump.end()) == Bytes(grey.begin() + 2, grey.end()), c.palette) << c.name;
  }
}

TEST_F(Picview, APathIsReadAsGivenAndABareNameInTheDataFolder) {
  fs::create_directories(dir / "data");
  fs::create_directories(dir / "elsewhere");
  Put("data/dot.pvi", Cat(Words({511, 1, 1}), Bytes{9}));
  Put("elsewhere/two.pvi", Cat(Words({511, 1, 1}), Bytes{4}));
  Put("elsewhere/dot.pvi", Cat(Words({511, 1, 1}), Bytes{6}));
  struct Case {
    std::string file;
    std::uint8_t colour;  // at (0, 0)
  };
  // The three dot.pvi and two.pvi colours tell which file was read. The last entry has a folder
  // but is not absolute, so it must be found from the current folder, not under --data.
  const std::vector<Case> cases = {
      {"dot.pvi", 9},         {P("elsewhere/two.pvi"), 4}, {P("elsewhere/dot.pvi"), 6},
      {P("data/dot.pvi"), 9}, {"elsewhere/two.pvi", 4},
  };
  // A relative path is taken from the current folder.
  struct InFolder {
    // The destructor goes back to the old folder even when an ASSERT leaves the test early, and
    // does so before the fixture deletes the folder it stood in.
    explicit InFolder(const fs::path& p) : was(fs::current_path()) { fs::current_path(p); }
    ~InFolder() { fs::current_path(was); }
    fs::path was;
  } in_dir(dir);
  for (const Case& c : cases) {
    EXPECT_EQ(Run({"--data", P("data"), c.file, "--out", P("o.png"), "--dump", P("o.bin")}), 0)
        << c.file << ": " << err.str();
    const Bytes dump = Read("o.bin");
    ASSERT_EQ(dump.size(), 64000u + 768u) << c.file;
    EXPECT_EQ(dump[0], c.colour) << c.file;
  }
}

TEST_F(Picview, NamesEachFaultAndEndsWithOne) {
  // The added record is four bytes, a kind and a length with nothing after them. The dot.pvi the
  // drawing names is not in the folder either, yet the message looked for is the one about the bad
  // record.
  Put("fig.drw", Drawing(Bytes{'A', 0, 4, 0}));
  Put("bad.pvi", Words({45056}));
  struct Case {
    std::vector<std::string> args;
    int code;
    std::string said;
  };
  // Code 1 stands for a file that could not be shown, code 2 for arguments that make no sense: no
  // --out, or a coordinate that is not a number.
  const std::vector<Case> cases = {
      {{"--data", dir.string(), "fig.drw", "--out", P("o.png")}, 1, "fig.drw: drawing list stopped at a bad record"},
      {{"--data", dir.string(), "bad.pvi", "--out", P("o.png")}, 1, "bad.pvi: is not a picture file"},
      {{"--data", dir.string(), "none.pvi", "--out", P("o.png")}, 1, "none.pvi: cannot be opened"},
      {{"--data", dir.string(), "fig.drw"}, 2, "usage"},
      {{"--at", "1", "x", P("fig.drw"), "--out", P("o.png")}, 2, "usage"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Run(c.args), c.code) << c.said;
    EXPECT_NE(err.str().find(c.said), std::string::npos) << err.str();
  }
  // The nested image is missing: the drawing names it.
  Put("fig2.drw", Drawing());
  EXPECT_EQ(Run({P("fig2.drw"), "--out", P("o.png")}), 1);
  EXPECT_NE(err.str().find("a picture named in the drawing list failed to load"), std::string::npos) << err.str();
  EXPECT_NE(err.str().find("dot.pvi: is missing"), std::string::npos) << err.str();
}

}  // namespace
