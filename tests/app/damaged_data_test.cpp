/*
 * Feeds whole, cut, malformed and missing files to the picture, font, voice, sample and text
 * loaders and checks what each leaves in the machine's damaged_files list. A loader is expected to
 * return rather than halt, and to note a file under its name with a description of the fault. The
 * same file is noted once however often it is used, and lack of heap is not noted at all.
 */
#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>

#include "app/run_pictures.h"
#include "app/state.h"
#include "app/text_pages.h"
#include "pictures/picture.h"
#include "screen/fonts.h"
#include "screen/vga_draw.h"
#include "sound/speaker_sample.h"
#include "sound/voice.h"
#include "tests/font_fixtures.h"
#include "tests/picture_files.h"
#include "tests/test_machine.h"
#include "tests/voc_builder.h"

namespace {

using testing_support::Bytes;
using testing_support::Cat;
using testing_support::VocBuilder;
using testing_support::Words;

Bytes Repeat(std::size_t n, std::uint8_t v = 0) { return Bytes(n, v); }

Bytes Halved(Bytes b) {
  b.resize(b.size() / 2);
  return b;
}

// Copies the bytes out, because the fixture they come from ends with this function.
Bytes BitmapFont() {
  const testing_support::BitmapFontFixture f;
  return {f.Data().begin(), f.Data().end()};
}

// A stroke font whose glyph 'A' draws one line; `cut` bytes are taken off its end.
Bytes StrokeFont(std::uint8_t base, std::size_t cut = 0) {
  // The same value goes in for both arguments, so a base of 0 builds the font whose design unit is
  // 0.
  testing_support::StrokeFontFixture f(base, base);
  f.Glyph('A', 4, {testing_support::MoveTo(0, 0), testing_support::DrawTo(3, 3), testing_support::End()});
  Bytes b(f.Data().begin(), f.Data().end());
  b.resize(b.size() - cut);
  return b;
}

// Show and Font give their loaders the one-argument form that the table's load field takes; the
// picture position is fixed at the origin.
void Show(const std::string& name) { pictures::ShowPicture(name, 0, 0); }
void Font(const std::string& name) { screen::LoadFont(name); }

TEST(DamagedData, EachLoaderNamesAFileItCannotUseOnceAndWhatIsWrong) {
  struct Case {
    const char* what;
    // Kept apart from an empty Bytes, since a missing file and an empty one are named with
    // different faults.
    std::optional<Bytes> file;  // none: the file is missing
    std::function<void(const std::string&)> load;
    const char* fault;  // "": nothing is wrong
  };
  const Bytes voice =
      VocBuilder::Concat({VocBuilder::Header(), VocBuilder::Sound(0xA6, Repeat(40, 128)), VocBuilder::Terminator()});
  Bytes voice_cut = voice;
  // Ten bytes reach past the terminator into the block of 40 samples, so the sound itself is
  // short.
  voice_cut.resize(voice.size() - 10);
  Bytes voice_unsigned = voice;
  // The length stays whole, so the signature is the one thing wrong.
  voice_unsigned[0] = 'X';
  // Whole files stand beside the broken ones to show that a loader does not name good data. A
  // palette, for instance, is a type word and 768 bytes: with 384 it is cut short, with 768
  // nothing is noted.
  const Case cases[] = {
      {"a picture that is missing", std::nullopt, Show, "is missing"},
      {"a palette cut in half", Cat(Words({176}), Repeat(384)), Show, "is cut short"},
      {"a whole palette", Cat(Words({176}), Repeat(768)), Show, ""},
      {"a type word no picture has", Cat(Words({1234}), Repeat(768)), Show, "is not a picture or palette file"},
      {"an empty file", Bytes{}, Show, "is cut short"},
      {"a packed background that unpacks short", testing_support::PackedScreenFile(1000), Show,
       "does not unpack to a whole screen"},
      {"a packed image that unpacks short", testing_support::PackedImageFile(10, 10, 50), Show,
       "does not unpack to a whole image"},
      {"an image of no width", Cat(Words({511, 0, 5}), Repeat(10)), Show, "holds an image of no size"},
      {"a drawing record shorter than its fields", Cat(Words({224, 4}), {0x50, 0x00, 0x02, 0x00}), Show,
       "holds a drawing record"},
      {"a font that is missing", std::nullopt, Font, "is missing"},
      {"a font of no known kind", Cat(Words({7}), Repeat(2048)), Font, "is not a font"},
      {"a bitmap font cut in half", Halved(BitmapFont()), Font, "is cut short"},
      {"a whole bitmap font", BitmapFont(), Font, ""},
      {"a whole stroke font", StrokeFont(8), Font, ""},
      {"a stroke list cut off", StrokeFont(8, 2), Font, "is cut short"},
      {"a stroke font of design unit 0", StrokeFont(0), Font, "has a design unit of 0"},
      {"an empty font", Bytes{}, Font, "is empty"},
      {"a voice file that is missing", std::nullopt, sound::PlayVoiceFile, "is missing"},
      {"a whole voice file", voice, sound::PlayVoiceFile, ""},
      {"a voice file cut short", voice_cut, sound::PlayVoiceFile, "is cut short"},
      {"a voice file without its signature", voice_unsigned, sound::PlayVoiceFile, "is not a voice file"},
      {"an empty voice file", Bytes{}, sound::PlayVoiceFile, "is empty"},
      {"a sample that is missing", std::nullopt, sound::PlaySampleFile, "is missing"},
      {"an empty sample", Bytes{}, sound::PlaySampleFile, "is empty"},
      {"a sample", Repeat(300, 0x55), sound::PlaySampleFile, ""},
  };
  for (const Case& c : cases) {
    // A new machine for each case, so that entries from an earlier case do not count, as the cases
    // share one file name.
    testing_support::TestMachine tm;
    pictures::InitPictures();
    if (c.file) tm.fs().Put("data.bin", *c.file);
    // Used twice in the run, the file is named once.
    c.load("data.bin");
    c.load("data.bin");
    const auto& noted = tm.machine().damaged_files.List();
    if (*c.fault == '\0') {
      // The list is tested again in the message so that its first entry is read only if there is
      // one.
      EXPECT_TRUE(noted.empty()) << c.what << ": " << (noted.empty() ? "" : noted[0].what);
      continue;
    }
    ASSERT_EQ(noted.size(), 1u) << c.what;
    EXPECT_EQ(noted[0].name, "data.bin") << c.what;
    // Searching back from position 0 makes this a prefix test: the description must begin with the
    // fault and may go on with details, as "holds a drawing record" allows.
    EXPECT_EQ(noted[0].what.rfind(c.fault, 0), 0u) << c.what << ": " << noted[0].what;
  }
}

// Both files are complete but larger than the 4096-byte heap, at 64002 and 8002 bytes. The picture
// loader reports this through PicResult, and the damage list stays empty.
TEST(DamagedData, AHeapTooFullForAFileIsNoDamage) {
  platform::MachineConfig cfg;
  cfg.heap_bytes = 4096;
  testing_support::TestMachine tm(cfg);
  pictures::InitPictures();
  tm.fs().Put("screen.pvi", Cat(Words({255}), Repeat(64000)));
  tm.fs().Put("font.bin", Cat(Words({16}), Repeat(8000)));
  pictures::ShowPicture("screen.pvi", 0, 0);
  screen::LoadFont("font.bin");
  EXPECT_EQ(pictures::PicResult, pictures::kPicNoMemory);
  EXPECT_TRUE(tm.machine().damaged_files.Empty());
}

TEST(DamagedData, TheProgramsOwnFilesNameTheDamageItGoesOnWith) {
  testing_support::TestMachine tm;
  tm.fs().Put("tm7.dat", {});
  app::ShowRunPicture("7");
  // Three records of 26 bytes, each a length byte and 25 characters, so the lengths sit at offsets
  // 0, 26 and 52. Record 0 claims 5 and reads as "aaaaa"; record 1 claims 200 and is held to 25;
  // record 2 claims 25, the longest that fits, and is no damage.
  Bytes records(3 * 26, 'a');
  records[0] = 5;
  records[26] = 200;  // longer than a record holds
  records[52] = 25;
  tm.fs().Put("korib.dat", records);
  app::TextFile.Assign("korib.dat");
  app::TextFile.Reset(26);
  EXPECT_EQ(app::ReadRecord(0), "aaaaa");
  // The one entry so far is the empty tm7.dat; reading a sound record adds nothing.
  EXPECT_EQ(tm.machine().damaged_files.List().size(), 1u);
  EXPECT_EQ(app::ReadRecord(1).size(), 25u);
  app::ReadRecord(2);
  // Reading the overlong record a second time must not add a second entry.
  app::ReadRecord(1);
  // TextFile is a global that outlives this machine, so it is closed before the assertion below
  // can leave the test early.
  app::TextFile.Close();
  const auto& noted = tm.machine().damaged_files.List();
  // Entries stand in the order the damage was met: the picture first, then the records.
  ASSERT_EQ(noted.size(), 2u);
  EXPECT_EQ(noted[0].name, "tm7.dat");
  EXPECT_EQ(noted[0].what, "is empty");
  EXPECT_EQ(noted[1].name, "korib.dat");
  EXPECT_EQ(noted[1].what, "holds a record longer than 25 characters");
}

}  // namespace
