/*
 * Turns glyph text into a font image in one pass over the lines, either waiting for a header or
 * reading the rows of one glyph. A header names the code and opens a glyph; each row then becomes
 * one byte at a place computed from the code, so glyphs may come in any order. The first error
 * ends the pass and is returned with its line number and no font bytes. The helpers above the
 * compiler parse headers and word the messages.
 */
#include "tools/fontc/font_source.h"

#include <array>
#include <charconv>

#include "screen/builtin_font.h"
#include "screen/glyph_rows.h"

namespace tools {

namespace {

// Gives exactly two digits, so the code must be at most FF; higher bits would be dropped from the
// message.
std::string Hex(unsigned code) {
  constexpr char kDigits[] = "0123456789ABCDEF";
  return {kDigits[(code >> 4) & 15], kDigits[code & 15]};
}

// Dropping the carriage return lets sources with CRLF line ends pass, since lines are split at the
// newline alone. The result still points into the source.
std::string_view TrimRight(std::string_view s) {
  while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r')) s.remove_suffix(1);
  return s;
}

// The code of a "glyph XX name" line, or an error message.
std::optional<unsigned> ParseHeader(std::string_view line, std::string& error) {
  // The caller has already matched "glyph", so five characters are there to skip. The blank
  // required next rejects words such as "glyphs".
  std::string_view rest = line.substr(5);
  if (rest.empty() || (rest.front() != ' ' && rest.front() != '\t')) {
    error = "a glyph line is \"glyph XX name\"";
    return std::nullopt;
  }
  while (!rest.empty() && (rest.front() == ' ' || rest.front() == '\t')) rest.remove_prefix(1);
  // Without a name no blank is found and the code runs to the end of the line, so the name is
  // optional and is not kept.
  const std::size_t end = rest.find_first_of(" \t");
  const std::string_view code_text = rest.substr(0, end);
  unsigned code = 0;
  // The parse must end at the last character: "41" gives 65, while "4G" stops early and is
  // refused.
  const auto [ptr, ec] = std::from_chars(code_text.data(), code_text.data() + code_text.size(), code, 16);
  if (code_text.empty() || ec != std::errc() || ptr != code_text.data() + code_text.size() || code > 0xFF) {
    error = "\"" + std::string(code_text) + "\" is not a code from 00 to FF";
    return std::nullopt;
  }
  return code;
}

// Called after a row has been refused, to find the reason. Length is tested before content, and it
// counts bytes, so a non-ASCII character counts as several pixels.
std::string RowError(unsigned code, int row, std::string_view text) {
  const std::string where = "row " + std::to_string(row + 1) + " of glyph " + Hex(code);
  if (text.size() != screen::kGlyphWidth)
    return where + " has " + std::to_string(text.size()) + " pixels, not " + std::to_string(screen::kGlyphWidth);
  for (const char c : text)
    if (c != screen::kSetPixel && c != screen::kClearPixel)
      return where + " holds '" + std::string(1, c) + "': pixels are '#' and '.'";
  return where + " is not a row of pixels";
}

std::string ShortGlyph(unsigned code, int header_line, int rows) {
  return "glyph " + Hex(code) + " (line " + std::to_string(header_line) + ") has " + std::to_string(rows) +
         " rows, not " + std::to_string(screen::kGlyphRows);
}

}  // namespace

CompiledFont CompileBitmapFont(std::string_view source) {
  CompiledFont out;
  std::vector<std::uint8_t> font(screen::kBitmapFontBytes, 0);
  // The low byte of the kind word; the high byte stays 0 from the fill, as do the rows of codes
  // that are not drawn.
  font[0] = 16;
  std::array<bool, 256> drawn{};
  int current = -1;  // the code whose rows are being read, or -1
  int rows_read = 0;
  int header_line = 0;
  int line_no = 0;
  // The font is built in a local vector and moved into the result at the very end, so a failed
  // result has empty bytes.
  const auto fail = [&](int line, std::string message) {
    out.error = FontSourceError{line, std::move(message)};
    return out;
  };
  std::size_t pos = 0;
  // With <= a source ending in a newline yields one last empty line; setting the position past the
  // size ends the loop.
  while (pos <= source.size()) {
    const std::size_t nl = source.find('\n', pos);
    const std::string_view raw = source.substr(pos, nl == std::string_view::npos ? std::string_view::npos : nl - pos);
    pos = nl == std::string_view::npos ? source.size() + 1 : nl + 1;
    ++line_no;
    const std::string_view line = TrimRight(raw);
    if (current >= 0) {
      const auto code = static_cast<unsigned>(current);
      // Once a glyph is open its rows must follow without a break, so a blank line or comment here
      // means that it is short.
      if (line.empty() || line.starts_with("glyph") || line.starts_with(';'))
        return fail(line_no, ShortGlyph(code, header_line, rows_read));
      const auto bits = screen::GlyphRowByte(line);
      if (!bits) return fail(line_no, RowError(code, rows_read, line));
      // Eight bytes a glyph after the kind word: code 41 hex has its rows at offsets 522 to 529.
      font[2 + code * 8 + static_cast<unsigned>(rows_read)] = *bits;
      if (++rows_read == screen::kGlyphRows) current = -1;
      continue;
    }
    if (line.empty() || line.starts_with(';')) continue;
    if (!line.starts_with("glyph")) {
      if (line.front() == screen::kSetPixel || line.front() == screen::kClearPixel)
        return fail(line_no, "a row of pixels outside a glyph (a glyph has 8 rows)");
      return fail(line_no, "expected \"glyph XX name\", a comment or a blank line");
    }
    std::string error;
    const auto code = ParseHeader(line, error);
    if (!code) return fail(line_no, error);
    if (drawn[*code]) return fail(line_no, "glyph " + Hex(*code) + " is drawn twice");
    drawn[*code] = true;
    current = static_cast<int>(*code);
    rows_read = 0;
    header_line = line_no;
  }
  // Reached when the source stops inside a glyph without a final newline; with one, the last empty
  // line has already reported it.
  if (current >= 0) return fail(line_no, ShortGlyph(static_cast<unsigned>(current), header_line, rows_read));
  out.bytes = std::move(font);
  return out;
}

}  // namespace tools
