// Pages of text from the record file, drawn in the stroke font.
#pragma once

#include <cstdint>
#include <string>

#include "formats/records.h"

namespace app {

extern std::int16_t FirstRecord;
extern std::int16_t LastRecord;
extern std::int16_t TextCol;
extern std::int16_t TextRow;
extern std::string LineText;  // at most 25 characters, code page 862

inline constexpr int kRecordChars = formats::kRecordChars;
inline constexpr int kLessonRecordOffset = formats::kLessonRecordOffset;

// Draws S with the stroke font, its first character in the 6 x 8 cell at (X, Y).
void StrokeText(std::int16_t x, std::int16_t y, const std::string& s);
// Colour 14, then LineText at column TextCol, row TextRow.
void StrokeLine();
// Records FirstRecord..LastRecord (stored numbers), each on the next row.
void ShowLines();
// The same for lesson numbers (record n + 999).
void ShowLessonLines();
void ShowPage(std::int16_t col, std::int16_t row);
void ShowLessonPage(std::int16_t col, std::int16_t row);
// The lines and pages of the lesson steps: set FirstRecord, LastRecord,
// TextCol and TextRow from their arguments, then draw (and wait, for a page).
void ShowLines(formats::Numbering numbering, std::int16_t first, std::int16_t last, std::int16_t col, std::int16_t row);
void ShowPage(formats::Numbering numbering, std::int16_t first, std::int16_t last, std::int16_t col, std::int16_t row);
// LineText, TextCol and TextRow from the arguments, then StrokeLine.
void StrokeLine(const std::string& cp862, std::int16_t col, std::int16_t row);
// The record `n` of the text file, its length cut to 25.
std::string ReadRecord(std::int32_t n);

}  // namespace app
