// drawc SOURCE OUT        compiles a drawing-list source to a type 224 file
// drawc --list FILE       prints a type 224 file as source
#include <fstream>
#include <iostream>
#include <iterator>
#include <string>
#include <vector>

#include "tools/drawc/drawc.h"

namespace {

std::vector<std::uint8_t> ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) throw std::runtime_error(path + ": cannot read");
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

}  // namespace

int main(int argc, char** argv) try {
  // Both forms take two arguments, so the first one decides: a source named exactly --list cannot
  // be compiled under that name.
  if (argc == 3 && std::string(argv[1]) == "--list") {
    const auto file = ReadFile(argv[2]);
    // The size test comes first so that the header bytes exist before they are read; the type word
    // is stored low byte first.
    if (file.size() < 4 || file[0] != 224 || file[1] != 0) {
      std::cerr << argv[2] << ": not a drawing-list picture\n";
      return 1;
    }
    // Bytes 2C 01 give a list of 300 bytes. Bytes beyond the stated size are ignored.
    const std::size_t n = file[2] | file[3] << 8;
    if (file.size() < 4 + n) {
      std::cerr << argv[2] << ": list cut short\n";
      return 1;
    }
    std::cout << drawc::List({file.begin() + 4, file.begin() + 4 + static_cast<std::ptrdiff_t>(n)});
    return 0;
  }
  if (argc != 3) {
    std::cerr << "usage: drawc SOURCE OUT | drawc --list FILE\n";
    return 2;
  }
  const auto src = ReadFile(argv[1]);
  std::vector<std::uint8_t> out;
  try {
    // Errors in the source are caught here to add the file name and line; other exceptions go to
    // the handler of main itself.
    out = drawc::PictureFile(drawc::Compile(std::string(src.begin(), src.end())));
  } catch (const drawc::SourceError& e) {
    std::cerr << argv[1] << ":" << e.line << ": " << e.what() << "\n";
    return 1;
  }
  // OUT is opened after compiling has succeeded, so a source with errors leaves an earlier output
  // file untouched.
  std::ofstream f(argv[2], std::ios::binary);
  f.write(reinterpret_cast<const char*>(out.data()), static_cast<std::streamsize>(out.size()));
  if (!f) throw std::runtime_error(std::string(argv[2]) + ": cannot write");
  return 0;
} catch (const std::exception& e) {
  std::cerr << e.what() << "\n";
  return 1;
}
