// Text records back in reading order: the records hold each line as it is
// drawn, left to right, in code page 862.
#pragma once

#include <string>
#include <string_view>

namespace atlas {

// The line in reading order as UTF-8, without the blanks that align it.
std::string ReadingOrder(std::string_view display_cp862);

}  // namespace atlas
