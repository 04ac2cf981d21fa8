// The pieces of the lesson book: paragraphs from the screen's lines, the
// cover's layout, and which screens print as text alone.
#include <cairo.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "app/quiz/quiz.h"
#include "app/state.h"
#include "atlas/book.h"
#include "atlas/cairo_screen.h"
#include "atlas/cover.h"
#include "atlas/lesson_names.h"
#include "atlas/paragraphs.h"
#include "atlas/picture_labels.h"
#include "atlas/quiz_sheet.h"
#include "atlas/shows_picture.h"
#include "pictures/std_palette.h"
#include "tests/lesson_fixture.h"
#include "tests/scratch_dir.h"

namespace {

using atlas::Paragraph;
using atlas::TextLine;

// Each case lists screen lines with their heading flag and the paragraphs they must give. Lines of
// one paragraph join with a single blank; an empty line ends a paragraph and leaves none of its
// own.
TEST(BookParagraphs, JoinWhereTheScreenBrokeAndKeepEmptyLinesAndHeadings) {
  struct Case {
    const char* what;
    std::vector<TextLine> lines;
    std::vector<std::pair<std::string, bool>> want;  // text, heading
  };
  // In the numbered case the last line starts with 12 but has no full stop after the number, so it
  // must join item 2 and not open a new one.
  const Case cases[] = {
      {"lines of one paragraph", {{"השלד נותן", false}, {"לגוף צורה.", false}}, {{"השלד נותן לגוף צורה.", false}}},
      {"an empty line ends it",
       {{"אחת", false}, {"", false}, {"שתיים", false}, {"שלוש", false}},
       {{"אחת", false}, {"שתיים שלוש", false}}},
      {"a heading stands alone",
       {{"תפקידי השלד", true}, {"גוף", false}, {"וצורה", false}},
       {{"תפקידי השלד", true}, {"גוף וצורה", false}}},
      {"each numbered item starts anew",
       {{"1. השלד נותן", false}, {"צורה.", false}, {"2. השלד מגן", false}, {"12 זוגות", false}},
       {{"1. השלד נותן צורה.", false}, {"2. השלד מגן 12 זוגות", false}}},
      {"only empty lines", {{"", false}, {"", false}}, {}},
  };
  for (const Case& c : cases) {
    // Flattened to pairs, so one comparison checks the number, order, text and heading flag of the
    // paragraphs together.
    std::vector<std::pair<std::string, bool>> got;
    for (const Paragraph& p : atlas::Paragraphs(c.lines)) got.emplace_back(p.text, p.heading);
    EXPECT_EQ(got, c.want) << c.what;
  }
}

TEST(BookCover, TextsStandOneUnderTheOtherInsideThePage) {
  // Declared first so that it is destroyed last, after the context and the surface that the
  // layouts used.
  const atlas::FontCaches fonts;  // given back after the layouts
  const atlas::Surface s(cairo_image_surface_create(CAIRO_FORMAT_RGB24, 600, 850));
  const atlas::Context cr(cairo_create(s.get()));
  // A large and a small pair of counts, since the numbers printed on the cover change the width of
  // its texts.
  for (const auto& [chapters, screens] : {std::pair{9, 176}, std::pair{1, 5}}) {
    const auto boxes = atlas::SetCover(cr.get(), chapters, screens, false);
    ASSERT_GE(boxes.size(), 3u);
    for (std::size_t i = 0; i < boxes.size(); ++i) {
      const atlas::TextBox& b = boxes[i];
      EXPECT_GT(b.h, 0) << i;
      // The sides allow half a unit for rounding in the text measurements; the foot of the page
      // below allows none.
      EXPECT_GE(b.x, atlas::kMargin - 0.5) << i;
      EXPECT_LE(b.x + b.w, atlas::kPageW - atlas::kMargin + 0.5) << i;
      EXPECT_LE(b.y + b.h, atlas::kPageH - atlas::kMargin) << i;
      for (std::size_t j = 0; j < i; ++j) {
        const atlas::TextBox& a = boxes[j];
        // Two boxes are apart when one ends at or before the start of the other on either axis.
        // Touching counts as apart: a box at y 10 of height 20 and the next at y 30 pass, because
        // 30 <= 30.
        const bool apart = a.y + a.h <= b.y || b.y + b.h <= a.y || a.x + a.w <= b.x || b.x + b.w <= a.x;
        EXPECT_TRUE(apart) << "box " << i << " overlaps box " << j;
      }
    }
  }
}

// A screen of colour 0 (black) with a blue panel of colour 1 on its right.
atlas::Shot PanelScreen() {
  atlas::Shot s;
  // The palette holds three bytes a colour, red, green, blue, so index 5 is the blue of colour 1.
  // Levels run from 0 to 63: 42 becomes 42 * 255 / 63 = 170, the 0xAA expected of the sharp
  // screens below.
  s.dac[3 * 1 + 2] = 42;
  for (int y = 0; y < 200; ++y) {
    for (int x = 160; x < 320; ++x) s.vram[static_cast<std::size_t>(y) * 320 + x] = 1;
  }
  return s;
}

// Fills a rectangle whose corners are both included, so 1..160 by 192..199 is 160 x 8 pixels.
// Nothing is clipped: the corners must lie within 320 x 200. Only the red level of the colour is
// set, for the whole screen, so painting with colour 0 or 1 would also tint the ground or the
// panel.
void Paint(atlas::Shot& s, int x1, int y1, int x2, int y2, std::uint8_t colour, int red) {
  s.dac[3u * colour] = static_cast<std::uint8_t>(red);
  for (int y = y1; y <= y2; ++y) {
    for (int x = x1; x <= x2; ++x) s.vram[static_cast<std::size_t>(y) * 320 + x] = colour;
  }
}

TEST(BookScreens, APictureIsWhatLiesOutsideTheTextOnOtherGrounds) {
  // The box lies wholly on the blue panel, and the letters painted at 180..300 by 20..140 stay
  // inside it.
  const std::vector<app::Box> text_box = {{170, 10, 310, 150}};
  struct Case {
    const char* what;
    void (*draw)(atlas::Shot&);
    bool picture;
  };
  // The prompt and the frame's line lie outside the text's box and still must not count: the one
  // sits in the rows from 192 down, the other is a single row high. The picture on the left covers
  // 101 x 131 pixels.
  const Case cases[] = {
      {"panel and ground alone", [](atlas::Shot&) {}, false},
      {"letters inside the text's box", [](atlas::Shot& s) { Paint(s, 180, 20, 300, 140, 14, 63); }, false},
      {"the prompt in its row", [](atlas::Shot& s) { Paint(s, 1, 192, 160, 199, 14, 63); }, false},
      {"a frame's lines", [](atlas::Shot& s) { Paint(s, 165, 5, 315, 5, 14, 63); }, false},
      {"a picture on the left", [](atlas::Shot& s) { Paint(s, 20, 20, 120, 150, 7, 40); }, true},
      {"a picture in two colours of one index each",
       [](atlas::Shot& s) {
         // The two parts meet at rows 80 and 81 and together cover the same area as the one-colour
         // picture above, so a split between colour indexes must not hide a picture.
         Paint(s, 20, 20, 120, 80, 7, 40);
         Paint(s, 20, 81, 120, 150, 8, 50);
       },
       true},
  };
  for (const Case& c : cases) {
    // A fresh screen for each case, because Paint changes both the pixels and the palette.
    atlas::Shot s = PanelScreen();
    c.draw(s);
    EXPECT_EQ(atlas::ShowsPicture(s, text_box), c.picture) << c.what;
  }
}

TEST(BookScreens, SharpScreensAreWholeMultiplesOfThePixelsAtFourToThree) {
  atlas::Shot s = PanelScreen();
  Paint(s, 0, 0, 0, 0, 9, 63);  // one red pixel at the top left
  const atlas::Surface sharp = atlas::SharpScreenSurface(s, {0, 0, 320, 192});
  const int w = cairo_image_surface_get_width(sharp.get());
  const int h = cairo_image_surface_get_height(sharp.get());
  // With fx across and fy down for each screen pixel, 320 * fx to 200 * fy is 4:3 only when fx :
  // fy is 5 : 6. For example 5 and 6 give 1600 x 1152; the full 200 rows would be 1200 high, and
  // 1600 / 1200 is 4/3.
  EXPECT_EQ(w % 320, 0);
  EXPECT_EQ(h % 192, 0);
  EXPECT_GE(w / 320, 4);
  // 320 x 200 shown at 4:3.
  EXPECT_NEAR(static_cast<double>(w) / (h * 200.0 / 192), 4.0 / 3, 1e-9);
  const auto* data = cairo_image_surface_get_data(sharp.get());
  const int stride = cairo_image_surface_get_stride(sharp.get());
  // Reads one 32-bit pixel. The stride counts bytes, so the row is added before the cast; the mask
  // drops the top byte, which holds no colour.
  const auto at = [&](int x, int y) { return reinterpret_cast<const std::uint32_t*>(data + y * stride)[x] & 0xFFFFFF; };
  const int fx = w / 320, fy = h / 192;
  // The red pixel must fill its whole block of fx by fy, and the next pixel to the right and below
  // must be pure black, so any smoothing between pixels fails here.
  EXPECT_EQ(at(0, 0), 0xFF0000u);
  EXPECT_EQ(at(fx - 1, fy - 1), 0xFF0000u);
  EXPECT_EQ(at(fx, 0), 0u);
  EXPECT_EQ(at(0, fy), 0u);
  EXPECT_EQ(at(w - 1, h - 1), 0x0000AAu);  // the panel's blue

  // A part of the screen starts at its own top left.
  Paint(s, 5, 41, 5, 41, 10, 63);
  // The part is given as left, top, width and height, and keeps the scale of the whole screen. It
  // covers columns 5 to 164, so its last column falls on the panel, which begins at 160.
  const atlas::Surface part = atlas::SharpScreenSurface(s, {5, 41, 160, 20});
  EXPECT_EQ(cairo_image_surface_get_width(part.get()), 160 * fx);
  EXPECT_EQ(cairo_image_surface_get_height(part.get()), 20 * fy);
  const auto* pd = cairo_image_surface_get_data(part.get());
  const int ps = cairo_image_surface_get_stride(part.get());
  const auto pat = [&](int x, int y) { return reinterpret_cast<const std::uint32_t*>(pd + y * ps)[x] & 0xFFFFFF; };
  EXPECT_EQ(pat(0, 0), 0xFF0000u);
  EXPECT_EQ(pat(fx, 0), 0u);
  EXPECT_EQ(pat(160 * fx - 1, 0), 0x0000AAu);
}

TEST(BookScreens, CaptionsNameTheLessonAndScreen) {
  atlas::Page lesson;
  lesson.lesson = 2;
  lesson.screen = 3;
  atlas::Page menu;
  menu.label = "menu";
  EXPECT_EQ(atlas::ScreenCaption(lesson), "שיעור 2, מסך 3");
  EXPECT_EQ(atlas::ScreenCaption(menu), "תפריט הפרק");
}

TEST(BookLessonNames, TheMenuLinesGiveTheNames) {
  using namespace app::lessons;
  // Display order, as the menus write them.
  const Steps menu = {step::Text{"    תומצעה תכרעמ", {150, 8}}, step::Text{"<1>....תוילוחהו דלשה", {150, 40}},
                      step::Text{"<4>......(ךשמה) חומה", {150, 48}}, step::Text{"Esc...........האיציל", {150, 64}}};
  // Only lines with a digit in angle brackets give a name, keyed by that digit; the heading and
  // the Esc line give none. The dots go, and the brackets around the last word face the right way
  // once the text is in reading order.
  const std::map<int, std::string> want = {{1, "השלד והחוליות"}, {4, "המוח (המשך)"}};
  EXPECT_EQ(atlas::LessonNames(menu), want);
}

// Bytes from 0x80 follow the alphabet from U+05D0, so 83 8C 99 84, drawn left to right, reads from
// its end as U+05D4 U+05E9 U+05DC U+05D3. A digit key moves to the front as "1. ", Esc goes to the
// end in brackets, and a key with no words after it stays as it is.
TEST(BookLessonNames, WordsOfAScreenReadWithMenuLinesWithoutTheirDots) {
  struct Case {
    std::string display, want;
  };
  // Code page 862 as drawn: 0x80 is alef.
  const Case cases[] = {
      {"<1>....\x83\x8C\x99\x84", "1. \u05D4\u05E9\u05DC\u05D3"},
      {"Esc.....\x84\x80\x89\x96\x89\x8C", "\u05DC\u05D9\u05E6\u05D9\u05D0\u05D4 (Esc)"},
      {"\x81\x8E \x9A\x81\x80", "\u05D0\u05D1\u05EA \u05DE\u05D1"},
      {"<6>\x83\x8C\x99\x84", "6. \u05D4\u05E9\u05DC\u05D3"},
      {"<2>", "<2>"},
  };
  for (const Case& c : cases) EXPECT_EQ(atlas::CaptionWords(c.display), c.want) << c.want;
}

}  // namespace

