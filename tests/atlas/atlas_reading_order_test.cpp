// Records drawn left to right read back in reading order: every line of the
// shipped texts, through the text compiler and back.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "atlas/reading_order.h"
#include "tools/textc/display_line.h"
#include "tools/textc/text_source.h"

namespace {

// Strips blanks at both ends but no other white space; a string of blanks alone gives an empty
// one. For " ab " the first letter is at 1 and the last at 2, so 2 - 1 + 1 = 2 characters are
// kept.
std::string Trimmed(const std::string& s) {
  const auto a = s.find_first_not_of(' ');
  if (a == std::string::npos) return {};
  return s.substr(a, s.find_last_not_of(' ') - a + 1);
}

TEST(ReadingOrder, EveryShippedLineReadsAsItWasWritten) {
  int lines = 0;
  for (const auto& e : std::filesystem::directory_iterator(std::filesystem::path(ANATOMY_SOURCE) / "data" / "texts")) {
    if (e.path().extension() != ".txt") continue;
    std::ifstream in(e.path());
    std::stringstream text;
    text << in.rdbuf();
    tools::textc::Diagnostics diag;
    for (const auto& block : tools::textc::ParseSource(text.str(), e.path().string(), diag)) {
      for (const auto& line : block.lines) {
        if (line.empty) continue;
        const auto stored = tools::textc::MakeStoredLine(line.text, line.layout);
        // Stops the test at the first line the compiler rejects, since there is then no stored
        // form to read back.
        ASSERT_EQ(stored.error, "") << e.path() << ":" << line.line;
        EXPECT_EQ(atlas::ReadingOrder(stored.stored), Trimmed(line.text)) << e.path() << ":" << line.line;
        ++lines;
      }
    }
  }
  // Guards against an empty pass: with no text files found, the loops would compare nothing and
  // succeed.
  EXPECT_GT(lines, 1000);
}

// Short lines mixing directions, where digits and Latin words keep their own order and brackets
// must face the right way again.
TEST(ReadingOrder, NumbersLatinAndBrackets) {
  for (const char* reading : {"יש 206 עצמות", "כ-40% ממשקל הגוף", "הקש ENTER להמשך", "(הקדמי) והאחורי", "1. שרירי השלד",
                              "בשעה 10:30 ו-5 דקות", "א, ב, אב, 0"}) {
    const auto stored = tools::textc::MakeStoredLine(reading, tools::textc::Layout::kRight);
    ASSERT_EQ(stored.error, "") << reading;
    EXPECT_EQ(atlas::ReadingOrder(stored.stored), reading);
  }
}

}  // namespace
