#include "atlas/book.h"

#include <cairo-pdf.h>
#include <fontconfig/fontconfig.h>

#include <stdexcept>

#include "atlas/cairo_screen.h"
#include "atlas/new_file.h"

namespace atlas {

namespace {

// A4 in points.
constexpr double kPageW = 595.28;
constexpr double kPageH = 841.89;
constexpr double kMargin = 50;
constexpr const char* kHebrewFont = "David CLM 13";
constexpr const char* kTitleFont = "David CLM Bold 40";
constexpr const char* kSmallFont = "DejaVu Sans 8";

class Book {
 public:
  Book(const std::string& path, std::FILE* out)
      : path_(path),
        surface_(cairo_pdf_surface_create_for_stream(WriteToStream, out, kPageW, kPageH)),
        cr_(cairo_create(surface_.get())) {
    if (cairo_surface_status(surface_.get()) != CAIRO_STATUS_SUCCESS)
      throw std::runtime_error(path + ": cannot be written");
    cairo_pdf_surface_set_metadata(surface_.get(), CAIRO_PDF_METADATA_TITLE, "אנטומיה: ספר השיעורים");
  }

  void TitlePage(const std::string& title, const std::string& subtitle) {
    SetText(cr_.get(), title, kTitleFont, kMargin, kPageH / 3, kPageW - 2 * kMargin, false);
    SetText(cr_.get(), subtitle, kHebrewFont, kMargin, kPageH / 3 + 70, kPageW - 2 * kMargin, false);
    EndPage();
  }

  void ScreenPage(const std::string& chapter_title, const Page& p) {
    Header(chapter_title);
    // The screen at 4:3, as a monitor shows it, its pixels kept sharp.
    const double w = kPageW - 2 * kMargin;
    const double h = w * 3 / 4;
    const double top = kMargin + 30;
    PaintScreen(cr_.get(), p.shot, kMargin, top, w, h);
    cairo_set_source_rgb(cr_.get(), 0, 0, 0);
    double y = top + h + 8;
    y += SetText(cr_.get(), p.label, kSmallFont, kMargin, y, w, true) + 10;
    std::string text;
    for (const std::string& line : p.lines) {
      if (line.empty()) continue;
      text += line + "\n";
    }
    if (!text.empty()) SetText(cr_.get(), text, kHebrewFont, kMargin, y, w, false);
    EndPage();
  }

  void Finish() {
    cairo_surface_finish(surface_.get());
    cr_.reset();
    if (cairo_surface_status(surface_.get()) != CAIRO_STATUS_SUCCESS)
      throw std::runtime_error(path_ + ": cannot be written");
  }

 private:
  void Header(const std::string& chapter_title) {
    cairo_set_source_rgb(cr_.get(), 0.3, 0.3, 0.3);
    SetText(cr_.get(), chapter_title, kHebrewFont, kMargin, kMargin - 20, kPageW - 2 * kMargin, false);
    SetText(cr_.get(), std::to_string(page_), kSmallFont, kMargin, kMargin - 16, 0, false);
    cairo_move_to(cr_.get(), kMargin, kMargin + 4);
    cairo_line_to(cr_.get(), kPageW - kMargin, kMargin + 4);
    cairo_set_line_width(cr_.get(), 0.5);
    cairo_stroke(cr_.get());
    cairo_set_source_rgb(cr_.get(), 0, 0, 0);
  }
  void EndPage() {
    cairo_show_page(cr_.get());
    ++page_;
  }

  std::string path_;
  Surface surface_;
  Context cr_;
  int page_ = 1;
};

}  // namespace

void WriteBook(const std::vector<ChapterPages>& chapters, const std::string& path) {
  NewFile out(path);
  Book book(path, out.Stream());
  book.TitlePage("אנטומיה: ספר השיעורים", "כל מסכי השיעורים, פרק אחר פרק");
  for (const ChapterPages& c : chapters) {
    if (c.folder != "00") book.TitlePage(c.title, "פרק " + std::to_string(std::stoi(c.folder)));
    for (const Page& p : c.pages) book.ScreenPage(c.title, p);
  }
  book.Finish();
  out.PutInPlace();
}

FontCaches::~FontCaches() {
  // Pango, cairo and fontconfig keep their fonts for the life of the process;
  // give them back once the book is set.
  pango_cairo_font_map_set_default(nullptr);
  cairo_debug_reset_static_data();
  FcFini();
}

}  // namespace atlas
