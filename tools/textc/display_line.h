// One source line of a lesson text turned into a stored record line.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace tools::textc {

inline constexpr int kLineWidth = 25;

enum class Layout {
  kRight,   // padded on the left with blanks to the full width
  kCentre,  // padded on the left to stand in the middle
  kKeep,    // stored as written
};

// The code-page-862 byte of a code point, or nothing when it has none.
std::optional<char> ToCp862(char32_t cp);

// Code points of a UTF-8 string; nothing when the bytes are not valid UTF-8.
std::optional<std::u32string> DecodeUtf8(std::string_view utf8);

// Display order (left to right as drawn) of a right-to-left line in reading order.
std::u32string ToDisplayOrder(const std::u32string& logical);

struct LineResult {
  std::string stored;  // code page 862, display order, laid out
  std::string error;   // empty when the line is good
};

// Why a line in reading order cannot start a screen line: it begins with a
// closing sign or a bracketed number, which belong to the line above. Empty
// when the break is good.
std::string BadLineStart(const std::u32string& logical);

// Display order, code page 862, checked against the stroke alphabet, the
// width and the start of the line, then laid out.
LineResult MakeStoredLine(std::string_view utf8, Layout layout);

}  // namespace tools::textc
