// drawc: readable drawing-list sources to type 224 picture files and back.
//
// One command a line, its fields named: `dcBar fill=5 bg=0 pattern=1 x1=10
// y1=10 x2=40 y2=20`; the entries of a counted command in brackets:
// `dcLines colour=12 [x1=0 y1=0 x2=9 y2=9] [x1=9 y1=0 x2=0 y2=9]`; names and
// texts in quotes (`\"`, `\\` and `\xNN` escapes). `tail=HEX` adds bytes after
// the fields, `len=N` writes another length word, and `raw HEX` puts bytes as
// they stand. `label x=0 y=0 colour=15 text="..."` writes a text in the
// stroke font of the text pages as a dcLines record, each letter as wide as
// it is drawn, from its leftmost column x; its text is in reading order, in
// UTF-8. `#` starts a comment.
#pragma once

#include <cstdint>
#include <stdexcept>
#include <string>
#include <vector>

namespace drawc {

struct SourceError : std::runtime_error {
  SourceError(int line, const std::string& what) : std::runtime_error(what), line(line) {}
  int line;
};

// The list of a source; throws SourceError.
std::vector<std::uint8_t> Compile(const std::string& source);
// A type 224 file: the type word, the list size, the list.
std::vector<std::uint8_t> PictureFile(const std::vector<std::uint8_t>& list);
// The source of a list; records that are not commands become `raw` lines, so
// Compile(List(l)) == l for every list.
std::string List(const std::vector<std::uint8_t>& list);

}  // namespace drawc
