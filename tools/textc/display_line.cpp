/*
 * Turns one UTF-8 line in reading order into the bytes stored for the screen. The line is decoded,
 * each character is checked for a code page byte and a stroke glyph, and then the length and the
 * line start are checked. Reordering and padding come last, so the checks see the text as it was
 * written. The first check that fails ends the work and leaves its message in the result, with
 * nothing stored.
 */
#include "tools/textc/display_line.h"

#include <fribidi.h>

#include <cstdio>
#include <string_view>
#include <vector>

#include "formats/stroke_glyphs.h"

namespace tools::textc {

std::optional<char> ToCp862(char32_t cp) {
  if (cp >= 0x20 && cp < 0x7F) return static_cast<char>(cp);
  // The 27 Hebrew code points map in order to 0x80 through 0x9A.
  if (cp >= 0x05D0 && cp <= 0x05EA) return static_cast<char>(0x80 + (cp - 0x05D0));
  return std::nullopt;
}

std::optional<std::u32string> DecodeUtf8(std::string_view s) {
  std::u32string out;
  for (std::size_t i = 0; i < s.size();) {
    const auto b0 = static_cast<unsigned char>(s[i]);
    int extra = 0;
    char32_t cp = 0;
    char32_t min = 0;
    if (b0 < 0x80) {
      cp = b0;
    } else if ((b0 & 0xE0) == 0xC0) {
      extra = 1, cp = b0 & 0x1F, min = 0x80;
    } else if ((b0 & 0xF0) == 0xE0) {
      extra = 2, cp = b0 & 0x0F, min = 0x800;
    } else if ((b0 & 0xF8) == 0xF0) {
      extra = 3, cp = b0 & 0x07, min = 0x10000;
    } else {
      return std::nullopt;
    }
    // The last continuation byte sits at i + extra and must be inside the string; this keeps the
    // loop below from reading past the end.
    if (extra > 0 && i + static_cast<std::size_t>(extra) >= s.size()) return std::nullopt;
    for (int k = 1; k <= extra; ++k) {
      const auto b = static_cast<unsigned char>(s[i + k]);
      if ((b & 0xC0) != 0x80) return std::nullopt;
      cp = (cp << 6) | (b & 0x3F);
    }
    // Rejects overlong forms: C1 81 decodes to 0x41, below the 0x80 minimum for two bytes.
    if (extra > 0 && cp < min) return std::nullopt;
    if (cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return std::nullopt;
    out.push_back(cp);
    i += 1 + extra;
  }
  return out;
}

std::u32string ToDisplayOrder(const std::u32string& logical) {
  if (logical.empty()) return {};
  std::vector<FriBidiChar> in(logical.begin(), logical.end());
  // One slot more than the text; the return copies just the first in.size() characters.
  std::vector<FriBidiChar> out(in.size() + 1);
  FriBidiParType base = FRIBIDI_PAR_RTL;
  fribidi_log2vis(in.data(), static_cast<FriBidiStrIndex>(in.size()), &base, out.data(), nullptr, nullptr, nullptr);
  return std::u32string(out.begin(), out.begin() + static_cast<std::ptrdiff_t>(in.size()));
}

namespace {

std::string Describe(char32_t cp) {
  char buf[32];
  if (cp >= 0x20 && cp < 0x7F)
    std::snprintf(buf, sizeof buf, "'%c' (U+%04X)", static_cast<char>(cp), static_cast<unsigned>(cp));
  else
    std::snprintf(buf, sizeof buf, "U+%04X", static_cast<unsigned>(cp));
  return buf;
}

}  // namespace

std::string BadLineStart(const std::u32string& logical) {
  // Leading blanks are skipped, so they cannot hide a closing sign. A blank line is good.
  const auto first = logical.find_first_not_of(U' ');
  if (first == std::u32string::npos) return {};
  const char32_t c = logical[first];
  if (std::u32string_view(U".,:;)?!").find(c) != std::u32string_view::npos)
    return "the line begins with " + Describe(c) + ", which closes the line above";
  if (c == U'(') {
    const auto close = logical.find(U')', first);
    // "(12)" gives "12" and is refused, while "(12a)" passes. An unclosed or empty bracket gives
    // an empty string and passes too.
    const auto inside = logical.substr(first + 1, close == std::u32string::npos ? 0 : close - first - 1);
    if (!inside.empty() && inside.find_first_not_of(U"0123456789") == std::u32string::npos)
      return "the line begins with a bracketed number, which belongs to the noun above";
  }
  return {};
}

LineResult MakeStoredLine(std::string_view utf8, Layout layout) {
  LineResult r;
  const auto logical = DecodeUtf8(utf8);
  if (!logical) {
    r.error = "not valid UTF-8";
    return r;
  }
  for (const char32_t cp : *logical) {
    const auto b = ToCp862(cp);
    if (!b || formats::StrokePosition(static_cast<std::uint8_t>(*b)) == 0) {
      r.error = "the stroke font cannot draw " + Describe(cp);
      return r;
    }
  }
  if (logical->size() > static_cast<std::size_t>(kLineWidth)) {
    r.error = "line of " + std::to_string(logical->size()) + " characters, more than " + std::to_string(kLineWidth);
    return r;
  }
  if (r.error = BadLineStart(*logical); !r.error.empty()) return r;
  std::string text;
  // Dereferencing without a test relies on the loop above having refused characters that have no
  // byte.
  for (const char32_t cp : ToDisplayOrder(*logical)) text.push_back(*ToCp862(cp));
  std::size_t pad = 0;
  // The width check above keeps this subtraction from wrapping below zero. A line of 20 characters
  // gets 5 blanks here, or 2 when centred, since the half is rounded down.
  if (layout == Layout::kRight) pad = kLineWidth - text.size();
  if (layout == Layout::kCentre) pad = (kLineWidth - text.size()) / 2;
  r.stored = std::string(pad, ' ') + text;
  return r;
}

}  // namespace tools::textc
