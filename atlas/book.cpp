/*
 * Sets the lesson book as a PDF, in two passes over one layout. The first pass writes to a surface
 * that throws its output away and notes the page on which each chapter and lesson starts. The
 * second prints those numbers in the contents, adds links and an outline, and paints the screens.
 * Both must break pages at the same places, so anything done in one pass only must leave the
 * vertical position and the heights unchanged.
 */
#include "atlas/book.h"

#include <cairo-pdf.h>

#include <algorithm>
#include <map>
#include <stdexcept>
#include <utility>

#include "atlas/cairo_screen.h"
#include "atlas/cover.h"
#include "atlas/paragraphs.h"
#include "atlas/pdf_file.h"
#include "atlas/shows_picture.h"

namespace atlas {

namespace {

constexpr const char* kBodyFont = "David CLM 12";
constexpr const char* kParagraphHeadFont = "David CLM Bold 12.5";
constexpr const char* kWordsFont = "David CLM 11";
constexpr const char* kCaptionFont = "David CLM Bold 11";
constexpr const char* kHeaderFont = "David CLM 11";
constexpr const char* kChapterFont = "David CLM Bold 26";
constexpr const char* kLessonFont = "David CLM Bold 17";
constexpr const char* kContentsFont = "David CLM 13";
constexpr const char* kContentsChapterFont = "David CLM Bold 14";
constexpr const char* kNumberFont = "DejaVu Sans 9";

constexpr double kTextW = kPageW - 2 * kMargin;
constexpr double kTop = kMargin + 14;  // below the header
constexpr double kBottom = kPageH - kMargin;
constexpr double kPictureW = 225;  // a screen beside its text
constexpr double kColumnGap = 15;
// The part of a screen that is printed: full width, down to the line where the key prompt begins.
constexpr ScreenPart kAbovePrompt{0, 0, 320, kPromptTop};
constexpr std::size_t kStripColumns = 3;
constexpr double kStripGap = 4;
constexpr double kEntryGap = 20;
constexpr double kParagraphGap = 5;
constexpr double kContentsLine = 14.6;

// Where the book's parts start, found by a first pass over the same layout.
struct Places {
  std::vector<int> chapter;                   // by index into the chapters
  // Keyed by chapter as well, because lesson numbers can repeat from one chapter to another.
  std::map<std::pair<int, int>, int> lesson;  // (chapter index, lesson) -> page
  int contents_pages = 0;
};

// Reports success for every block, so cairo goes through the first pass as if the file were being
// written.
cairo_status_t Discard(void*, const unsigned char*, unsigned int) { return CAIRO_STATUS_SUCCESS; }

std::string ChapterHeading(const ChapterPages& c) {
  // Folder 00 is the general explanation and has no chapter number; folder 03 gives the number 3.
  if (c.folder == "00") return c.title;
  return "פרק " + std::to_string(std::stoi(c.folder)) + ": " + c.title;
}

std::string LessonHeading(const ChapterPages& c, int lesson) {
  std::string h = "שיעור " + std::to_string(lesson);
  if (const auto it = c.lessons.find(lesson); it != c.lessons.end()) h += ": " + it->second;
  return h;
}

int ScreenCount(const std::vector<ChapterPages>& chapters) {
  int n = 0;
  for (const ChapterPages& c : chapters) n += static_cast<int>(c.pages.size());
  return n;
}

// Lays out one pass from cover to last page. page_ is the number of the page being filled and y_
// the top of its free space; both run on through the whole pass, so an object serves for one call
// of Set.
class Book {
 public:
  // Sets the book on `surface`; `places` from a first pass give the contents'
  // page numbers and links (none: this is the first pass, and draws no screens).
  Book(cairo_surface_t* surface, const Places* places)
      : surface_(surface), cr_(cairo_create(surface)), places_(places) {}

