/*
 * Makes the practice sheets in three steps that pass one vector along. DrawQuizItems has the
 * quiz's own code draw each item on the current machine and copies the screen, DrawChoices adds
 * the four names and the place of the right one, and WriteQuizSheets lays out the question pages
 * and the key as a PDF. They must run in that order, since each later step reads what the earlier
 * ones set.
 */
#include "atlas/quiz_sheet.h"

#include <algorithm>
#include <random>
#include <stdexcept>

#include "app/quiz/quiz.h"
#include "app/run_pictures.h"
#include "app/screen_pieces.h"
#include "atlas/cairo_screen.h"
#include "atlas/cover.h"
#include "atlas/pdf_file.h"
#include "atlas/reading_order.h"
#include "platform/machine.h"
#include "screen/vga_draw.h"

namespace atlas {

namespace {

constexpr int kPerPage = 10;
// The first row of a line picture the quiz draws.
constexpr int kLinePictureTop = 22;
constexpr double kPictureW = 120;  // at most; less where its height would not fit
constexpr double kCellGap = 8;
constexpr const char* kFont = "David CLM 12";
constexpr const char* kBold = "David CLM Bold 12";
constexpr const char* kHeadFont = "David CLM Bold 18";

// UTF-8 Hebrew in display order as code page 862.
std::string Cp862(const std::string& utf8) {
  // A Hebrew letter is two bytes in UTF-8 and one here: D7 90 gives U+05D0 and so 0x80, D7 AA
  // gives U+05EA and so 0x9A. Other bytes pass unchanged.
  std::string out;
  for (std::size_t i = 0; i < utf8.size(); ++i) {
    const unsigned char c = static_cast<unsigned char>(utf8[i]);
    if (c == 0xD7 && i + 1 < utf8.size()) {
      const char32_t cp = ((c & 0x1Fu) << 6) | (static_cast<unsigned char>(utf8[i + 1]) & 0x3Fu);
      out.push_back(static_cast<char>(0x80 + (cp - 0x05D0)));
      ++i;
    } else {
      out.push_back(static_cast<char>(c));
    }
  }
  return out;
}

std::string Trimmed(std::string s) {
  const std::size_t a = s.find_first_not_of(". ");
  if (a == std::string::npos) return {};
  const std::size_t b = s.find_last_not_of(". ");
  return s.substr(a, b - a + 1);
}

}  // namespace

// Items count from 1 and the table from 0, so `item` must lie between 1 and kItemCount.
std::string QuizName(int item) {
  const std::string shown = Trimmed(Cp862(app::quiz::kItems[static_cast<std::size_t>(item - 1)].name));
  return Trimmed(ReadingOrder(shown));
}

void DrawChoices(std::vector<QuizQuestion>& questions, unsigned seed) {
  // One generator serves the whole list, so a question's names depend on the questions before it
  // as well as on the seed.
  std::mt19937 random(seed);
  std::uniform_int_distribution<int> any(1, app::quiz::kItemCount);
  for (QuizQuestion& q : questions) {
    std::vector<int> items = {q.item};
    // Ends only if at least three other items bear a name unlike this one's; a number already in
    // the list is thrown away and another drawn.
    while (items.size() < 4) {
      const int other = any(random);
      // Two items of one name (none now) would make two right answers.
      if (std::find(items.begin(), items.end(), other) == items.end() && QuizName(other) != QuizName(q.item))
        items.push_back(other);
    }
    std::shuffle(items.begin(), items.end(), random);
    for (std::size_t s = 0; s < 4; ++s) {
      q.names[s] = QuizName(items[s]);
      // The place is known only after the shuffle: items 7, 12, 3, 40 shuffled to 3, 40, 7, 12
      // give right = 2 for item 7.
      if (items[s] == q.item) q.right = static_cast<int>(s);
    }
  }
}

std::vector<QuizQuestion> DrawQuizItems() {
  platform::Machine& m = platform::Machine::Current();
  std::vector<QuizQuestion> out;
  app::RunPicMode = app::RunPicModes::kQuiz;
  for (int n = 1; n <= app::quiz::kItemCount; ++n) {
    screen::ClearScreen();
    // Each question starts from the menu palette, as the quiz leaves it after
    // an answer; a picture without a palette of its own is drawn in it.
    app::LoadMenuPalette();
    app::HebrewSize(1);
    screen::SetColor(14);
    app::quiz::QuizItem = static_cast<std::int16_t>(n);
    app::quiz::PreviousItem = 0;
    app::quiz::ShowQuizItem();
    QuizQuestion q;
    q.item = n;
    // Pixels and palette are copied now because the next turn clears the screen and loads the menu
    // palette again.
    std::copy_n(m.vga.memory.begin(), q.shot.vram.size(), q.shot.vram.begin());
    q.shot.dac = m.vga.dac;
    if (const char* c = app::quiz::kItems[static_cast<std::size_t>(n - 1)].caption) q.caption = ReadingOrder(Cp862(c));
    out.push_back(std::move(q));
  }
  app::RunPicMode = app::RunPicModes::kLesson;
  return out;
}

void WriteQuizSheets(const std::vector<QuizQuestion>& questions, const std::string& path) {
  PdfFile pdf(path, "אנטומיה: דפי תרגול לחידון");
  Context cr(cairo_create(pdf.surface()));
  const double w = kPageW - 2 * kMargin;
  // Rounds up: 49 questions make 5 pages, the last with first = 40 and last = 49, headed 41 to 49.
  const std::size_t pages = (questions.size() + kPerPage - 1) / kPerPage;
  const char* letters[] = {"א", "ב", "ג", "ד"};
  for (std::size_t page = 0; page < pages; ++page) {
    cairo_set_source_rgb(cr.get(), 0, 0, 0);
    const std::size_t first = page * kPerPage, last = std::min(questions.size(), first + kPerPage);
    double y = kMargin;
    y += SetText(cr.get(),
                 "דף תרגול " + std::to_string(page + 1) + ": שאלות " + std::to_string(first + 1) + " עד " +
                     std::to_string(last),
                 kHeadFont, kMargin, y, w) +
         4;
    y += SetText(cr.get(), "לכל תמונה הקיפו את שמה מבין ארבעת השמות.      שם: ____________", kFont, kMargin, y, w) + 10;
    // Five rows of two fill what is left of the page.
    const double cell_h = (kPageH - kMargin - y) / (kPerPage / 2);
    for (std::size_t i = first; i < last; ++i) {
      const QuizQuestion& q = questions[i];
      const double col = static_cast<double>((i - first) % 2), row = static_cast<double>((i - first) / 2);
      const double cw = w / 2;
      const double x = kMargin + (1 - col) * cw;  // the first question on the right
      const double top = y + row * cell_h;
      // What the quiz's picture may cover: from its place down (a line picture
      // from the quiz's first row), left of the answers.
      const app::Box& room = app::quiz::kPictureRoom;
      const bool run = app::quiz::kItems[static_cast<std::size_t>(q.item - 1)].run != nullptr;
      const int from = run ? kLinePictureTop : room.y1;
      const ScreenPart part{0, from, room.x2 + 1, room.y2 - from + 1};
      // The sum counts a screen pixel as 6/5 as tall as it is wide, so a picture pw wide is pw *
      // 6h / 5w high; the cap keeps that within the cell less its gap.
      const double pw = std::min(kPictureW, (cell_h - kCellGap) * (part.w * 5.0) / (part.h * 6.0));
      // A picture narrower than kPictureW moves right by the difference, so its right edge stays 4
      // short of the cell's and the answers keep their width.
      PaintSharpScreen(cr.get(), q.shot, part, x + cw - kPictureW - 4 + (kPictureW - pw), top, pw);
      double ty = top;
      const double tw = cw - kPictureW - 14;
      ty += SetText(cr.get(), std::to_string(i + 1) + ".", kBold, x, ty, tw);
      if (!q.caption.empty()) ty += SetText(cr.get(), q.caption, kFont, x, ty, tw) + 2;
      for (std::size_t s = 0; s < 4; ++s)
        ty += SetText(cr.get(), std::string(letters[s]) + ". " + q.names[s], kFont, x, ty, tw) + 1;
    }
    cairo_show_page(cr.get());
  }
  // The key.
  cairo_set_source_rgb(cr.get(), 0, 0, 0);
  double y = kMargin;
  y += SetText(cr.get(), "מפתח התשובות", kHeadFont, kMargin, y, w) + 10;
  for (std::size_t i = 0; i < questions.size(); ++i) {
    const QuizQuestion& q = questions[i];
    // Columns of 25 from the right: question 26 (i = 25) heads the left one. Two columns fill the
    // width, which gives room for 50 answers.
    const double col = static_cast<double>(i / 25), row = static_cast<double>(i % 25);
    const std::string line =
        std::to_string(i + 1) + ". " + letters[q.right] + " - " + q.names[static_cast<std::size_t>(q.right)];
    SetText(cr.get(), line, kFont, kMargin + (1 - col) * w / 2, y + row * 18, w / 2 - 10);
  }
  cairo_show_page(cr.get());
  // The context holds a reference to the PDF's surface, so it is let go before the file is
  // finished.
  cr.reset();
  pdf.Finish();
}

}  // namespace atlas
