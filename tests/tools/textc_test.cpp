/*
 * Tests the compiler that turns marked-up UTF-8 text into a file of fixed-size records.
 * MakeStoredLine takes one line from reading order to code page 862 in display order, laid out in
 * 25 columns, or refuses it with an error and an empty result. ParseSource cuts a text into
 * blocks, Compile puts their lines into numbered records, and Serialize writes the bytes; the
 * first two report into one Diagnostics. The range functions compare the result with the records
 * that are read.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tools/textc/block_ranges.h"
#include "tools/textc/record_file.h"

namespace {

using namespace tools::textc;

// Code page 862 of a UTF-8 string written in display order.
std::string Cp862(const std::string& utf8) {
  // Neither result is checked, so the text passed in must be valid UTF-8 made of characters that
  // the code page has.
  const auto cps = DecodeUtf8(utf8);
  std::string out;
  for (const char32_t cp : *cps) out.push_back(*ToCp862(cp));
  return out;
}

TEST(TextCompiler, CodePageOfHebrewAndAscii) {
  // The letters keep their Unicode order, finals included: alef U+05D0 is 0x80, so final kaf, 10
  // further on, is 0x8A, and tav, 26 further on, is 0x9A.
  EXPECT_EQ(ToCp862(U'א'), '\x80');
  EXPECT_EQ(ToCp862(U'ך'), '\x8A');
  EXPECT_EQ(ToCp862(U'ת'), '\x9A');
  EXPECT_EQ(ToCp862(U'7'), '7');
  EXPECT_FALSE(ToCp862(U'\u05B8'));  // a vowel point
  EXPECT_FALSE(ToCp862(U'\u2013'));  // en dash
}

TEST(TextCompiler, LinesTurnToDisplayOrder) {
  struct Case {
    std::string logical, display;
  };
  // Hebrew letters are reversed and so is the order of the runs, so "206" keeps its digits in
  // order while the words around it change sides.
  const std::vector<Case> cases = {
      {"יש 206 עצמות", "תומצע 206 שי"},            // digits keep their order
      {"חומצת DNA בתא", "אתב DNA תצמוח"},          // so does a Latin word
      {"החוליות (33) בגוף", "ףוגב (33) תוילוחה"},  // brackets mirrored
      {"שלד: 206 עצמות.", ".תומצע 206 :דלש"},      // the full stop ends at the left
      {"12 זוגות צלעות", "תועלצ תוגוז 12"},
  };
  for (const Case& c : cases) {
    const LineResult r = MakeStoredLine(c.logical, Layout::kKeep);
    EXPECT_EQ(r.error, "") << c.logical;
    EXPECT_EQ(r.stored, Cp862(c.display)) << c.logical;
  }
}

TEST(TextCompiler, LayoutPadsOnTheLeft) {
  const std::string word = Cp862("דלש");  // "שלד" as drawn
  // A line holds 25 characters. The word has 3, so the right layout puts 22 blanks before it and
  // the centred one half of them, 11; no blanks are stored after it.
  EXPECT_EQ(MakeStoredLine("שלד", Layout::kRight).stored, std::string(22, ' ') + word);
  EXPECT_EQ(MakeStoredLine("שלד", Layout::kCentre).stored, std::string(11, ' ') + word);
  EXPECT_EQ(MakeStoredLine("שלד", Layout::kKeep).stored, word);
  // Blanks written before a word in reading order stand at its right.
  EXPECT_EQ(MakeStoredLine("  שלד", Layout::kKeep).stored, word + "  ");
  const std::string full(25, '1');
  EXPECT_EQ(MakeStoredLine(full, Layout::kRight).stored, full);
}

TEST(TextCompiler, RefusesWhatTheStrokeFontCannotDraw) {
  struct Case {
    std::string line, why;
  };
  // The limit counts characters, not bytes: the last line is 26 Hebrew letters in 52 bytes.
  const std::vector<Case> cases = {
      {"עצם a", "U+0061"},
      {"ABCU", "'U'"},
      {"VITAMIN", "'V'"},
      {"שָלד", "U+05B8"},
      {"עצם\tגדולה", "U+0009"},
      {"עצם @", "'@'"},
      {"שלד – עצמות", "U+2013"},
      {"\xD7", "UTF-8"},
      {"\xC0\x80", "UTF-8"},  // an overlong form
      {std::string(26, '1'), "26 characters"},
      {"אבגדהוזחטיכלמנסעפצקרשתאבגד", "26 characters"},
  };
  for (const Case& c : cases) {
    const LineResult r = MakeStoredLine(c.line, Layout::kRight);
    EXPECT_NE(r.error.find(c.why), std::string::npos) << c.line << ": " << r.error;
    EXPECT_EQ(r.stored, "") << c.line;
  }
  // The Latin capitals of the alphabet and every listed sign pass.
  EXPECT_EQ(MakeStoredLine("ABCDEFGHIJKLMNOPQRSTWXYZ", Layout::kKeep).error, "");
  // These are 26 characters, one over the limit, so an error does come back; the check is only
  // that it does not blame the font.
  EXPECT_EQ(MakeStoredLine("-.,!?\":%=+()/*' 1234567890", Layout::kKeep).error.find("stroke"), std::string::npos);
  EXPECT_EQ(MakeStoredLine("-.,!?\":%=+()/*'", Layout::kKeep).error, "");
}

TEST(TextCompiler, RefusesALineThatBeginsWhereTheLineAboveShouldEnd) {
  struct Case {
    std::string line;
    bool bad;
  };
  // Leading blanks aside, a line is bad when it opens with a closing sign or with a number alone
  // in brackets. Brackets that hold a word beside the number, or nothing, pass.
  const std::vector<Case> cases = {
      {"(4) - המעי הדק (10) -", true},  // a part number torn from its noun
      {"(11). חלקו הראשון של המעי", true},
      {"(1), הכבד (7) והלבלב (6).", true},
      {"(4), אל התריסריון (8).", true},
      {"(9). המעי הגס רחב מן המעי", true},
      {"(11), ויוצאות מן הגוף דרך", true},
      {"  (12) המעי העיוור", true},
      {". המשך", true},
      {", והלב", true},
      {": הכבד", true},
      {") והריאות", true},
      {"? כן", true},
      {"! מהר", true},
      {"(הגוף בתמונה פונה אלינו)", false},
      {"(4 ימים) בערך", false},
      {"() ריק", false},
      {"הפה (2) - הוושט (3) -", false},
      {"- 1 לימוד", false},
      {"\"שומר\" הגוף", false},
      {"206 עצמות.", false},
  };
  for (const Case& c : cases) {
    for (const Layout layout : {Layout::kRight, Layout::kCentre, Layout::kKeep}) {
      const LineResult r = MakeStoredLine(c.line, layout);
      EXPECT_EQ(r.error.find("the line begins with") != std::string::npos, c.bad) << c.line << ": " << r.error;
      EXPECT_EQ(r.stored.empty(), c.bad) << c.line;
    }
  }
}

// Errors of parsing and compiling gather in the same diag. The default read set holds just record
// 1966, which makes the file 1967 records long when nothing above it is filled.
RecordFile CompileText(const std::string& text, Diagnostics& diag, const ReadRecords& read = {1966}) {
  return Compile(ParseSource(text, "t.txt", diag), read, diag);
}

TEST(TextCompiler, BlocksFillRecordsInBothNumberings) {
  Diagnostics diag;
  // Lesson n goes to record 999 + n, so lessons 1-3 are 1000 to 1002. A '~' is an empty line that
  // takes a record, while the bare empty line in the source takes none. '^' centres a heading, '|'
  // keeps the blanks as written, and "^|" is a heading with its own blanks.
  const RecordFile f = CompileText(
      "# comment\n"
      "@lesson 1-3\n"
      "אחת\n"
      "~\n"
      "\n"
      "^שלוש\n"
      "@record 1701\n"
      "|ארבע \n"
      "@record 1702-1704\n"
      "^|חמש  \n"  // a heading placed by hand opens its block
      "~\n"
      "^שש\n",
      diag);
  ASSERT_EQ(diag.errors, std::vector<std::string>{});
  EXPECT_EQ(f.lines[1000], std::string(22, ' ') + Cp862("תחא"));
  EXPECT_EQ(f.lines[1001], "");
  EXPECT_TRUE(f.filled[1001]);
  EXPECT_EQ(f.lines[1002], std::string(10, ' ') + Cp862("שולש"));
  EXPECT_EQ(f.lines[1701], " " + Cp862("עברא"));
  EXPECT_FALSE(f.filled[1003]);
  EXPECT_EQ(f.lines[1702], "  " + Cp862("שמח"));
  EXPECT_EQ(f.lines[1704], std::string(11, ' ') + Cp862("שש"));

  const auto bytes = Serialize(f);
  // The file reaches the last record read.
  ASSERT_EQ(bytes.size(), static_cast<std::size_t>(1967 * kRecordSize));
  // Records count from 0, and each starts with the length of its text: here 10 blanks and 4
  // letters make 14.
  const std::uint8_t* r = bytes.data() + 1002 * kRecordSize;
  EXPECT_EQ(r[0], 14);
  EXPECT_EQ(std::string(r + 1, r + 15), f.lines[1002]);
  EXPECT_EQ(bytes[1001 * kRecordSize], 0);
  EXPECT_EQ(bytes[5 * kRecordSize], 0);  // unfilled records are empty
}

TEST(TextCompiler, ReportsRecordsReadButUnfilledAndFilledButUnread) {
  Diagnostics diag;
  const ReadRecords read = {5, 6, 7, 1950, 1951, 1952, 1953, 1954};
  const RecordFile f = CompileText("@record 1950-1951\nא\nב\n@record 1953\nג\n@record 8-9\nד\nה\n", diag, read);
  // Neighbouring numbers join into one range. Of 1950 to 1954 the blocks fill 1950, 1951 and 1953,
  // which leaves 1952 and 1954 standing alone.
  EXPECT_EQ(UnfilledRanges(f, read), (std::vector<std::string>{"5-7", "1952", "1954"}));
  EXPECT_EQ(UnreadRanges(f, read), (std::vector<std::string>{"8-9"}));
  EXPECT_EQ(f.lines.size(), 1955u);
}

TEST(TextCompiler, AScriptRangeMustBeExactlyOneBlock) {
  Diagnostics diag;
  const auto blocks = ParseSource("@record 10-12\nא\nב\nג\n@record 13-14\nד\nה\n@lesson 1\nו\n", "t.txt", diag);
  ASSERT_EQ(diag.errors, std::vector<std::string>{});
  struct Case {
    int first, last;
    std::string error;  // empty: the range is a block
  };
  // The error names the block that holds the first record of the range, even when the range starts
  // inside it. No block holds record 9 or 1001, so there is none to name.
  const std::vector<Case> cases = {
      {10, 12, ""},
      {13, 14, ""},
      {1000, 1000, ""},                                                           // a block marked in lesson numbers
      {10, 11, "s: records 10-11 are not the block at t.txt:1 (records 10-12)"},  // one short
      {11, 12, "s: records 11-12 are not the block at t.txt:1 (records 10-12)"},  // starts one late
      {10, 13, "s: records 10-13 are not the block at t.txt:1 (records 10-12)"},  // reaches into the next
      {14, 15, "s: records 14-15 are not the block at t.txt:5 (records 13-14)"},  // runs past the last
      {9, 12, "s: records 9-12: no block of the sources starts there"},
      {1001, 1001, "s: records 1001: no block of the sources starts there"},
  };
  for (const Case& c : cases) {
    const auto errors = RangeErrors(blocks, {{c.first, c.last, "s"}});
    const auto want = c.error.empty() ? std::vector<std::string>{} : std::vector<std::string>{c.error};
    EXPECT_EQ(errors, want) << c.first << "-" << c.last;
  }
}

TEST(TextCompiler, RefusesBadBlocks) {
  struct Case {
    std::string text, why;
  };
  const std::vector<Case> cases = {
      {"@record 5-6\nא\nב\n@lesson 1\nג\n@record 6\nד\n", "t.txt:7: record 6 is already filled at t.txt:3"},
      {"@lesson 2-3\nא\nב\n@record 1001\nג\n", "record 1001 is already filled at t.txt:2"},
      {"@record 5-7\nא\nב\n", "claims records 5-7 but the block has 2 lines"},
      {"@record 5-6\nא\nב\nג\n", "block has 3 lines"},
      {"@lesson 40-41\nא\n", "claims lessons 40-41 but the block has 1 lines"},
      {"@chapter 1\nא\n", "bad marker"},
      {"@lesson 0\nא\n", "bad marker"},
      {"@record 7-5\nא\n", "bad marker"},
      {"@record 5x\nא\n", "bad marker"},
      {"א\n@record 1\n", "text before the first marker"},
      {"@record 1\n~ \n~x\n", "'~' stands alone"},
      {"@record 1\nabc\n", "t.txt:2: the stroke font cannot draw 'a'"},
      {"@record 1\nהמעי הגס\n(11).\n", "t.txt:3: the line begins with a bracketed number"},
      // A heading straight under a line of text, as the ovaries once stood.
      {"@record 1800-1806\n^|איברי האישה          \nאיברי המין של האישה\nנמצאים בתחתית הבטן:\n"
       "השחלות (באדום),\nהחצוצרות והרחם.\n^|השחלות            \nלאישה שתי שחלות.\n",
       "t.txt:7: a heading needs an empty line above it"},
      {"@record 1-3\nשורה\n^כותרת\nשורה\n", "t.txt:3: a heading needs an empty line above it"},
      {"@record 1-2\n^כותרת\n^כותרת שנייה\n", "t.txt:3: a heading needs an empty line above it"},
  };
  for (const Case& c : cases) {
    Diagnostics diag;
    CompileText(c.text, diag);
    // ASSERT ends the test here, for the message below calls front(), which needs at least one
    // error.
    ASSERT_FALSE(diag.errors.empty()) << c.text;
    bool found = false;
    for (const auto& e : diag.errors) found = found || e.find(c.why) != std::string::npos;
    EXPECT_TRUE(found) << c.text << " gave " << diag.errors.front();
  }
}

}  // namespace
