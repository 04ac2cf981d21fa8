/*
 * Tests the picture compiler from manifest text to finished files. The first tests take one stage
 * at a time: parsing, mapping, quantising, compiling an entry, reading drawings. The
 * LoaderRoundTrip tests put encoded files into a memory file system, show them with the program's
 * own loader and compare video memory or the palette with what was encoded. The Shipped tests
 * compile the real manifest once, share the result, and check how the pictures fit together on the
 * screen. Most inputs are small generated images whose pixel values follow from their position, so
 * a misplaced pixel shows.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <memory>
#include <sstream>

#include "pictures/picture.h"
#include "pictures/std_palette.h"
#include "platform/machine.h"
#include "screen/vga_draw.h"
#include "tests/scratch_dir.h"
#include "tools/picc/compile.h"
#include "tools/picc/encode.h"
#include "tools/picc/manifest.h"
#include "tools/picc/mapping.h"
#include "tools/picc/quantise.h"
#include "tools/picc/render.h"
#include "tools/picc/tests/image_differences.h"

namespace {

using tools::testing::Differences;

// Line numbers in the parsed entries count from the start of this text.
tools::Manifest Parse(const std::string& text) {
  std::istringstream in(text);
  return tools::ParseManifest(in);
}

TEST(Manifest, ReadsAnEntry) {
  const tools::Manifest m = Parse(
      "# comment\n"
      "a.pvi source=a.svg kind=image palette=std dither=0.5 frame=open crop=1,2,3,4  # trailing comment\n"
      "b.pvi source=b.png kind=image palette=own:b.pal keep=200-202,250\n"
      "c.psc source=c.svg kind=screen palette=std wrap=1,1\n");
  // An assertion, not an expectation: the indexing below needs all three entries.
  ASSERT_EQ(m.entries.size(), 3u);
  const tools::Entry& a = m.entries[0];
  EXPECT_EQ(a.output, "a.pvi");
  EXPECT_EQ(a.source, "a.svg");
  EXPECT_EQ(a.dither, 0.5);
  EXPECT_EQ(a.frame, "open");
  ASSERT_TRUE(a.crop);
  EXPECT_EQ(a.crop->w, 3);
  EXPECT_FALSE(a.wrap);
  EXPECT_EQ(a.line, 2);
  const tools::Entry& b = m.entries[1];
  EXPECT_EQ(b.own_palette, "b.pal");
  // The range 200-202 gives three entries and 250 a fourth, on top of the sixteen the parser adds
  // itself.
  EXPECT_EQ(b.keep.size(), 16u + 4u);  // 0-15 always
  EXPECT_TRUE(b.keep.count(201) && b.keep.count(250) && b.keep.count(0) && b.keep.count(15));
  ASSERT_TRUE(m.entries[2].wrap);
  EXPECT_EQ(m.entries[2].wrap->x, 1);
  EXPECT_EQ(m.entries[2].wrap->y, 1);
}

TEST(Manifest, RefusesWhatItCannotUse) {
  // A complete entry by itself, so a case built on it can be refused only for what it adds.
  const std::string ok = " source=a.svg kind=image";
  struct Case {
    std::string text;
    std::string says;
  };
  const std::vector<Case> cases = {
      {"a.pvi kind=image", "no source"},
      {"a.pvi source=a.svg", "no kind"},
      {"a.pvi" + ok + " colour=red", "unknown key"},
      // Where a picture is shown is the scripts' to say.
      {"a.pvi" + ok + " at=0,0", "unknown key"},
      {"a.pvi" + ok + " kind=picture", "kind is"},
      {"a.pvi" + ok + " dither=2", "dither"},
      {"a.pvi" + ok + " keep=3", "keep= belongs"},
      {"a.pvi" + ok + " palette=own:a.pal keep=250-300", "bad palette entries"},
      {"a.psc source=a.svg kind=screen wrap=0", "expected 2 numbers"},
      {"a.psc source=a.svg kind=screen wrap=x,0", "not a number"},
      {"a.psc source=a.svg kind=screen wrap=0,200", "off the screen"},
      {"a.pvi" + ok + " wrap=1,1", "wrap= is for a screen"},
      {"a.pvi" + ok + "\na.pvi" + ok, "listed twice"},
      {"a.pvi" + ok + " palette=of:b.pal", "which no earlier entry makes"},
      {"a.pvi" + ok + " oops", "expected key=value"},
  };
  for (const Case& c : cases) {
    // The message is compared as well as the throw, so that a case refused for some other reason
    // does not pass. An accepted case is recorded and the loop goes on to the next one.
    try {
      Parse(c.text);
      ADD_FAILURE() << "accepted: " << c.text;
    } catch (const std::runtime_error& e) {
      EXPECT_NE(std::string(e.what()).find(c.says), std::string::npos) << c.text << "\n  said: " << e.what();
    }
  }
}

screen::Palette Standard() { return pictures::StandardPalette(); }

tools::RgbImage Solid(int w, int h, int r, int g, int b) {
  tools::RgbImage img{w, h, {}};
  for (int i = 0; i < w * h; ++i) {
    img.rgb.push_back(static_cast<std::uint8_t>(r));
    img.rgb.push_back(static_cast<std::uint8_t>(g));
    img.rgb.push_back(static_cast<std::uint8_t>(b));
  }
  return img;
}

TEST(Mapping, PaletteColoursMapToTheirOwnEntries) {
  const screen::Palette pal = Standard();
  // Entry 255 repeats 15, so white goes to 15.
  for (int i : {0, 1, 7, 12, 16, 26, 100, 143, 224, 243, 250, 255}) {
    const std::size_t at = static_cast<std::size_t>(i) * 3;
    // Dac8 widens each 6-bit component just as the screen shows it, so the drawing's colour
    // matches its entry exactly. The distance is then 0, and there is no error for dithering to
    // spread: both strengths must give the same index.
    const tools::RgbImage img = Solid(4, 3, tools::Dac8(pal[at]), tools::Dac8(pal[at + 1]), tools::Dac8(pal[at + 2]));
    for (double dither : {0.0, 1.0}) {
      const tools::IndexedImage out = tools::MapToPalette(img, pal, dither);
      for (std::uint8_t p : out.pixels) ASSERT_EQ(p, i == 255 ? 15 : i) << "entry " << i << " dither " << dither;
    }
  }
}

// Mean error of 8 x 8 block averages between a picture and its mapping.
double BlockError(const tools::RgbImage& src, const tools::IndexedImage& got, const screen::Palette& pal) {
  // The picture must be at least 8 x 8, or there is no block to divide by. Rows and columns beyond
  // the last full block are left out; 160 x 32 gives 20 x 4 = 80 blocks.
  const tools::RgbImage shown = tools::Show(got, pal);
  double total = 0;
  int blocks = 0;
  for (int by = 0; by + 8 <= src.height; by += 8) {
    for (int bx = 0; bx + 8 <= src.width; bx += 8) {
      for (int c = 0; c < 3; ++c) {
        double a = 0, b = 0;
        for (int y = by; y < by + 8; ++y) {
          for (int x = bx; x < bx + 8; ++x) {
            a += src.At(x, y)[c];
            b += shown.At(x, y)[c];
          }
        }
        // The sums are compared, not the pixels, so errors of opposite sign cancel within a block,
        // as they do to the eye. Half the pixels 4 too bright and half 4 too dark count as 0. The
        // three channels' errors are added, not averaged.
        total += std::abs(a - b) / 64;
      }
      ++blocks;
    }
  }
  return total / blocks;
}

TEST(Mapping, DitheringFollowsGradientsBetter) {
  // A slow ramp from dark blue to light blue-green lies mostly between entries.
  tools::RgbImage img{160, 32, {}};
  for (int y = 0; y < 32; ++y) {
    for (int x = 0; x < 160; ++x) {
      img.rgb.push_back(static_cast<std::uint8_t>(x / 2));
      img.rgb.push_back(static_cast<std::uint8_t>(40 + x));
      img.rgb.push_back(static_cast<std::uint8_t>(90 + x));
    }
  }
  const screen::Palette pal = Standard();
  const double plain = BlockError(img, tools::MapToPalette(img, pal, 0), pal);
  const double dithered = BlockError(img, tools::MapToPalette(img, pal, 1), pal);
  // Plain mapping turns the ramp into flat bands whose error has one sign over whole blocks;
  // dithering has to remove at least 40 percent of that.
  EXPECT_LT(dithered, plain * 0.6) << "plain " << plain << ", dithered " << dithered;
}

TEST(Quantise, KeepsTheKeptEntriesAndMapsPixelsToTheirColours) {
  // A gradient picture with some pixels in two kept text colours.
  tools::RgbImage img{64, 64, {}};
  for (int y = 0; y < 64; ++y) {
    for (int x = 0; x < 64; ++x) {
      img.rgb.push_back(static_cast<std::uint8_t>(x * 4));
      img.rgb.push_back(static_cast<std::uint8_t>(y * 4));
      img.rgb.push_back(static_cast<std::uint8_t>(128 + (x + y) / 2));
    }
  }
  const screen::Palette base = Standard();
  // Quantise is called directly here, without the parser that adds 0-15, so they are listed. With
  // 100 and 200 that makes 18 kept entries and leaves 238 free.
  const std::set<int> keep = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 100, 200};
  const tools::OwnPalette own = tools::Quantise(img, base, keep, 0);
  for (int k : keep) {
    for (int c = 0; c < 3; ++c) {
      const std::size_t at = static_cast<std::size_t>(k) * 3 + static_cast<std::size_t>(c);
      EXPECT_EQ(own.palette[at], base[at]) << "kept entry " << k << " changed";
    }
  }
  // Palette components are 6-bit DAC values, so 63 is the highest.
  for (std::uint8_t v : own.palette) EXPECT_LE(v, 63);
  std::set<int> used(own.image.pixels.begin(), own.image.pixels.end());
  int free_used = 0;
  for (int i : used) free_used += keep.count(i) ? 0 : 1;
  EXPECT_GT(free_used, 64) << "the free entries were not used";
  // Shown through the palette, every pixel is close to its source colour: a
  // pixel sent to the wrong entry would be far off.
  const tools::RgbImage shown = tools::Show(own.image, own.palette);
  int worst = 0;
  // The largest difference in any single channel, not a mean, so that one badly mapped pixel is
  // enough to fail.
  for (std::size_t i = 0; i < img.rgb.size(); ++i) worst = std::max(worst, std::abs(img.rgb[i] - shown.rgb[i]));
  EXPECT_LE(worst, 24);
}

// Loads encoded files through the program's own loader.
class LoaderRoundTrip : public ::testing::Test {
 protected:
  LoaderRoundTrip() {
    auto fs = std::make_unique<platform::MemoryFileSystem>();
    // The pointer is taken before the move: the machine owns the file system from the next line
    // on, and fs_ is good only as long as machine_ lives.
    fs_ = fs.get();
    machine_ = std::make_unique<platform::Machine>(platform::MachineConfig{}, std::move(fs));
    // The picture calls are handed no machine, yet what they draw is read back from machine_'s
    // video memory, so the machine is made before them.
    pictures::InitPictures();
    pictures::MakeStdPalette();
  }
  std::uint8_t* vram() { return machine_->vga.memory.data(); }
  platform::MemoryFileSystem* fs_;
  std::unique_ptr<platform::Machine> machine_;
};

tools::IndexedImage Numbered(int w, int h) {
  tools::IndexedImage img{w, h, {}};
  // Neighbours differ by 1 or 2, and a pixel differs from the one below it by 192 in a 320-wide
  // image (320 * 7 / 5 = 448, less 256). A shift by one column or one row therefore shows.
  for (int i = 0; i < w * h; ++i) img.pixels.push_back(static_cast<std::uint8_t>((i * 7 / 5) % 256));
  return img;
}

TEST_F(LoaderRoundTrip, PackedImageDrawsItsPixels) {
  for (auto [w, h] : std::vector<std::pair<int, int>>{{1, 1}, {13, 7}, {320, 200}, {64, 119}}) {
    const tools::IndexedImage img = Numbered(w, h);
    fs_->Put("p.pvi", tools::PackedImageFile(img));
    // Cleared each time, so that pixels left by the picture before cannot pass for this one's.
    std::fill_n(vram(), 65536, 0);
    pictures::ShowPicture("p.pvi", 0, 0);
    ASSERT_EQ(pictures::PicResult, 0);
    for (int y = 0; y < h; ++y) {
      for (int x = 0; x < w; ++x) {
        ASSERT_EQ(vram()[y * 320 + x], img.pixels[static_cast<std::size_t>(y) * w + x]) << w << "x" << h;
      }
    }
  }
  // One pixel wider than the screen is refused by the encoder.
  EXPECT_THROW(tools::PackedImageFile(Numbered(321, 1)), std::runtime_error);
}

TEST_F(LoaderRoundTrip, WrappedScreenShowsAsDrawnAtItsPlace) {
  const tools::IndexedImage screen_img = Numbered(320, 200);
  for (tools::Point at : std::vector<tools::Point>{{0, 0}, {1, 1}, {7, 3}}) {
    // Unwrapped moves the pixels against the shift that showing at `at` brings, so all 64000 bytes
    // must come out where they were drawn, including those that wrap round an edge.
    fs_->Put("s.psc", tools::PackedScreenFile(tools::Unwrapped(screen_img, at)));
    pictures::ShowPicture("s.psc", static_cast<std::int16_t>(at.x), static_cast<std::int16_t>(at.y));
    ASSERT_EQ(pictures::PicResult, 0);
    EXPECT_TRUE(std::equal(screen_img.pixels.begin(), screen_img.pixels.end(), vram())) << at.x << "," << at.y;
  }
}

TEST_F(LoaderRoundTrip, PaletteFileLoadsCurPalette) {
  screen::Palette pal{};
  // Runs down from 63 to 0 again and again, so it covers every 6-bit value and adjacent components
  // always differ.
  for (std::size_t i = 0; i < pal.size(); ++i) pal[i] = static_cast<std::uint8_t>(63 - i % 64);
  fs_->Put("a.pal", tools::PaletteFile(pal));
  pictures::ShowPicture("a.pal", 1, 1);
  EXPECT_EQ(pictures::CurPalette, pal);
  // One above the 6-bit limit: the encoder must throw instead of writing it.
  pal[5] = 64;
  EXPECT_THROW(tools::PaletteFile(pal), std::runtime_error);
}

tools::RgbImage Ramp(int w, int h) {
  tools::RgbImage img{w, h, {}};
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) {
      img.rgb.push_back(static_cast<std::uint8_t>(255 * x / w));
      img.rgb.push_back(static_cast<std::uint8_t>(128 + y));
      // Past x = 200 the value wraps modulo 256. That does no harm where only the size matters;
      // the 96-wide drawing compared by colour stops at 105.
      img.rgb.push_back(static_cast<std::uint8_t>(200 - x));
    }
  }
  return img;
}

TEST_F(LoaderRoundTrip, OwnPalettePictureShowsCloseToItsDrawing) {
  const tools::Manifest m = Parse("own.pvi source=own.png kind=image palette=own:own.pal keep=200\n");
  const tools::RgbImage drawing = Ramp(96, 60);
  const tools::Compiled c = tools::CompileEntry(m.entries[0], drawing);
  // The picture and its palette file.
  ASSERT_EQ(c.files.size(), 2u);
  fs_->Put("own.pal", c.files.at("own.pal"));
  fs_->Put("own.pvi", c.files.at("own.pvi"));
  pictures::ShowPicture("own.pal", 1, 1);
  pictures::ShowPicture("own.pvi", 10, 10);
  ASSERT_EQ(pictures::PicResult, 0);
  const screen::Palette std_pal = Standard();
  // 0, 7 and 15 are kept without being asked for, 200 because the entry's keep= names it.
  for (int i : {0, 7, 15, 200}) {
    for (int k = 0; k < 3; ++k) {
      const std::size_t at = static_cast<std::size_t>(i) * 3 + static_cast<std::size_t>(k);
      EXPECT_EQ(pictures::CurPalette[at], std_pal[at]) << "entry " << i;
    }
  }
  long total = 0;
  for (int y = 0; y < 60; ++y) {
    for (int x = 0; x < 96; ++x) {
      // The picture was shown at (10, 10), hence the offsets. The byte found there is a palette
      // index, and three components belong to each.
      const std::size_t p = std::size_t{vram()[(y + 10) * 320 + x + 10]} * 3;
      for (int k = 0; k < 3; ++k) total += std::abs(drawing.At(x, y)[k] - tools::Dac8(pictures::CurPalette[p + k]));
    }
  }
  // The mean error per component over 17280 of them, on the 0-255 scale.
  EXPECT_LT(static_cast<double>(total) / (96 * 60 * 3), 4.0);
}

TEST(Compile, RefusesADrawingLargerThanTheScreen) {
  const tools::Manifest m = Parse(
      "a.pvi source=a.png kind=image\n"
      "b.pvi source=a.png kind=image crop=5,5,40,30\n"
      "s.psc source=s.png kind=screen\n");
  EXPECT_NO_THROW(tools::CompileEntry(m.entries[0], Ramp(320, 200)));
  // The limits are tried one pixel beyond: 321 wide and 201 high fail where 320 x 200 passes.
  EXPECT_THROW(tools::CompileEntry(m.entries[0], Ramp(321, 30)), std::runtime_error);
  EXPECT_THROW(tools::CompileEntry(m.entries[0], Ramp(40, 201)), std::runtime_error);
  // Size is judged after cropping. The crop reaches to 5 + 40 = 45 across, so a drawing 60 wide
  // will do and one 44 wide is a column short.
  EXPECT_NO_THROW(tools::CompileEntry(m.entries[1], Ramp(60, 60)));
  EXPECT_THROW(tools::CompileEntry(m.entries[1], Ramp(44, 60)), std::runtime_error);  // crop outside
  // A screen must be exactly 320 x 200, so being smaller is refused too.
  EXPECT_THROW(tools::CompileEntry(m.entries[2], Ramp(320, 199)), std::runtime_error);
}

TEST(Render, PngAndSvgDrawingsAreRead) {
  const std::string dir = testing_support::ScratchDir("picc-drawings").string();
  const tools::RgbImage img = Ramp(17, 9);
  tools::WritePng(dir + "/ramp.png", img);
  const tools::RgbImage back = tools::ReadDrawing(dir + "/ramp.png", "");
  EXPECT_EQ(back.width, 17);
  EXPECT_EQ(back.height, 9);
  // PNG is lossless, so the pixels must come back unchanged.
  EXPECT_EQ(back.rgb, img.rgb);
  {
    // The inner block closes the stream, so the whole file is written before it is read below.
    std::ofstream svg(dir + "/f.svg");
    svg << "<svg xmlns='http://www.w3.org/2000/svg' width='4' height='2'>"
           "<rect width='4' height='2' fill='#ff0000'/>"
           "<rect class='frame frame-b' width='2' height='2' fill='#0000ff'/></svg>";
  }
  const tools::RgbImage plain = tools::ReadDrawing(dir + "/f.svg", "");
  const tools::RgbImage with_b = tools::ReadDrawing(dir + "/f.svg", "b");
  ASSERT_EQ(plain.width, 4);
  EXPECT_EQ(plain.At(0, 0)[0], 255);  // the frame is hidden
  EXPECT_EQ(plain.At(0, 0)[2], 0);
  EXPECT_EQ(with_b.At(0, 0)[2], 255);  // shown when asked for
  // The frame's rectangle covers only the left two columns; column 3 still shows the red under it.
  EXPECT_EQ(with_b.At(3, 0)[0], 255);
  EXPECT_THROW(tools::ReadDrawing(dir + "/f.gif", ""), std::runtime_error);
  EXPECT_THROW(tools::ReadDrawing(dir + "/missing.svg", ""), std::runtime_error);
}

// The shipped pictures, compiled from their drawings.
class Shipped : public ::testing::Test {
 protected:
  // Runs once before the first test of the suite, so the whole manifest is compiled one time and
  // shared. The tests only read it.
  static void SetUpTestSuite() {
    std::ifstream in(std::string(PICC_SOURCES) + "/manifest.txt");
    manifest_ = new tools::Manifest(tools::ParseManifest(in));
    compiled_ = new std::vector<tools::Compiled>(tools::CompileAll(*manifest_, PICC_SOURCES));
  }
  static void TearDownTestSuite() {
    delete manifest_;
    delete compiled_;
  }
  static const tools::IndexedImage& Image(const std::string& name) {
    // CompileAll gives its results in manifest order, so an entry's index also finds its compiled
    // picture. The reference holds until the suite is torn down.
    for (std::size_t i = 0; i < manifest_->entries.size(); ++i) {
      if (manifest_->entries[i].output == name) return (*compiled_)[i].image;
    }
    throw std::runtime_error(name + " not shipped");
  }
  static tools::Manifest* manifest_;
  static std::vector<tools::Compiled>* compiled_;
};
tools::Manifest* Shipped::manifest_ = nullptr;
std::vector<tools::Compiled>* Shipped::compiled_ = nullptr;

TEST_F(Shipped, EveryPictureThePlacesNameIsThere) {
  for (const char* name :
       {"reka1.psc", "kt1.pvi", "pic5.pvi", "ain3.pvi", "ain1.pvi", "msheled1.pvi", "levk1.pvi", "levk2.pvi"}) {
    EXPECT_NE(manifest_->Find(name), nullptr) << name;
  }
}

TEST_F(Shipped, BackgroundFileShowsAsDrawnAtOneOne) {
  std::size_t i = 0;
  while (manifest_->entries[i].output != "reka1.psc") ++i;
  auto fs = std::make_unique<platform::MemoryFileSystem>();
  // The file goes in before the file system is moved into the machine.
  fs->Put("reka1.psc", (*compiled_)[i].files.at("reka1.psc"));
  platform::Machine m(platform::MachineConfig{}, std::move(fs));
  pictures::InitPictures();
  pictures::ShowPicture("reka1.psc", 1, 1);
  ASSERT_EQ(pictures::PicResult, 0);
  // The compiled image is the picture as it shows, while the file holds it as stored for its
  // place; they agree only after the loader has drawn the file at (1, 1).
  const tools::IndexedImage& drawn = Image("reka1.psc");
  EXPECT_TRUE(std::equal(drawn.pixels.begin(), drawn.pixels.end(), m.vga.memory.begin()));
}

TEST_F(Shipped, AnimationFramesMatchTheirPictureAndMove) {
  // The frame shown between animations is the picture itself; the other frame changes something.
  struct Case {
    const char* same;
    const char* other;
    const char* base;
    // Where the frame's top left lies within the base picture. The whole frame must fit inside the
    // base, since Differences does not check bounds.
    int dx, dy;
  };
  for (const Case& c : std::vector<Case>{{"ain1.pvi", "ain3.pvi", "pic5.pvi", 99, 30},
                                         {"levk2.pvi", "levk1.pvi", "msheled1.pvi", 20, 24}}) {
    EXPECT_EQ(Differences(Image(c.same), Image(c.base), c.dx, c.dy), 0) << c.same;
    // More than 20 changed pixels, so that the movement can be seen.
    EXPECT_GT(Differences(Image(c.other), Image(c.base), c.dx, c.dy), 20) << c.other;
  }
}

// Brightness of a palette entry as shown (0 to 255).
double Brightness(const screen::Palette& pal, std::uint8_t i) {
  const std::size_t at = std::size_t{i} * 3;
  // The weights add up to 1 and Dac8(63) is 255, so white gives 255 and full green about 150.
  return 0.3 * tools::Dac8(pal[at]) + 0.59 * tools::Dac8(pal[at + 1]) + 0.11 * tools::Dac8(pal[at + 2]);
}

TEST_F(Shipped, BackgroundIsDarkUnderMenuTextAndMeetsTheSkeleton) {
  const tools::IndexedImage& bg = Image("reka1.psc");  // as it shows at (1, 1)
  const screen::Palette pal = Standard();
  // Menu lines, the marker column, the heading, and the page of the general explanation.
  for (const tools::Box& b :
       std::vector<tools::Box>{{80, 40, 160, 8}, {80, 56, 160, 80}, {50, 56, 17, 83}, {88, 24, 160, 136}}) {
    for (int y = b.y; y < b.y + b.h; ++y) {
      for (int x = b.x; x < b.x + b.w; ++x) {
        // Each box is given as x, y, width and height: the first covers columns 80-239 and rows
        // 40-47. The limit is a brightness of 40 out of 255.
        ASSERT_LT(Brightness(pal, bg.pixels[static_cast<std::size_t>(y) * 320 + x]), 40) << x << "," << y;
      }
    }
  }
  // The skeleton's edge pixels are the background's own, so it has no visible box.
  const tools::IndexedImage& sk = Image("msheled1.pvi");
  for (int y = 0; y < sk.height; ++y) {
    // Only the leftmost and rightmost columns are compared. The skeleton's top left lies at (250,
    // 41) of the background, and the indices themselves must match, not just the colours.
    for (int x : {0, sk.width - 1}) {
      EXPECT_EQ(sk.pixels[static_cast<std::size_t>(y) * sk.width + x],
                bg.pixels[static_cast<std::size_t>(41 + y) * 320 + 250 + x])
          << x << "," << y;
    }
  }
}

}  // namespace
