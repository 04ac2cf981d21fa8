// A manual page in roff (man macros) from the program's help text, so that the
// two say the same.
#pragma once

#include <string>

namespace manpage {

// `help` is the text `--help` prints: "Usage:" lines, a paragraph, then
// sections ("Name:" alone on a line) of items ("  term   description",
// continued by lines indented as far as the description) or plain lines.
std::string ManPage(const std::string& help, const std::string& name, const std::string& version);

}  // namespace manpage
