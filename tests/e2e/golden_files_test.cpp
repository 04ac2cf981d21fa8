// The kept golden screens and what a comparison with them reports and writes.
#include "tests/golden_files.h"

#include <gtest/gtest.h>
#include <png.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "tests/scratch_dir.h"

namespace {

using testing_support::GoldenScreen;

// Two small screens: a few colours on black, each with its own palette.
std::vector<GoldenScreen> Screens() {
  std::vector<GoldenScreen> s(2);
  s[0].name = "01-04";
  s[1].name = "01-05";
  // Every seventh pixel is written, with at most 249: pixel 252 gets 252 % 250 = 2.
  for (std::size_t i = 0; i < 64000; i += 7) s[0].vram[i] = static_cast<std::uint8_t>(i % 250);
  s[1].vram[100 * 320 + 160] = 200;
  for (std::size_t i = 0; i < s[0].dac.size(); ++i) {
    // The modulus keeps the values in 0 to 63, the six bits of a VGA DAC. Byte 13 is 13 in the
    // first palette and 65 % 64 = 1 in the second.
    s[0].dac[i] = static_cast<std::uint8_t>(i % 64);
    s[1].dac[i] = static_cast<std::uint8_t>((i * 5) % 64);
  }
  return s;
}

// The pixels of an RGB PNG in magenta, the colour of a change.
std::size_t Magenta(const std::filesystem::path& path) {
  // libpng's simplified API wants the structure zeroed and the version set before the first call.
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  // An unreadable picture counts as 0, which the caller sees as a wrong number of changes.
  if (!png_image_begin_read_from_file(&image, path.c_str())) return 0;
  // The format is set after the header is read and before PNG_IMAGE_SIZE, which takes its bytes
  // per pixel from it; libpng converts the file's own format to RGB.
  image.format = PNG_FORMAT_RGB;
  std::vector<std::uint8_t> rgb(PNG_IMAGE_SIZE(image));
  if (!png_image_finish_read(&image, nullptr, rgb.data(), 0, nullptr)) return 0;
  std::size_t n = 0;
  for (std::size_t i = 0; i + 2 < rgb.size(); i += 3) n += rgb[i] == 255 && rgb[i + 1] == 0 && rgb[i + 2] == 255;
  return n;
}

TEST(GoldenFiles, AScreenKeptAsAPngComesBackIndexForIndex) {
  const auto dir = testing_support::ScratchDir("golden-png");
  for (const GoldenScreen& s : Screens()) {
    testing_support::WriteScreenPng(dir / "s.png", s);
    const auto back = testing_support::ReadScreenPng(dir / "s.png");
    ASSERT_TRUE(back) << s.name;
    // Indices are compared, not colours: in the first palette colours 0 and 64 are equal, since
    // byte 192 holds 192 % 64 = 0, yet they must not be merged.
    EXPECT_EQ(back->vram, s.vram) << s.name;
    EXPECT_EQ(back->dac, s.dac) << s.name;
  }
  { std::ofstream(dir / "not.png") << "not a picture"; }
  EXPECT_FALSE(testing_support::ReadScreenPng(dir / "not.png"));
  EXPECT_FALSE(testing_support::ReadScreenPng(dir / "gone.png"));
}

TEST(GoldenFiles, ACompareNamesEachScreenThatChangedAndWritesItsThreePictures) {
  struct Case {
    const char* what;
    std::function<void(std::vector<GoldenScreen>&)> change;
    std::vector<std::string> said;     // the start of each fault, in order
    std::vector<std::string> written;  // files in the output folder
  };
  const Case cases[] = {
      {"nothing changed", [](std::vector<GoldenScreen>&) {}, {}, {}},
      {"a pixel moved",
       [](std::vector<GoldenScreen>& s) {
         // One moved pixel makes two differences: column 160 loses its 200 and column 161 gains
         // it.
         s[1].vram[100 * 320 + 160] = 0;
         s[1].vram[100 * 320 + 161] = 200;
       },
       {"01-05 differs (2 pixels)"},
       {"01-05.actual.png", "01-05.difference.png", "01-05.expected.png"}},
      {"the palette changed",
       [](std::vector<GoldenScreen>& s) { s[0].dac[3] ^= 1; },
       {"01-04 differs (0 pixels, and the palette)"},
       {"01-04.actual.png", "01-04.difference.png", "01-04.expected.png"}},
      {"a screen came in",
       [](std::vector<GoldenScreen>& s) {
         // The copy goes between the two kept screens, whose order stays as it was, so the
         // newcomer is the single fault.
         GoldenScreen extra = s[0];
         extra.name = "01-04-a";
         s.insert(s.begin() + 1, extra);
       },
       {"01-04-a: a new screen"},
       {"01-04-a.actual.png"}},
      {"a screen went", [](std::vector<GoldenScreen>& s) { s.pop_back(); }, {"01-05: kept, but no longer"}, {}},
      {"the screens swapped",
       [](std::vector<GoldenScreen>& s) { std::swap(s[0], s[1]); },
       {"the walk takes the kept screens in another order"},
       {}},
  };
  for (const Case& c : cases) {
    const auto dir = testing_support::ScratchDir("golden-compare");
    const testing_support::GoldenPlace place{dir / "chapter8.txt", dir / "chapter8"};
    testing_support::WriteGolden(place, "test screens", Screens());
    // The golden files come from unchanged screens; the change touches just the copy that is
    // compared with them.
    std::vector<GoldenScreen> now = Screens();
    c.change(now);
    const auto faults = testing_support::CompareWithGolden(place, now, dir / "out");
    // The sizes must agree before the loop below may index `c.said` by fault.
    ASSERT_EQ(faults.size(), c.said.size()) << c.what << (faults.empty() ? "" : ": " + faults[0]);
    for (std::size_t i = 0; i < faults.size(); ++i)
      EXPECT_EQ(faults[i].rfind(c.said[i], 0), 0u) << c.what << ": " << faults[i];
    std::vector<std::string> written;
    // The iterator throws if the folder does not exist, so `out` has to be there even in the cases
    // that write nothing. Its order is unspecified, hence the sort.
    for (const auto& e : std::filesystem::directory_iterator(dir / "out")) written.push_back(e.path().filename());
    std::sort(written.begin(), written.end());
    EXPECT_EQ(written, c.written) << c.what;
    if (c.written.size() == 3) {
      // Three files belong to one changed screen, and the names in these cases have five
      // characters: "01-05.actual.png" gives "01-05".
      const std::string name = c.written[0].substr(0, 5);
      const auto expected = testing_support::ReadScreenPng(dir / "out" / (name + ".expected.png"));
      const auto actual = testing_support::ReadScreenPng(dir / "out" / (name + ".actual.png"));
      ASSERT_TRUE(expected && actual) << c.what;
      // Taken anew from Screens, because `now` holds the changed one.
      const GoldenScreen kept = Screens()[name == "01-04" ? 0 : 1];
      EXPECT_EQ(expected->vram, kept.vram) << c.what;
      EXPECT_EQ(expected->dac, kept.dac) << c.what;
    }
    if (std::string(c.what) == "a pixel moved") {
      EXPECT_EQ(Magenta(dir / "out" / "01-05.difference.png"), 2u) << "the old place and the new";
    }
  }
}

TEST(GoldenFiles, AKeptPictureThatIsNotItsDigestsScreenIsNamed) {
  const auto dir = testing_support::ScratchDir("golden-stale");
  const testing_support::GoldenPlace place{dir / "chapter8.txt", dir / "chapter8"};
  testing_support::WriteGolden(place, "test screens", Screens());
  // The list still has the digest of the first screen while its picture now shows the second. The
  // screens passed in are unchanged, so both faults stem from the kept pictures.
  testing_support::WriteScreenPng(place.dir / "01-04.png", Screens()[1]);
  std::filesystem::remove(place.dir / "01-05.png");
  const auto faults = testing_support::CompareWithGolden(place, Screens(), dir / "out");
  ASSERT_EQ(faults.size(), 2u);
  EXPECT_NE(faults[0].find("01-04.png is missing or not the screen"), std::string::npos) << faults[0];
  EXPECT_NE(faults[1].find("01-05.png is missing or not the screen"), std::string::npos) << faults[1];
  // With no list at all the result is one fault that says how to make it, not one for each screen.
  const auto none = testing_support::CompareWithGolden({dir / "gone.txt", dir / "gone"}, Screens(), dir / "out");
  ASSERT_EQ(none.size(), 1u);
  EXPECT_NE(none[0].find("ANATOMY_UPDATE_GOLDEN=1"), std::string::npos) << none[0];
}

}  // namespace