  Places Set(const std::vector<ChapterPages>& chapters) {
    Places found;
    // The general explanation is one of the entries but not a chapter, so nine entries are counted
    // as eight.
    SetCover(cr_.get(), static_cast<int>(chapters.size()) - 1, ScreenCount(chapters), true);
    EndPage();
    const int contents_start = page_;
    Contents(chapters);
    found.contents_pages = page_ - contents_start;
    for (std::size_t i = 0; i < chapters.size(); ++i) {
      const ChapterPages& c = chapters[i];
      // The page before was ended by Contents or by the previous chapter, so a chapter starts at
      // the top of a new page and page_ is already its number.
      found.chapter.push_back(page_);
      const int chapter_outline = Outline(0, ChapterHeading(c));
      chapter_ = ChapterHeading(c);
      Header(chapter_);
      cairo_set_source_rgb(cr_.get(), 0, 0, 0);
      y_ = kTop + 10;
      y_ += SetText(cr_.get(), chapter_, kChapterFont, kMargin, y_, kTextW) + 16;
      int lesson = 0;
      for (const Page& p : c.pages) {
        // Screens with lesson 0 belong to no lesson and get no heading; later screens of the same
        // lesson do not repeat it.
        if (p.lesson != 0 && p.lesson != lesson) {
          lesson = p.lesson;
          const std::string heading = LessonHeading(c, lesson);
          const double h = MeasureText(cr_.get(), heading, kLessonFont, kTextW, Align::kStart).h + 8;
          // A lesson's name stays with its first screen.
          Room(h + EntryHeight(p));
          // Noted after Room, which may have moved the heading to the next page.
          found.lesson[{static_cast<int>(i), lesson}] = page_;
          Outline(chapter_outline, heading);
          cairo_set_source_rgb(cr_.get(), 0, 0, 0);
          SetText(cr_.get(), heading, kLessonFont, kMargin, y_, kTextW);
          y_ += h;
        }
        Entry(p);
      }
      EndPage();
    }
    return found;
  }

 private:
  // The contents: each chapter and its lessons with the page each starts on.
  void Contents(const std::vector<ChapterPages>& chapters) {
    Header("תוכן העניינים");
    y_ = kTop + 10;
    y_ += SetText(cr_.get(), "תוכן העניינים", kChapterFont, kMargin, y_, kTextW) + 16;
    for (std::size_t i = 0; i < chapters.size(); ++i) {
      const ChapterPages& c = chapters[i];
      if (y_ + 2 * kContentsLine > kBottom) NewPage("תוכן העניינים");
      y_ += 6;
      ContentsLine(ChapterHeading(c), kContentsChapterFont, places_ ? places_->chapter[i] : 0, 0);
      std::vector<int> lessons;
      for (const Page& p : c.pages) {
        if (p.lesson != 0 && std::find(lessons.begin(), lessons.end(), p.lesson) == lessons.end())
          lessons.push_back(p.lesson);
      }
      for (const int l : lessons) {
        if (y_ + kContentsLine > kBottom) NewPage("תוכן העניינים");
        // The first pass noted every lesson that has a screen, so the lookup succeeds as long as
        // both passes get the same chapters.
        const int page = places_ ? places_->lesson.at({static_cast<int>(i), l}) : 0;
        ContentsLine(LessonHeading(c, l), kContentsFont, page, 24);
      }
    }
    EndPage();
  }

  // The line moves down by the same amount whatever it prints, so the 0 that stands for each page
  // number in the first pass does not shift the layout.
  void ContentsLine(const std::string& text, const char* font, int page, double indent) {
    cairo_set_source_rgb(cr_.get(), 0, 0, 0);
    const double w = kTextW - 40 - indent;
    SetText(cr_.get(), text, font, kMargin + 40, y_, w);
    SetText(cr_.get(), std::to_string(page), kContentsFont, kMargin, y_, 0);
    // Dots lead from the name, set against the right, to its page number.
    const TextExtent name = MeasureText(cr_.get(), text, font, w, Align::kStart);
    const double baseline = y_ + kContentsLine * 0.7;
    const double dots_end = kMargin + 40 + name.x - 6;
    // The dots start at 24 points from the margin, so a run shorter than about 6 points is left
    // out.
    if (dots_end > kMargin + 30) {
      const double dash[] = {0.6, 3.4};
      // The dash pattern and round caps must not outlast this line: Header draws its rule without
      // setting either.
      cairo_save(cr_.get());
      cairo_set_source_rgb(cr_.get(), 0.45, 0.45, 0.45);
      cairo_set_line_width(cr_.get(), 0.8);
      cairo_set_line_cap(cr_.get(), CAIRO_LINE_CAP_ROUND);
      cairo_set_dash(cr_.get(), dash, 2, 0);
      cairo_move_to(cr_.get(), kMargin + 24, baseline);
      cairo_line_to(cr_.get(), dots_end, baseline);
      cairo_stroke(cr_.get());
      cairo_restore(cr_.get());
    }
    if (places_) {
      const std::string link = "rect=[" + std::to_string(kMargin) + " " + std::to_string(y_) + " " +
                               std::to_string(kTextW) + " " + std::to_string(kContentsLine) +
                               "] page=" + std::to_string(page);
      // Nothing is drawn inside the tag; the rectangle in its attributes alone gives the area that
      // can be clicked.
      cairo_tag_begin(cr_.get(), CAIRO_TAG_LINK, link.c_str());
      cairo_tag_end(cr_.get(), CAIRO_TAG_LINK);
    }
    y_ += kContentsLine;
  }

