// linepic: packs a source picture (PNG or SVG) into a run-length line picture.
//   linepic SOURCE NUMBER OUTPUT   (NUMBER as in tm<NUMBER>.dat)
#include <fstream>
#include <iostream>

#include "tools/linepic/source_image.h"

int main(int argc, char** argv) try {
  using namespace tools::linepic;
  if (argc != 4) {
    std::cerr << "usage: linepic SOURCE NUMBER OUTPUT\n";
    return 2;
  }
  const EncodeResult r = EncodeRunPicture(LoadSourcePicture(argv[1]), argv[2]);
  if (!r.error.empty()) {
    std::cerr << argv[1] << ": " << r.error << "\n";
    return 1;
  }
  std::ofstream out(argv[3], std::ios::binary);
  out.write(reinterpret_cast<const char*>(r.bytes.data()), static_cast<std::streamsize>(r.bytes.size()));
  if (!out) {
    std::cerr << argv[3] << ": cannot write\n";
    return 1;
  }
  return 0;
} catch (const std::exception& e) {
  std::cerr << "linepic: " << e.what() << "\n";
  return 1;
}
