// The lesson atlas, run as the user runs it: its screens are those a pupil
// sees, its book opens and reads in order, and a folder it cannot write
// ends it with a message.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <variant>
#include <vector>

#include "app/chapters/registry.h"
#include "app/general_explanation.h"
#include "app/lessons/footprint.h"
#include "atlas/reading_order.h"
#include "formats/records.h"
#include "tests/run_program.h"
#include "tests/scratch_dir.h"

namespace {

namespace fs = std::filesystem;
using testing_support::ReadBytes;

struct Output {
  int code;
  std::string out;
};

Output Shell(const std::string& cmd) {
  std::string out;
  FILE* p = ::popen((cmd + " 2>&1").c_str(), "r");
  if (!p) return {-1, ""};
  char buf[4096];
  while (std::size_t n = std::fread(buf, 1, sizeof buf, p)) out.append(buf, n);
  const int status = ::pclose(p);
  return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, out};
}

class Atlas : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    dir_ = testing_support::ScratchDir("atlas");
    run_ = Shell("'" ANATOMY_BINARY "' --atlas '" + (dir_ / "out").string() + "' --data '" +
                 testing_support::ShippedData().string() + "'");
  }
  static inline fs::path dir_;
  static inline Output run_;
};

TEST_F(Atlas, WritesEveryScreenOfTheWrittenChaptersAndNamesTheOthers) {
  ASSERT_EQ(run_.code, 0) << run_.out;
  const fs::path out = dir_ / "out";
  for (const char* f :
       {"00/general.png", "01/title.png", "01/title-a.png", "01/menu.png", "01/01-01.png", "01/01-06-a.png",
        "01/01-06-b.png", "01/01-06-1.png", "01/title-5.png", "01/03-06.png", "01.png", "atlas.pdf"}) {
    EXPECT_TRUE(fs::exists(out / f)) << f;
  }
  EXPECT_NE(run_.out.find("atlas: chapter 1"), std::string::npos) << run_.out;
  for (const auto& f : fs::directory_iterator(out)) {
    const std::string name = f.path().filename().string();
    if (name.size() == 2 && name != "00" && name != "01") {
      EXPECT_NE(run_.out.find(std::string("chapter ") + name[1]), std::string::npos) << name;
    }
  }
}

TEST_F(Atlas, ScreensAreThoseAPupilSees) {
  ASSERT_EQ(run_.code, 0) << run_.out;
  // The same road through the menus in a scripted run, a shot at each wait.
  const auto r = testing_support::RunHeadless(dir_,
                                              "wait 1000\nkey Enter\nwait 1500\nkey 3\nwait 1500\nshot general.png\n"
                                              "key Enter\nwait 1500\nkey 1\nwait 1500\nkey 1\nwait 2500\nkey Enter\n"
                                              "wait 1500\nshot menu.png\nkey 1\nwait 800\nshot 01-01.png\n"
                                              "key Enter\nwait 800\nshot 01-02.png\nkey Enter\nwait 800\n"
                                              "shot 01-03.png\n");
  ASSERT_EQ(r.exit_code, 0) << r.err;
  const fs::path out = dir_ / "out";
  for (const char* f : {"menu.png", "01-01.png", "01-02.png", "01-03.png"}) {
    EXPECT_EQ(ReadBytes(dir_ / f), ReadBytes(out / "01" / f)) << f;
  }
  EXPECT_EQ(ReadBytes(dir_ / "general.png"), ReadBytes(out / "00" / "general.png"));
}

TEST_F(Atlas, BookOpensAndReadsTheRecordsInOrder) {
  ASSERT_EQ(run_.code, 0) << run_.out;
  const std::string pdf = (dir_ / "out" / "atlas.pdf").string();
  const Output info = Shell("pdfinfo '" + pdf + "'");
  ASSERT_EQ(info.code, 0) << info.out;
  std::istringstream lines(info.out);
  int pages = 0;
  for (std::string l; std::getline(lines, l);) {
    if (l.rfind("Pages:", 0) == 0) pages = std::stoi(l.substr(6));
  }
  // A title page for the book and for chapter 1, the general explanation, and
  // each of chapter 1's screens with its title and menu.
  EXPECT_GE(pages, 2 + 1 + 25);
  const Output text = Shell("pdftotext '" + pdf + "' -");
  ASSERT_EQ(text.code, 0);
  // Lines of the records, word by word in reading order.
  for (const char* words : {"השלד נותן לגוף צורה", "מערכת העצמות", "הגולגולת"}) {
    EXPECT_NE(text.out.find(words), std::string::npos) << words;
  }
}

