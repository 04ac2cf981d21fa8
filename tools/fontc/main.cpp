// fontc SOURCE OUTPUT: compiles a glyph source into a bitmap font file.
#include <fstream>
#include <iostream>
#include <sstream>

#include "tools/fontc/font_source.h"

int main(int argc, char** argv) {
  if (argc != 3) {
    std::cerr << "usage: fontc SOURCE OUTPUT\n";
    return 2;
  }
  std::ifstream in(argv[1], std::ios::binary);
  if (!in) {
    std::cerr << argv[1] << ": cannot be read\n";
    return 1;
  }
  std::ostringstream text;
  text << in.rdbuf();
  // The compiler gets a view of a temporary string, which lives until the end of this statement;
  // the result owns its bytes and messages.
  const tools::CompiledFont font = tools::CompileBitmapFont(text.str());
  if (font.error) {
    std::cerr << argv[1] << ":" << font.error->line << ": " << font.error->message << "\n";
    return 1;
  }
  // Opening truncates the file, so it waits until the source has compiled.
  std::ofstream out(argv[2], std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(font.bytes.data()), static_cast<std::streamsize>(font.bytes.size()));
  // Closing flushes the buffer, so the test after it also catches errors of the last write, such
  // as a full disk.
  out.close();
  if (!out) {
    std::cerr << argv[2] << ": cannot be written\n";
    return 1;
  }
  return 0;
}