namespace {

TEST(QuizSheets, FourDifferentNamesWithTheItemsOwnAtTheKeysPlaceAndTheSameForTheSameSeed) {
  std::vector<atlas::QuizQuestion> a(app::quiz::kItemCount), b(app::quiz::kItemCount), c(app::quiz::kItemCount);
  // Item numbers start at 1, the vectors at 0.
  for (int i = 0; i < app::quiz::kItemCount; ++i) a[i].item = b[i].item = c[i].item = i + 1;
  atlas::DrawChoices(a, 1);
  atlas::DrawChoices(b, 1);
  atlas::DrawChoices(c, 2);
  bool differs = false;
  for (int i = 0; i < app::quiz::kItemCount; ++i) {
    const auto& q = a[i];
    EXPECT_EQ(q.names[q.right], atlas::QuizName(q.item)) << q.item;
    for (int s = 0; s < 4; ++s) {
      EXPECT_FALSE(q.names[s].empty());
      for (int t = 0; t < s; ++t) EXPECT_NE(q.names[s], q.names[t]) << q.item;
    }
    EXPECT_EQ(q.names, b[i].names);
    EXPECT_EQ(q.right, b[i].right);
    // One question may happen to get the same names from both seeds, so a single difference over
    // the whole quiz is enough.
    differs = differs || q.names != c[i].names;
  }
  EXPECT_TRUE(differs);
}

TEST(QuizSheets, EachPictureIsDrawnInThePaletteTheQuizShowsItIn) {
  testing_support::LessonRun run("");
  // Set before the items are drawn, as both checks below compare with it.
  app::MenuPalette = pictures::StandardPalette();
  // A picture with a palette of its own before each one without.
  for (const atlas::QuizQuestion& q : atlas::DrawQuizItems()) {
    const app::quiz::Item& item = app::quiz::kItems[static_cast<std::size_t>(q.item - 1)];
    if (item.palette) {
      EXPECT_NE(q.shot.dac, app::MenuPalette) << "item " << q.item;
    } else {
      // Catches colours left over from the item before: without a return to the menu palette, this
      // picture would carry the palette of its predecessor.
      EXPECT_EQ(q.shot.dac, app::MenuPalette) << "item " << q.item;
    }
  }
}

// Only the dots go: the comma and brackets of item 27 and the blanks within item 3 stay.
TEST(QuizSheets, NamesReadWithoutTheirDots) {
  EXPECT_EQ(atlas::QuizName(1), "לב");
  EXPECT_EQ(atlas::QuizName(27), "נאדיות,(מהראות)");
  EXPECT_EQ(atlas::QuizName(3), "עצמות כף היד");
}

}  // namespace