// The letters and digits alone: without blanks, where the typesetting breaks
// lines and the text extraction puts its own, without the marks of direction
// it adds, and without the signs it may move to the other end of a number.
std::string Squeezed(const std::string& s) {
  std::string out;
  for (std::size_t i = 0; i < s.size(); ++i) {
    const unsigned char c = static_cast<unsigned char>(s[i]);
    if (c < 0x80 && !std::isalnum(c)) continue;
    if (c == 0xE2 && i + 2 < s.size()) {
      const unsigned char b1 = static_cast<unsigned char>(s[i + 1]), b2 = static_cast<unsigned char>(s[i + 2]);
      const bool mark = (b1 == 0x80 && ((b2 >= 0x8E && b2 <= 0x8F) || (b2 >= 0xAA && b2 <= 0xAE))) ||
                        (b1 == 0x81 && b2 >= 0xA6 && b2 <= 0xA9);
      if (mark) {
        i += 2;
        continue;
      }
    }
    out.push_back(s[i]);
  }
  return out;
}

// pdftotext writes numbers and signs that stand together in right-to-left
// text as one left-to-right embedding, in the order they are seen ("12 ,)8"
// for "8), 12"); numbers a blank apart read from right to left, so they are
// put back in that order.
std::string NumbersInReadingOrder(const std::string& s) {
  const std::string lre = "\u202A", pdf = "\u202C";
  std::string out;
  std::size_t from = 0;
  for (std::size_t a; (a = s.find(lre, from)) != std::string::npos;) {
    const std::size_t b = s.find(pdf, a + lre.size());
    if (b == std::string::npos) break;
    std::string run = s.substr(a + lre.size(), b - a - lre.size());
    const bool numbers = std::all_of(run.begin(), run.end(), [](char c) {
      const auto u = static_cast<unsigned char>(c);
      return u < 0x80 && !std::isalpha(u);
    });
    if (numbers) {
      std::istringstream words(run);
      std::vector<std::string> seen{std::istream_iterator<std::string>(words), {}};
      std::reverse(seen.begin(), seen.end());
      run.clear();
      for (const std::string& w : seen) run += w + " ";
    }
    out += s.substr(from, a - from) + lre + run + pdf;
    from = b + pdf.size();
  }
  return out + s.substr(from);
}

// Record `n` in reading order, as compared.
std::string RecordLine(const std::string& korib, int n) {
  const std::size_t at = static_cast<std::size_t>(n) * formats::kRecordSize;
  if (at >= korib.size()) return {};
  const std::size_t len = std::min<std::size_t>(static_cast<unsigned char>(korib[at]), formats::kRecordChars);
  return Squeezed(atlas::ReadingOrder(std::string_view(korib).substr(at + 1, len)));
}

// The record lines a screen's steps show.
std::vector<std::string> RecordLines(const app::lessons::Steps& steps, const std::string& korib) {
  std::vector<std::string> out;
  for (const auto& m : app::lessons::FootprintOf(steps)) {
    const auto* r = std::get_if<app::lessons::mark::Records>(&m);
    if (!r) continue;
    for (int n = r->first; n <= r->last; ++n) {
      if (std::string line = RecordLine(korib, n); !line.empty()) out.push_back(line);
    }
  }
  return out;
}

