/*
 * Drives the program through its menus with key and mouse scripts and judges it by single pixels,
 * colour counts and palettes in the screens it dumped. A script has run to its end before its
 * dumps are looked at, so the waits in it decide which moment each dump catches. Load turns a dump
 * file into a Dump, whose helpers read the pixels and the palette behind them. A dump placed after
 * the expected end of the program serves as proof by its absence.
 */
#include <gtest/gtest.h>

#include "pictures/std_palette.h"
#include "tests/run_program.h"
#include "tests/scratch_dir.h"

namespace {

using testing_support::ReadBytes;
using testing_support::RunHeadless;
using testing_support::ScratchDir;

// One dumped screen: 64000 pixel bytes, row after row, then the palette. The helpers do no bounds
// check, so a Dump should come from Load, which guarantees 64768 bytes.
struct Dump {
  std::vector<std::uint8_t> bytes;
  std::uint8_t at(int x, int y) const { return bytes[static_cast<std::size_t>(y * 320 + x)]; }
  // Both corners count as inside: (10, 192) to (160, 199) covers 151 by 8, or 1208 pixels.
  int Count(int x1, int y1, int x2, int y2, std::uint8_t c) const {
    int n = 0;
    for (int y = y1; y <= y2; ++y)
      for (int x = x1; x <= x2; ++x) n += at(x, y) == c;
    return n;
  }
  // The length compared is that of `p`, so the bytes from 64000 on must hold at least as many.
  bool PaletteIs(const screen::Palette& p) const { return std::equal(p.begin(), p.end(), bytes.begin() + 64000); }
};

Dump Load(const std::filesystem::path& p) {
  Dump d{ReadBytes(p)};
  EXPECT_EQ(d.bytes.size(), 64768u) << p;
  // EXPECT_EQ records the failure but goes on; the zeros keep later pixel reads inside the vector
  // when the dump has another size.
  if (d.bytes.size() != 64768u) d.bytes.assign(64768, 0);
  return d;
}

TEST(Menus, TitleMainLearningSettingsAndBack) {
  const auto dir = ScratchDir("menus");
  const auto r = RunHeadless(dir,
                             "wait 1000\ndump title.bin\n"
                             "key Enter\nwait 1500\ndump main.bin\n"
                             "key Down\nwait 300\ndump main2.bin\n"
                             "key 1\nwait 1500\ndump learn.bin\n"
                             "key Esc\nwait 1500\nkey 4\nwait 800\ndump settings.bin\n"
                             "key Esc\nwait 1500\ndump back.bin\n"
                             "key Esc\nwait 3000\ndump never.bin\n");
  ASSERT_EQ(r.exit_code, 0) << r.err;
  EXPECT_FALSE(std::filesystem::exists(dir / "never.bin")) << "Esc in the main menu ends the program";
  const screen::Palette standard = pictures::StandardPalette();

  const Dump title = Load(dir / "title.bin");
  EXPECT_TRUE(title.PaletteIs(standard));
  EXPECT_GT(title.Count(10, 192, 160, 199, 14), 20) << "the Enter prompt";

  const Dump main = Load(dir / "main.bin");
  EXPECT_TRUE(main.PaletteIs(standard)) << "the menu is shown in its palette";
  EXPECT_EQ(main.at(65, 68), 14) << "the marker on the first line";
  EXPECT_EQ(main.at(1, 23), 11);
  EXPECT_EQ(main.at(3, 25), 13);
  EXPECT_EQ(main.at(5, 27), 7);
  EXPECT_EQ(main.at(319, 1), 11);
  EXPECT_GT(main.Count(80, 64, 240, 103, 11), 100) << "five lines in colour 11";

  const Dump main2 = Load(dir / "main2.bin");
  // Menu lines are 8 pixels high, so one Down takes the marker from y 68 to 76.
  EXPECT_EQ(main2.at(65, 76), 14) << "the marker moved down a line";
  EXPECT_NE(main2.at(65, 68), 14);

  const Dump learn = Load(dir / "learn.bin");
  EXPECT_EQ(learn.at(65, 60), 14);
  EXPECT_GT(learn.Count(80, 56, 240, 135, 10), 200) << "ten lines in colour 10";

  const Dump settings = Load(dir / "settings.bin");
  EXPECT_EQ(settings.at(0, 0), 11);
  EXPECT_EQ(settings.at(25, 100), 1);
  EXPECT_TRUE(settings.PaletteIs(standard));

  const Dump back = Load(dir / "back.bin");
  EXPECT_EQ(back.at(65, 68), 14) << "the main menu again";
  // The settings were written back.
  const auto set = ReadBytes(dir / "data" / "set.dat");
  // The comparison covers the line end too: four digits, CR and LF, six bytes in all.
  EXPECT_EQ(std::string(set.begin(), set.end()), "1111\r\n");
}

TEST(Menus, PracticeFromTheMainMenuAndBack) {
  const auto dir = ScratchDir("practice");
  const auto r = RunHeadless(dir,
                             "wait 1000\nkey Enter\nwait 1500\n"
                             "key 2\nwait 100\ndump fading.bin now\nwait 300\ndump title.bin now\n"
                             "wait 1500\ndump question.bin\n"
                             "key 1\nwait 1500\ndump answered.bin\nkey Enter\nwait 500\n"
                             "key Esc\nwait 1500\ndump back.bin\nkey Esc\n",
                             "--seed 4");
  ASSERT_EQ(r.exit_code, 0) << r.err;
  const screen::Palette standard = pictures::StandardPalette();
  const Dump fading = Load(dir / "fading.bin");
  EXPECT_GT(fading.Count(80, 64, 240, 103, 11), 100) << "the menu, half faded";
  // Together the two checks place the dump between the ends of the fade: neither the full palette
  // nor a value-initialised one.
  EXPECT_FALSE(fading.PaletteIs(standard));
  EXPECT_FALSE(fading.PaletteIs(screen::Palette{}));
  const Dump title = Load(dir / "title.bin");
  EXPECT_TRUE(title.PaletteIs(standard));
  EXPECT_EQ(title.at(10, 140), 15) << "the band of shapes";
  const Dump question = Load(dir / "question.bin");
  EXPECT_EQ(question.at(300, 197), 0) << "the title's band is gone";
  EXPECT_GT(question.Count(200, 64, 319, 95, 13), 200) << "four names in colour 13";
  EXPECT_EQ(question.at(195, 68), 14) << "the marker on the first name";
  const Dump answered = Load(dir / "answered.bin");
  EXPECT_GT(answered.Count(250, 160, 319, 190, 13), 50) << "the verdict";
  EXPECT_GT(answered.Count(200, 64, 319, 95, 14), 30) << "the right name in yellow";
  const Dump back = Load(dir / "back.bin");
  EXPECT_EQ(back.at(65, 68), 14) << "the main menu again";
  EXPECT_TRUE(back.PaletteIs(standard));
}

TEST(Menus, MissingDataFilesEndWithAMessageAndCode1) {
  for (const char* file : {"korib.dat", "set.dat"}) {
    // Each file gets its own folder and its own copy of the data, so one run's removal does not
    // carry over to the next.
    const auto dir = ScratchDir(std::string("missing-") + file);
    testing_support::CopyShippedData(dir / "data");
    std::filesystem::remove(dir / "data" / file);
    const auto r = RunHeadless(dir, "key Enter\n");
    EXPECT_EQ(r.exit_code, 1) << file;
    EXPECT_NE(r.err.find(file), std::string::npos) << r.err;
  }
}

TEST(Menus, ClickEndsTheTitleAndEnterOnTheLastLineEnds) {
  const auto dir = ScratchDir("click");
  const auto r =
      RunHeadless(dir,
                  "wait 500\npress left\nrelease left\nwait 1500\n"
                  "dump menu.bin\nkey Down\nkey Down\nkey Down\nkey Down\nkey Enter\nwait 3000\ndump never.bin\n",
                  "--max-time 60000");
  EXPECT_EQ(r.exit_code, 0) << r.err;
  // Four Down keys then lead from the first of the five lines to the last, from y 68 to 68 + 4 * 8
  // = 100.
  EXPECT_EQ(Load(dir / "menu.bin").at(65, 68), 14) << "the click took us to the main menu";
  EXPECT_FALSE(std::filesystem::exists(dir / "never.bin")) << "Enter on the Esc line ends the program";
}

TEST(Menus, AnArrowThatEndsTheTitleIsDroppedWithBothItsCodes) {
  // The main menu after an arrow on the title is the one after Enter there:
  // no code of the arrow is left to move its marker.
  std::vector<std::uint8_t> menus[2];
  const char* keys[2] = {"Enter", "Down"};
  for (int i = 0; i < 2; ++i) {
    const auto dir = ScratchDir(std::string("title-") + keys[i]);
    // Both runs share the waits and the seed, so the first key is the one difference between them.
    const auto r = RunHeadless(dir, std::string("wait 500\nkey ") + keys[i] + "\nwait 1500\ndump menu.bin\n",
                               "--max-time 60000 --seed 1");
    EXPECT_EQ(r.exit_code, 0) << r.err;
    // Two dumps of a wrong size would both become zeros and compare equal, but Load has failed the
    // test by then.
    menus[i] = Load(dir / "menu.bin").bytes;
  }
  EXPECT_TRUE(menus[0] == menus[1]) << "the main menu differs after an arrow on the title";
}

}  // namespace
