/*
 * Draws text lines from fixed-size records as small strokes on the screen. The page and line calls
 * store a record range and a start cell in shared globals, then ShowRecords reads each record into
 * LineText and StrokeLine draws it at TextCol and TextRow. The page calls then wait for a key.
 * TextFile must be open before a record is read.
 */
#include "app/text_pages.h"

#include <array>

#include "app/fatal.h"
#include "app/geometry.h"
#include "app/screen_pieces.h"
#include "app/state.h"
#include "formats/stroke_glyphs.h"
#include "platform/damaged_files.h"
#include "platform/dos.h"
#include "platform/power_on.h"
#include "screen/fonts.h"
#include "screen/vga_draw.h"

namespace app {

std::int16_t FirstRecord = 0;
// Below FirstRecord, so the range starts out empty and ShowLines draws nothing until a range is
// set.
std::int16_t LastRecord = -1;
std::int16_t TextCol = 0;
std::int16_t TextRow = 0;
std::string LineText;

namespace {
const platform::PowerOnValues kPowerOn(4, "app/text_pages", FirstRecord, LastRecord, TextCol, TextRow, LineText);
}  // namespace

namespace {

std::int16_t S16(int v) { return static_cast<std::int16_t>(v); }

void DrawGlyph(int x, int y, const formats::StrokeGlyph& g, std::uint8_t colour) {
  for (std::size_t i = 0; i < g.count; ++i) {
    const formats::Stroke& s = g.strokes[i];
    // A dot uses only its first point and takes the colour passed in. A line takes the current
    // drawing colour, which is the same one because StrokeText got it from GetColor.
    if (s.dot) {
      screen::PutPixel(S16(x + s.x1), S16(y + s.y1), colour);
    } else {
      screen::Line(S16(x + s.x1), S16(y + s.y1), S16(x + s.x2), S16(y + s.y2));
    }
  }
}

void ShowRecords(int offset) {
  for (int n = FirstRecord; n <= LastRecord; ++n) {
    LineText = ReadRecord(n + offset);
    // The row moves before the drawing, so the first record lands one row below the start row:
    // from row 2, three records fill rows 3 to 5 and TextRow stays at 5.
    TextRow = S16(TextRow + 1);
    StrokeLine();
  }
}

}  // namespace

void StrokeText(std::int16_t x, std::int16_t y, const std::string& s) {
  const auto colour = static_cast<std::uint8_t>(screen::GetColor());
  screen::TemporarySolidLine solid;
  int cx = x;
  for (const char ch : s) {
    const int p = formats::StrokePosition(static_cast<std::uint8_t>(ch));
    // A position below 1 draws nothing, but the cell is still passed over, so such a character
    // leaves a blank.
    if (p >= 1 && p < formats::kStrokeFirstFontChar) {
      DrawGlyph(cx, y, formats::kStrokeGlyphs[static_cast<std::size_t>(p)], colour);
    } else if (p >= formats::kStrokeFirstFontChar) {
      screen::OutTextXY(S16(cx), y, std::string(1, ch));
    }
    cx += formats::kStrokeCellWidth;
  }
}

void StrokeLine() {
  screen::SetColor(14);
  StrokeText(S16(kStrokeCellWidth * TextCol), S16(kStrokeCellHeight * TextRow), LineText);
}

std::string ReadRecord(std::int32_t n) {
  std::array<std::uint8_t, kRecordChars + 1> rec{};
  TextFile.Seek(n);
  // Reads one whole record, a length byte and then the text, so the buffer must hold a full record
  // of the size TextFile was opened with.
  TextFile.BlockRead(rec.data(), 1);
  if (platform::IOResult() != 0) DataFileFailed("korib.dat", "record " + std::to_string(n) + " cannot be read");
  if (rec[0] > kRecordChars) platform::ReportDamagedFile("korib.dat", "holds a record longer than 25 characters");
  // A length byte of 40 is reported above and then cut to 25, which keeps the string inside the
  // buffer.
  const std::size_t len = std::min<std::size_t>(rec[0], kRecordChars);
  return std::string(reinterpret_cast<const char*>(rec.data() + 1), len);
}

void ShowLines() { ShowRecords(0); }

void ShowLessonLines() { ShowRecords(kLessonRecordOffset); }

void ShowPage(std::int16_t col, std::int16_t row) {
  TextCol = col;
  TextRow = row;
  ShowLines();
  WaitEnterOrEsc();
}

void ShowLessonPage(std::int16_t col, std::int16_t row) {
  TextCol = col;
  TextRow = row;
  ShowLessonLines();
  WaitEnterOrEsc();
}

void ShowLines(formats::Numbering numbering, std::int16_t first, std::int16_t last, std::int16_t col,
               std::int16_t row) {
  FirstRecord = first;
  LastRecord = last;
  TextCol = col;
  TextRow = row;
  if (numbering == formats::Numbering::kLesson) {
    ShowLessonLines();
  } else {
    ShowLines();
  }
}

void ShowPage(formats::Numbering numbering, std::int16_t first, std::int16_t last, std::int16_t col, std::int16_t row) {
  FirstRecord = first;
  LastRecord = last;
  if (numbering == formats::Numbering::kLesson) {
    ShowLessonPage(col, row);
  } else {
    ShowPage(col, row);
  }
}

// Unlike the record calls, this draws on the given row itself, without moving down first.
void StrokeLine(const std::string& cp862, std::int16_t col, std::int16_t row) {
  LineText = cp862;
  TextCol = col;
  TextRow = row;
  StrokeLine();
}

}  // namespace app