TEST_F(Atlas, BookTypesTheRecordsOfEveryScreenInTheOrderOfTheScreens) {
  ASSERT_EQ(run_.code, 0) << run_.out;
  const fs::path out = dir_ / "out";
  const Output text = Shell("pdftotext '" + (out / "atlas.pdf").string() + "' -");
  ASSERT_EQ(text.code, 0);
  const std::string book = Squeezed(NumbersInReadingOrder(text.out));
  const std::vector<unsigned char> bytes = ReadBytes(testing_support::ShippedData() / "korib.dat");
  const std::string korib(bytes.begin(), bytes.end());
  std::size_t from = 0;
  const auto find = [&](const std::string& where, const std::string& line) {
    const std::size_t at = book.find(line, from);
    ASSERT_NE(at, std::string::npos) << where << ": \"" << line << "\" after " << book.substr(from, 300);
    from = at + line.size();
  };
  // The general explanation first, then the chapters.
  for (int n = app::kGeneralFirstRecord; n <= app::kGeneralLastRecord; ++n) {
    if (const std::string line = RecordLine(korib, n); !line.empty()) find("the general explanation", line);
  }
  int screens = 0;
  for (const app::chapters::Entry& e : app::chapters::All()) {
    const app::lessons::Chapter* chapter = e.script ? e.script() : nullptr;
    if (!chapter) continue;
    std::vector<app::lessons::Lesson> lessons = chapter->lessons;
    std::sort(lessons.begin(), lessons.end(), [](const auto& a, const auto& b) { return a.key < b.key; });
    for (const app::lessons::Lesson& l : lessons) {
      for (std::size_t s = 0; s < l.screens.size(); ++s) {
        char name[40];
        std::snprintf(name, sizeof name, "0%c/%02d-%02zu.png", e.key, l.key - '0', s + 1);
        if (!fs::exists(out / name)) continue;  // a screen the lessons pass by
        ++screens;
        for (const std::string& line : RecordLines(l.screens[s], korib)) find(name, line);
      }
    }
  }
  EXPECT_GT(screens, 100);
}

TEST_F(Atlas, BookOutlineHasEveryChapterAndLessonAndTheContentsLinkToThem) {
  ASSERT_EQ(run_.code, 0) << run_.out;
  const std::string pdf = (dir_ / "out" / "atlas.pdf").string();
  const Output xml = Shell("pdftohtml -xml -i -q -stdout -f 1 -l 3 '" + pdf + "'");
  ASSERT_EQ(xml.code, 0) << xml.out;
  for (const app::chapters::Entry& e : app::chapters::All()) {
    const app::lessons::Chapter* chapter = e.script ? e.script() : nullptr;
    if (!chapter) continue;
    const std::string heading = std::string("פרק ") + e.key + ": " + e.title + "</item>";
    const std::size_t at = xml.out.find(heading);
    ASSERT_NE(at, std::string::npos) << heading;
    // Its lessons nested under it, in order.
    std::size_t from = xml.out.find("<outline>", at);
    ASSERT_NE(from, std::string::npos) << heading;
    std::vector<char> keys;
    for (const auto& l : chapter->lessons) keys.push_back(l.key);
    std::sort(keys.begin(), keys.end());
    for (const char k : keys) {
      const std::string lesson = std::string(">שיעור ") + k;
      const std::size_t l = xml.out.find(lesson, from);
      EXPECT_NE(l, std::string::npos) << heading << " " << lesson;
      if (l != std::string::npos) from = l;
    }
  }
  // Each line of the contents links to its page: as many links as entries.
  const std::vector<unsigned char> bytes = ReadBytes(pdf);
  const std::string raw(bytes.begin(), bytes.end());
  int links = 0, entries = 0;
  for (std::size_t at = raw.find("/Subtype /Link"); at != std::string::npos; at = raw.find("/Subtype /Link", at + 1))
    ++links;
  for (std::size_t at = xml.out.find("<item "); at != std::string::npos; at = xml.out.find("<item ", at + 1)) ++entries;
  EXPECT_GT(entries, 9);
  EXPECT_EQ(links, entries);
}