namespace {

TEST(BookPictureLabels, LinesOfALabelJoinAndOthersStandApart) {
  using atlas::PlacedLabel;
  struct Case {
    const char* what;
    std::vector<PlacedLabel> labels;
    std::vector<std::string> want;
  };
  // A label is its x, its y and its words; an "r" after the x marks a right-set one. Labels join
  // only when the x texts are equal and the lines are close: 2 to 11 joins, 11 to 22 does not, and
  // "50" and "50r" are different places.
  const Case cases[] = {
      {"two lines at one x", {{"1", 2, "וריד"}, {"1", 11, "חלול"}}, {"וריד חלול"}},
      {"right-set lines", {{"148r", 2, "אבי"}, {"148r", 11, "העורקים"}, {"148r", 22, "עורק"}}, {"אבי העורקים", "עורק"}},
      {"the same x far below", {{"1", 2, "וריד"}, {"1", 44, "עלייה"}}, {"וריד", "עלייה"}},
      {"left and right at one number", {{"50", 7, "ושט"}, {"50r", 16, "קיבה"}}, {"ושט", "קיבה"}},
      {"none", {}, {}},
  };
  for (const Case& c : cases) EXPECT_EQ(atlas::JoinLabelLines(c.labels), c.want) << c.what;
}

TEST(BookPictureLabels, ReadFromTheManifestsPicturesWithinTheirCropAndFromDrawings) {
  const std::filesystem::path dir = testing_support::ScratchDir("picture-labels");
  std::filesystem::create_directories(dir / "pictures");
  std::filesystem::create_directories(dir / "drawings");
  // Each stream is a temporary that closes at the end of its statement, so the files are complete
  // before PictureLabels reads the folder.
  std::ofstream(dir / "pictures" / "manifest.txt") << "# pictures\n"
                                                      "whole.pvi source=a.svg kind=image palette=std\n"
                                                      "part.pvi source=a.svg crop=0,0,40,20 kind=image palette=std\n"
                                                      "photo.pvi source=b.png kind=image palette=std\n";
  // The label at 60r 30 lies outside the 40 x 20 crop, so only the whole picture has it. The label
  // made of digits alone, "12", is expected in neither.
  std::ofstream(dir / "pictures" / "a.svg") << "<svg>\n<path data-label=\"1 2 וריד\" d=\"M1 3h1\"/>\n"
                                               "<path data-label=\"1 11 חלול\" d=\"M1 11h1\"/>\n"
                                               "<path data-label=\"60r 30 לב\" d=\"M50 30h1\"/>\n"
                                               "<path data-label=\"70 30 12\" d=\"M70 30h1\"/>\n</svg>\n";
  // A drawing is found by the picture's name with ".draw" added and needs no line in the manifest;
  // its other commands, such as line, give no label.
  std::ofstream(dir / "drawings" / "pic4.pvi.draw") << "# a drawing\nlabel x=6 y=0 colour=15 text=\"עמוד השדרה\"\n"
                                                       "line x1=0 y1=0 x2=5 y2=5\n";
  const atlas::PictureLabels labels(dir.string());
  EXPECT_EQ(labels.Of("whole.pvi"), (std::vector<std::string>{"וריד חלול", "לב"}));
  EXPECT_EQ(labels.Of("part.pvi"), (std::vector<std::string>{"וריד חלול"}));
  EXPECT_EQ(labels.Of("pic4.pvi"), (std::vector<std::string>{"עמוד השדרה"}));
  // A picture whose source is no SVG, a name known nowhere and a folder that does not exist all
  // give an empty list, not a failure.
  EXPECT_TRUE(labels.Of("photo.pvi").empty());
  EXPECT_TRUE(labels.Of("other.pvi").empty());
  EXPECT_TRUE(atlas::PictureLabels((dir / "none").string()).Of("whole.pvi").empty());
}

}  // namespace
