#include "app/visual_text.h"

namespace app {

std::string Cp862(std::string_view utf8) {
  std::string out;
  out.reserve(utf8.size());
  for (std::size_t i = 0; i < utf8.size();) {
    const auto c = static_cast<unsigned char>(utf8[i]);
    if (c < 0x80) {
      out.push_back(static_cast<char>(c));
      ++i;
      continue;
    }
    // Two-byte sequences cover the Hebrew block U+05D0..U+05EA.
    if ((c & 0xE0) == 0xC0 && i + 1 < utf8.size()) {
      const unsigned cp = ((c & 0x1Fu) << 6) | (static_cast<unsigned char>(utf8[i + 1]) & 0x3Fu);
      out.push_back(cp >= 0x5D0 && cp <= 0x5EA ? static_cast<char>(0x80 + (cp - 0x5D0)) : '?');
      i += 2;
      continue;
    }
    // Anything longer is not in the code page.
    std::size_t len = (c & 0xF0) == 0xE0 ? 3 : (c & 0xF8) == 0xF0 ? 4 : 1;
    out.push_back('?');
    i += len;
  }
  return out;
}

}  // namespace app