TEST_F(Atlas, BookScreensAreEmbeddedAtWholeMultiplesOfTheirPixelsAtFourToThree) {
  ASSERT_EQ(run_.code, 0) << run_.out;
  const Output list = Shell("pdfimages -list '" + (dir_ / "out" / "atlas.pdf").string() + "'");
  ASSERT_EQ(list.code, 0) << list.out;
  std::istringstream lines(list.out);
  std::string line;
  std::getline(lines, line);
  std::getline(lines, line);
  int images = 0;
  while (std::getline(lines, line)) {
    std::istringstream f(line);
    std::string page, num, type;
    int w = 0, h = 0;
    f >> page >> num >> type >> w >> h;
    ++images;
    // 320 columns and the 192 rows above the prompt, each pixel a block of
    // whole pixels, shown as the 4:3 of 320 x 200.
    EXPECT_EQ(w % 320, 0) << line;
    EXPECT_EQ(h % 192, 0) << line;
    EXPECT_GE(w / 320, 4) << line;
    EXPECT_EQ(w * 192 * 3, h * 200 * 4) << line;
  }
  EXPECT_GT(images, 50);
}

struct Gray {
  int w = 0, h = 0;
  std::string px;  // one byte a pixel, 255 white
  int At(int x, int y) const { return static_cast<unsigned char>(px[static_cast<std::size_t>(y) * w + x]); }
};

// The pages of a PDF drawn in grey at `dpi`, in their order.
std::vector<Gray> GrayPages(const std::string& pdf, const fs::path& dir, int dpi) {
  fs::create_directories(dir);
  const Output r = Shell("pdftoppm -gray -r " + std::to_string(dpi) + " '" + pdf + "' '" + (dir / "p").string() + "'");
  EXPECT_EQ(r.code, 0) << r.out;
  std::vector<fs::path> files;
  for (const auto& f : fs::directory_iterator(dir)) files.push_back(f.path());
  std::sort(files.begin(), files.end());
  std::vector<Gray> pages;
  for (const fs::path& f : files) {
    // A binary PGM: "P5", width, height, 255, then the pixels.
    std::ifstream in(f, std::ios::binary);
    std::string magic;
    Gray g;
    int max = 0;
    in >> magic >> g.w >> g.h >> max;
    in.get();
    EXPECT_EQ(magic, "P5") << f;
    g.px.assign(static_cast<std::size_t>(g.w) * g.h, '\0');
    in.read(g.px.data(), static_cast<std::streamsize>(g.px.size()));
    pages.push_back(std::move(g));
  }
  return pages;
}

TEST_F(Atlas, MostBookPagesAreLightEnoughToPrintAndNoPageInksItsMargins) {
  ASSERT_EQ(run_.code, 0) << run_.out;
  constexpr int kDpi = 12;
  // The margins, in points of A4, that stay clear: the sides and the foot
  // (the head holds the running title).
  constexpr double kPageW = 595.28, kPageH = 841.89, kClear = 44;
  for (const char* file : {"atlas.pdf", "quiz.pdf"}) {
    const std::vector<Gray> pages =
        GrayPages((dir_ / "out" / file).string(), dir_ / (std::string("pages-") + file), kDpi);
    ASSERT_GT(pages.size(), 5u) << file;
    int light = 0;
    for (std::size_t n = 0; n < pages.size(); ++n) {
      const Gray& g = pages[n];
      double sum = 0;
      for (const char c : g.px) sum += static_cast<unsigned char>(c);
      if (sum / (255.0 * g.w * g.h) >= 0.75) ++light;
      const auto px = [&](double pt) { return static_cast<int>(pt * kDpi / 72); };
      int inked = 0;
      for (int y = 0; y < g.h; ++y) {
        for (int x = 0; x < g.w; ++x) {
          const bool margin = x < px(kClear) || x >= px(kPageW - kClear) || y >= px(kPageH - kClear);
          if (margin && g.At(x, y) < 128) ++inked;
        }
      }
      EXPECT_EQ(inked, 0) << file << " page " << n + 1;
    }
    // Nine pages of the book in ten at least three quarters light.
    if (std::string(file) == "atlas.pdf") {
      EXPECT_GE(light * 10, static_cast<int>(pages.size()) * 9) << light;
    }
  }
}

