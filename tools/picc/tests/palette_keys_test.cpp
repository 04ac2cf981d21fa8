// Own palettes with entries of a given colour, and pictures mapped onto
// another entry's own palette.
#include <gtest/gtest.h>

#include <sstream>
#include <stdexcept>

#include "pictures/std_palette.h"
#include "tools/picc/compile.h"
#include "tools/picc/manifest.h"

namespace {

// Takes manifest text the way the compiler reads it from a file, so the entries under test carry
// what the parser filled in, and a refused text comes out as the parser's own exception.
tools::Manifest Parse(const std::string& text) {
  std::istringstream in(text);
  return tools::ParseManifest(in);
}

// A picture of horizontal stripes, one colour (8-bit components) a row.
tools::RgbImage Stripes(const std::vector<std::array<std::uint8_t, 3>>& rows, int width) {
  // The pixel list starts empty and grows row by row, so stripe n begins at pixel n * width: with
  // width 8, stripe 2 starts at pixel 16.
  tools::RgbImage img{width, static_cast<int>(rows.size()), {}};
  for (const auto& c : rows) {
    for (int x = 0; x < width; ++x) img.rgb.insert(img.rgb.end(), c.begin(), c.end());
  }
  return img;
}

TEST(PaletteKeys, ManifestReadsSetAndOf) {
  const tools::Manifest m = Parse(
      "a.pvi source=a.svg kind=image palette=own:a.pal keep=127 set=180:63,50,10;200:1,2,3\n"
      "b.pvi source=b.svg kind=image palette=of:a.pal\n");
  const tools::Entry& a = m.entries[0];
  ASSERT_EQ(a.set.size(), 2u);
  EXPECT_EQ(a.set.at(180), (std::array<int, 3>{63, 50, 10}));
  EXPECT_EQ(a.set.at(200), (std::array<int, 3>{1, 2, 3}));
  // Entries 180 and 200 are named only in set=, 127 only in keep= and 0 in neither, so this shows
  // that all three sources end up in the one set of kept entries.
  EXPECT_TRUE(a.keep.count(180) && a.keep.count(200) && a.keep.count(127) && a.keep.count(0));
  EXPECT_EQ(m.entries[1].of_palette, "a.pal");
  EXPECT_TRUE(m.entries[1].own_palette.empty());
}

TEST(PaletteKeys, ManifestRefusesWhatItCannotUse) {
  const std::string own = "a.pvi source=a.svg kind=image palette=own:a.pal";
  const std::string of = " source=b.svg kind=image";
  // The list's type is deduced from its elements, which must all agree, so the first one is
  // spelled out as a std::string; a bare literal there would not compile beside the others.
  for (const std::string& text : {
           std::string("a.pvi source=a.svg kind=image palette=std set=180:1,2,3\n"),
           own + " set=-1:1,2,3\n",                            // no such entry
           own + " set=180:64,0,0\n",                          // more than six bits
           own + " set=256:1,2,3\n",                           // no such entry
           own + " set=180:1,2\n",                             // two components
           own + " set=180\n",                                 // no colour
           "b.pvi palette=of:a.pal" + of + "\n" + own + "\n",  // made only later
           own + "\nb.pvi palette=of:c.pal" + of + "\n",       // made by nobody
           own + "\nb.pvi palette=of:" + of + "\n",
       }) {
    // The text is streamed on failure because the loop runs many cases through this one line.
    EXPECT_THROW(Parse(text), std::runtime_error) << text;
  }
}

TEST(PaletteKeys, SetEntriesHaveTheirColourAndTakeTheirPixels) {
  const tools::Manifest m =
      Parse("a.pvi source=a.svg kind=image palette=own:a.pal set=180:63,50,10;181:20,40,60;3:24,60,63\n");
  // 255,203,40 is 63,50,10 as the screen shows it; 81,162,243 is 20,40,60.
  const tools::Compiled c = tools::CompileEntry(
      m.entries[0], Stripes({{0, 0, 0}, {255, 203, 40}, {81, 162, 243}, {200, 30, 90}, {30, 200, 90}}, 8));
  EXPECT_EQ(c.palette[180 * 3], 63);
  EXPECT_EQ(c.palette[180 * 3 + 1], 50);
  EXPECT_EQ(c.palette[180 * 3 + 2], 10);
  EXPECT_EQ(c.palette[181 * 3], 20);
  EXPECT_EQ(c.palette[181 * 3 + 1], 40);
  EXPECT_EQ(c.palette[181 * 3 + 2], 60);
  const screen::Palette standard = pictures::StandardPalette();
  // The loop counts components, not entries: 16 * 3 values, with i / 3 giving the entry. Entry 3
  // is passed over because set= gives it another colour.
  for (std::size_t i = 0; i < 16 * 3; ++i) {
    if (i / 3 != 3) {
      EXPECT_EQ(c.palette[i], standard[i]) << "entry " << i / 3;
    }
  }
  EXPECT_EQ(c.palette[3 * 3 + 1], 60);  // a base entry given a colour of its own
  // Index 8 * 1 is the first pixel of the second stripe.
  EXPECT_EQ(c.image.pixels[8 * 1], 180);
  EXPECT_EQ(c.image.pixels[8 * 2], 181);
  EXPECT_EQ(c.image.pixels[0], 0);
  EXPECT_TRUE(c.files.count("a.pal"));
}

TEST(PaletteKeys, OfMapsOntoTheGivenPaletteAndWritesNoPalette) {
  const tools::Manifest m = Parse(
      "a.pvi source=a.svg kind=image palette=own:a.pal\n"
      "b.pvi source=b.svg kind=image palette=of:a.pal\n");
  // Entries 200 and 201 are changed from the standard palette in six-bit units; the stripes below
  // use the 8-bit colours these show as, such as 42 becoming 170.
  screen::Palette given = pictures::StandardPalette();
  given[200 * 3] = 10;  // entry 200 only: 40,170,255
  given[200 * 3 + 1] = 42;
  given[200 * 3 + 2] = 63;
  given[201 * 3] = 60;  // entry 201: 243,97,0 and near it
  given[201 * 3 + 1] = 24;
  given[201 * 3 + 2] = 0;
  const tools::Compiled c =
      tools::CompileEntry(m.entries[1], Stripes({{40, 170, 255}, {243, 97, 0}, {240, 100, 4}, {0, 0, 0}}, 4), &given);
  EXPECT_EQ(c.palette, given);
  EXPECT_EQ(c.image.pixels[0], 200);
  EXPECT_EQ(c.image.pixels[4], 201);
  // The third stripe, 240,100,4, is no entry's exact colour here; it is 3, 3 and 4 away from entry
  // 201 and must be mapped to it.
  EXPECT_EQ(c.image.pixels[8], 201);
  EXPECT_EQ(c.image.pixels[12], 0);
  EXPECT_EQ(c.files.size(), 1u);
  EXPECT_TRUE(c.files.count("b.pvi"));
  // An entry with palette=of: has no palette of its own to fall back on, so compiling it without
  // the given one is an error.
  EXPECT_THROW(tools::CompileEntry(m.entries[1], Stripes({{0, 0, 0}}, 1)), std::runtime_error);
}

}  // namespace
