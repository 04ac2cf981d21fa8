#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/run_pictures.h"
#include "screen/vga_draw.h"
#include "tests/test_machine.h"

namespace {

// The colours of row y from x = 1 to x = n.
std::string Row(int y, int n) {
  std::string s;
  for (int x = 1; x <= n; ++x) {
    const std::uint8_t c = screen::GetPixel(static_cast<std::int16_t>(x), static_cast<std::int16_t>(y));
    s += c == 0 ? '.' : c == 10 ? 'g' : c == 226 ? 'w' : c == 164 ? 'r' : '?';
  }
  return s;
}

class RunPictureTest : public ::testing::Test {
 protected:
  void Draw(const std::string& number, std::vector<std::uint8_t> data) {
    app::RunPicNumber = number;
    app::DrawRunPicture(data);
  }
  testing_support::TestMachine tm;
};

TEST_F(RunPictureTest, RunBytes) {
  // 0x3F skips 64; 0x40 is one pixel of colour 10; 0xFF is 64 pixels of 164.
  Draw("1", {0x3F, 0x40, 0x81, 0xFF});
  EXPECT_EQ(Row(1, 64), std::string(64, '.'));
  EXPECT_EQ(Row(1, 131).substr(64), "gww" + std::string(64, 'r'));
  EXPECT_EQ(app::RunColour, 164);
}

TEST_F(RunPictureTest, RunsWrapOnceOntoTheNextRow) {
  // Skip 154, then a run of 10 from x = 155: 155..160 and 1..4; the next run starts at 5.
  Draw("2", {0x3F, 0x3F, 0x3F - 38, 0x49, 0x80});
  EXPECT_EQ(Row(1, 160).substr(154), "gggggg");
  EXPECT_EQ(Row(2, 6), "ggggw.");
  EXPECT_EQ(screen::GetPixel(161, 1), 0);
}

TEST_F(RunPictureTest, ARunEndingAtTheWidthStartsTheNextRowAtOne) {
  // 96 skipped + 64 drawn end exactly at 160.
  Draw("3", {0x3F, 0x1F, 0xFF, 0x40});
  EXPECT_EQ(Row(1, 160).substr(96), std::string(64, 'r'));
  EXPECT_EQ(Row(2, 2), "g.");
}

TEST_F(RunPictureTest, WidthByteOfPictures31To36) {
  struct Case {
    const char* number;
    int width;
  };
  for (const Case c : {Case{"31", 100}, Case{"36", 100}, Case{"35", 100}, Case{"4", 160}, Case{"37", 160},
                       Case{"3", 160}, Case{"30", 160}}) {
    std::fill_n(tm.machine().vga.memory.data(), 65536, 0);
    // First byte 100, then two runs of 64 in colour 10.
    Draw(c.number, {100, 0x7F, 0x7F});
    if (c.width == 100) {
      EXPECT_EQ(Row(1, 101), std::string(100, 'g') + ".") << c.number;
      EXPECT_EQ(Row(2, 29), std::string(28, 'g') + ".") << c.number;
    } else {
      // The first byte is a run: 100 = 01 100100, 37 pixels of colour 10.
      EXPECT_EQ(Row(1, 166).substr(0, 160), std::string(160, 'g')) << c.number;
      EXPECT_EQ(Row(2, 6), "ggggg.") << c.number;
    }
  }
}

TEST_F(RunPictureTest, QuizModeStartsAtRow22AndSkipsKeepTheLastColour) {
  app::RunPicMode = app::RunPicModes::kQuiz;
  app::RunColour = 226;
  Draw("5", {0x00, 0x40});
  EXPECT_EQ(Row(22, 3), ".g.");
  EXPECT_EQ(Row(1, 3), "...");
  EXPECT_EQ(screen::Graph.Color, 10);
}

TEST_F(RunPictureTest, ShowRunPictureReadsWholeRecordsAndRefusesLargeFiles) {
  std::vector<std::uint8_t> file(128, 0x00);
  file[0] = 0xC4;  // five pixels of 164, then skips
  tm.fs().Put("tm7.dat", file);
  app::RunPicNumber = "7";
  app::ShowRunPicture();
  EXPECT_EQ(Row(1, 6), "rrrrr.");

  tm.fs().Put("tm8.dat", std::vector<std::uint8_t>(10112, 0));
  app::RunPicNumber = "8";
  ::testing::internal::CaptureStderr();
  EXPECT_THROW(app::ShowRunPicture(), platform::ProgramHalt);
  EXPECT_NE(::testing::internal::GetCapturedStderr().find("tm8.dat"), std::string::npos);
  app::RunPicNumber = "99";
  ::testing::internal::CaptureStderr();
  EXPECT_THROW(app::ShowRunPicture(), platform::ProgramHalt);
  EXPECT_NE(::testing::internal::GetCapturedStderr().find("tm99.dat"), std::string::npos);
}

// What the file's size tells: the records are read whole, and a last record
// cut short is named while the whole ones are drawn.
TEST_F(RunPictureTest, AFileCutInsideARecordIsNamedAndItsWholeRecordsDrawn) {
  struct Case {
    std::size_t size;
    const char* drawn;  // row 1, x = 1 to 6
    const char* damage;
  };
  const Case cases[] = {
      {128, "rrrrr.", ""},
      {256, "rrrrr.", ""},
      {0, "......", "is empty"},
      {1, "......", "is cut short (its last 128-byte record is not whole)"},
      {127, "......", "is cut short (its last 128-byte record is not whole)"},
      {129, "rrrrr.", "is cut short (its last 128-byte record is not whole)"},
      {255, "rrrrr.", "is cut short (its last 128-byte record is not whole)"},
  };
  // Each case its own file, each noted once.
  int number = 0;
  for (const Case& c : cases) {
    const std::string name = "tm" + std::to_string(++number) + ".dat";
    std::vector<std::uint8_t> file(c.size, 0x00);
    if (!file.empty()) file[0] = 0xC4;  // five pixels of 164, then skips
    tm.fs().Put(name, file);
    screen::ClearScreen();
    const std::size_t noted = tm.machine().damaged_files.List().size();
    app::ShowRunPicture(std::to_string(number));
    EXPECT_EQ(Row(1, 6), c.drawn) << c.size;
    const auto& damaged = tm.machine().damaged_files.List();
    if (*c.damage) {
      ASSERT_EQ(damaged.size(), noted + 1) << c.size;
      EXPECT_EQ(damaged.back().name, name);
      EXPECT_EQ(damaged.back().what, c.damage) << c.size;
    } else {
      EXPECT_EQ(damaged.size(), noted) << c.size;
    }
  }
}

}  // namespace