  // One screen: its caption, then the picture with its text beside it, or
  // the text alone.
  void Entry(const Page& p) {
    // Asks for the height of the whole entry, so the caption, picture and text move to the next
    // page together.
    Room(EntryHeight(p));
    cairo_set_source_rgb(cr_.get(), 0.35, 0.35, 0.35);
    y_ += SetText(cr_.get(), ScreenCaption(p), kCaptionFont, kMargin, y_, kTextW) + 4;
    cairo_set_source_rgb(cr_.get(), 0, 0, 0);
    if (p.picture) {
      const double x = kPageW - kMargin - kPictureW;
      // Only the second pass paints, but the height below is computed in both, so the page breaks
      // agree.
      if (places_) PaintSharpScreen(cr_.get(), p.shot, kAbovePrompt, x, y_, kPictureW);
      const double h = PictureHeight();
      Strip(p, x, y_ + h + kStripGap);
      SetParagraphs(p, kMargin, y_, kTextW - kPictureW - kColumnGap, true);
      // The picture with its strip and the text stand side by side, so the taller of the two
      // decides where the next entry starts.
      y_ += std::max(h + StripHeight(p), TextHeight(p, kTextW - kPictureW - kColumnGap));
    } else {
      y_ += SetParagraphs(p, kMargin, y_, kTextW, true);
    }
    y_ += kEntryGap;
  }

  // The moments of an animation in rows of three under its screen.
  void Strip(const Page& p, double x, double y) {
    if (!places_) return;
    const double w = MomentWidth();
    for (std::size_t i = 0; i < p.moments.size(); ++i) {
      const double col = static_cast<double>(i % kStripColumns), row = static_cast<double>(i / kStripColumns);
      // The columns run from right to left. Each moment is (225 - 8) / 3 = 72.33 points wide, so
      // the first starts 152.67 points from the picture's left edge, the second 76.33 and the
      // third 0.
      PaintSharpScreen(cr_.get(), p.moments[i], kAbovePrompt, x + kPictureW - (col + 1) * w - col * kStripGap,
                       y + row * (w * PictureHeight() / kPictureW + kStripGap), w);
    }
  }
  static double MomentWidth() { return (kPictureW - kStripGap * (kStripColumns - 1)) / kStripColumns; }
  static double StripHeight(const Page& p) {
    // Rounds up to whole rows: 3 moments take one row, 4 take two, and none take no height at all.
    const std::size_t rows = (p.moments.size() + kStripColumns - 1) / kStripColumns;
    return static_cast<double>(rows) * (kStripGap + MomentWidth() * PictureHeight() / kPictureW);
  }
  // A pixel of the 320 by 200 screen is 6/5 as tall as it is wide. All 200 rows at a width of 225
  // would be 168.75 points high, a 4:3 picture; only the rows above the prompt count here.
  static double PictureHeight() { return kPictureW * (kPromptTop * 6.0) / (320 * 5.0); }

  // Must add up the same parts as Entry draws, or Room would judge the space wrongly. The gap
  // after an entry is left out, since it may fall past the bottom of the page.
  double EntryHeight(const Page& p) {
    const double caption = MeasureText(cr_.get(), ScreenCaption(p), kCaptionFont, kTextW, Align::kStart).h + 4;
    if (!p.picture) return caption + TextHeight(p, kTextW);
    return caption + std::max(PictureHeight() + StripHeight(p), TextHeight(p, kTextW - kPictureW - kColumnGap));
  }
  // Measures by the same code that draws, so a change to the text's layout reaches both.
  double TextHeight(const Page& p, double w) { return SetParagraphs(p, kMargin, 0, w, false); }