TEST_F(Atlas, QuizSheetsHaveEveryItemAndTheKeyNamesEachRightAnswer) {
  ASSERT_EQ(run_.code, 0) << run_.out;
  const Output text = Shell("pdftotext '" + (dir_ / "out" / "quiz.pdf").string() + "' -");
  ASSERT_EQ(text.code, 0) << text.out;
  const std::string all = Squeezed(text.out);
  const std::size_t key = all.find(Squeezed("מפתח התשובות"));
  ASSERT_NE(key, std::string::npos);
  for (const char* words : {"לחלק מספר 13", "לב", "חוט השדרה", "ורידים ריאתיים"})
    EXPECT_NE(all.find(Squeezed(words)), std::string::npos) << words;
  // The key lists the 49 answers, the last among them.
  EXPECT_NE(all.find(Squeezed("49. ד - ורידים ריאתיים"), key), std::string::npos) << all.substr(key);
}

TEST(AtlasFailure, AFolderThatCannotBeMadeEndsWithItsName) {
  const fs::path dir = testing_support::ScratchDir("atlas-fail");
  std::ofstream(dir / "file") << "not a folder";
  const std::string target = (dir / "file" / "atlas").string();
  const Output r =
      Shell("'" ANATOMY_BINARY "' --atlas '" + target + "' --data '" + testing_support::ShippedData().string() + "'");
  EXPECT_EQ(r.code, 1) << r.out;
  EXPECT_NE(r.out.find(target), std::string::npos) << r.out;
}

// The record file is read as the program reads it, however it is planted.
TEST(AtlasFailure, ARecordFileThatIsNoFileEndsWithItsName) {
  struct Case {
    const char* plant;  // run in a copy of the data
    const char* said;
  };
  const Case cases[] = {
      {"rm korib.dat && ln -s /dev/zero korib.dat", "korib.dat: is a link out of the data folder"},
      {"rm korib.dat && mkdir korib.dat", "korib.dat: is a folder, not a file"},
      {"rm korib.dat && mkfifo korib.dat", "korib.dat: is not a regular file"},
      {"rm korib.dat", "korib.dat: is missing"},
  };
  for (const Case& c : cases) {
    const fs::path dir = testing_support::ScratchDir("atlas-records");
    fs::copy(ANATOMY_DATA, dir / "data", fs::copy_options::recursive);
    ASSERT_EQ(Shell("cd '" + (dir / "data").string() + "' && " + c.plant).code, 0) << c.plant;
    const Output r = Shell("timeout 60 '" ANATOMY_BINARY "' --atlas '" + (dir / "out").string() + "' --data '" +
                           (dir / "data").string() + "'");
    EXPECT_EQ(r.code, 1) << c.plant << "\n" << r.out;
    EXPECT_NE(r.out.find(std::string("anatomy: atlas: ") + c.said + "\n"), std::string::npos) << r.out;
  }
}

// Links planted in the output folder are refused, never written through.
TEST(AtlasFailure, ALinkInTheOutputFolderIsRefusedAndItsTargetLeftAlone) {
  struct Case {
    const char* link;    // in the output folder
    const char* target;  // outside it
    bool target_exists;
  };
  const Case cases[] = {
      {"00/general.png", "victim.txt", true},
      {"atlas.pdf", "made-elsewhere.pdf", false},
      {"01.png", "victim.txt", true},
      {"01", "elsewhere", true},
  };
  for (const Case& c : cases) {
    const fs::path dir = testing_support::ScratchDir("atlas-links");
    const fs::path out = dir / "out";
    fs::create_directories(out / "00");
    std::ofstream(dir / "victim.txt") << "keep";
    fs::create_directories(dir / "elsewhere");
    fs::create_symlink(dir / c.target, out / c.link);
    const Output r = Shell("'" ANATOMY_BINARY "' --atlas '" + out.string() + "' --data '" ANATOMY_DATA "'");
    EXPECT_EQ(r.code, 1) << c.link << "\n" << r.out;
    EXPECT_NE(r.out.find((out / c.link).string() + ": is a link; it is not followed"), std::string::npos) << r.out;
    EXPECT_EQ(fs::exists(dir / c.target), c.target_exists) << c.link;
    EXPECT_EQ(ReadBytes(dir / "victim.txt").size(), 4u) << c.link;
    EXPECT_TRUE(fs::is_empty(dir / "elsewhere")) << c.link;
    // No temporary file is left behind.
    for (const auto& e : fs::recursive_directory_iterator(out)) EXPECT_NE(e.path().extension(), ".tmp") << e.path();
  }
}

}  // namespace
