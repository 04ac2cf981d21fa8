// stdpal OUT: writes the standard palette as a palette file (type 176), for
// drawings whose gradients and effects need it as the current palette.
#include <fstream>
#include <iostream>
#include <vector>

#include "pictures/picture.h"
#include "pictures/std_palette.h"

int main(int argc, char** argv) {
  if (argc != 2) {
    std::cerr << "usage: stdpal OUT\n";
    return 2;
  }
  const screen::Palette pal = pictures::StandardPalette();
  std::vector<char> file{static_cast<char>(pictures::kTypePalette & 0xFF),
                         static_cast<char>(pictures::kTypePalette >> 8)};
  file.insert(file.end(), pal.begin(), pal.end());
  std::ofstream out(argv[1], std::ios::binary);
  out.write(file.data(), static_cast<std::streamsize>(file.size()));
  if (!out) {
    std::cerr << argv[1] << ": cannot write\n";
    return 1;
  }
  return 0;
}
