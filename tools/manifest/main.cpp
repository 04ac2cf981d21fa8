// manifest DIR: writes DIR/manifest.crc, the digests of the data files DIR holds.
#include <filesystem>
#include <fstream>
#include <iostream>
#include <string>

#include "host/shipped_files.h"

int main(int argc, char** argv) {
  if (argc != 2) {
    std::cerr << "usage: manifest DIR\n";
    return 2;
  }
  namespace fs = std::filesystem;
  const fs::path out = fs::path(argv[1]) / host::kManifestName;
  const fs::path temp = fs::path(argv[1]) / (std::string(host::kManifestName) + ".new");
  // Read before the new file is there to be read.
  const std::string text = host::ManifestOf(argv[1]);
  {
    std::ofstream f(temp, std::ios::binary | std::ios::trunc);
    f << text;
    if (!f.flush()) {
      std::cerr << "manifest: " << temp.string() << ": cannot be written\n";
      return 1;
    }
  }
  std::error_code ec;
  fs::rename(temp, out, ec);
  if (ec) {
    std::cerr << "manifest: " << out.string() << ": cannot be written (" << ec.message() << ")\n";
    return 1;
  }
  return 0;
}
