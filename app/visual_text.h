// Texts of the program: written in the source as UTF-8 in display order, drawn
// as code page 862 bytes (alef to tav are 80h to 9Ah).
#pragma once

#include <string>
#include <string_view>

namespace app {

// Converts UTF-8 text of Hebrew letters, ASCII and blanks to code page 862.
// A character that has no place in the code page becomes '?'.
std::string Cp862(std::string_view utf8);

}  // namespace app