  // The screen's paragraphs, then the words written on it; gives their height.
  double SetParagraphs(const Page& p, double x, double y, double w, bool draw) {
    double h = 0;
    const auto set = [&](const std::string& text, const char* font) {
      // The gap goes before every block but the first, so a lone block has no space added.
      if (h > 0) h += kParagraphGap;
      h += draw ? SetText(cr_.get(), text, font, x, y + h, w) : MeasureText(cr_.get(), text, font, w, Align::kStart).h;
    };
    for (const Paragraph& para : Paragraphs(p.lines)) set(para.text, para.heading ? kParagraphHeadFont : kBodyFont);
    if (!p.labels.empty()) {
      std::string labels = "בתמונה: ";
      for (std::size_t i = 0; i < p.labels.size(); ++i) labels += (i ? ", " : "") + p.labels[i];
      cairo_set_source_rgb(cr_.get(), 0.25, 0.25, 0.45);
      set(labels, kWordsFont);
      cairo_set_source_rgb(cr_.get(), 0, 0, 0);
    }
    if (!p.words.empty()) {
      std::string words;
      for (const std::string& s : p.words) words += (words.empty() ? "" : "\n") + s;
      cairo_set_source_rgb(cr_.get(), 0.25, 0.25, 0.45);
      set(words, kWordsFont);
      cairo_set_source_rgb(cr_.get(), 0, 0, 0);
    }
    return h;
  }

  // Starts a new page unless `h` fits under what is set.
  void Room(double h) {
    // Near the top of a page no break is made: an entry taller than a page would not fit on the
    // next one either, and breaking would only leave an empty page.
    if (y_ + h > kBottom && y_ > kTop + 40) NewPage(chapter_);
  }

  void NewPage(const std::string& header) {
    EndPage();
    Header(header);
    y_ = kTop + 6;
  }

  // Prints page_, so it must come after EndPage has counted the page before. It leaves the colour
  // black for the text that follows.
  void Header(const std::string& title) {
    cairo_set_source_rgb(cr_.get(), 0.4, 0.4, 0.4);
    SetText(cr_.get(), title, kHeaderFont, kMargin + 40, kMargin - 18, kTextW - 40);
    SetText(cr_.get(), std::to_string(page_), kNumberFont, kMargin, kMargin - 16, 0);
    cairo_move_to(cr_.get(), kMargin, kMargin + 2);
    cairo_line_to(cr_.get(), kPageW - kMargin, kMargin + 2);
    cairo_set_line_width(cr_.get(), 0.5);
    cairo_stroke(cr_.get());
    cairo_set_source_rgb(cr_.get(), 0, 0, 0);
  }

  int Outline(int parent, const std::string& title) {
    // The first pass makes no outline, and its 0 is never used as a real entry. In the second pass
    // the number returned for a chapter becomes the parent of its lessons.
    if (!places_) return 0;
    const std::string link = "page=" + std::to_string(page_);
    return cairo_pdf_surface_add_outline(surface_, parent, title.c_str(), link.c_str(),
                                         static_cast<cairo_pdf_outline_flags_t>(0));
  }

  void EndPage() {
    cairo_show_page(cr_.get());
    ++page_;
    y_ = kTop + 6;
  }

  cairo_surface_t* surface_;
  Context cr_;
  const Places* places_;
  std::string chapter_;
  int page_ = 1;
  double y_ = kTop;
};

}  // namespace

// The lesson number decides first; a page without one is told apart by its label, and any label
// other than the two named counts as the general explanation.
std::string ScreenCaption(const Page& p) {
  if (p.lesson != 0) return "שיעור " + std::to_string(p.lesson) + ", מסך " + std::to_string(p.screen);
  if (p.label == "title") return "מסך הפתיחה של הפרק";
  if (p.label == "menu") return "תפריט הפרק";
  return "מסך ההסבר הכללי";
}

void WriteBook(const std::vector<ChapterPages>& chapters, const std::string& path) {
  Places places;
  {
    Surface first(cairo_pdf_surface_create_for_stream(&Discard, nullptr, kPageW, kPageH));
    places = Book(first.get(), nullptr).Set(chapters);
    cairo_surface_finish(first.get());
  }
  PdfFile pdf(path, "אנטומיה: ספר השיעורים");
  // The temporary Book and its drawing context are gone at the end of this statement, before
  // Finish closes the file.
  Book(pdf.surface(), &places).Set(chapters);
  pdf.Finish();
}

FontCaches::~FontCaches() {
  // Pango keeps its font map for the life of the process: give it back once
  // the book is set. Cairo's and fontconfig's own caches stay: tearing them
  // down races pango's fontconfig thread and aborts in cairo.
  pango_cairo_font_map_set_default(nullptr);
}

}  // namespace atlas
