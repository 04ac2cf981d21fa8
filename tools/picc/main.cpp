// picc: compiles the drawings listed in a manifest into the program's picture
// and palette files, and writes previews of them (the lesson atlas shows
// them on their screens).
#include <filesystem>
#include <fstream>
#include <iostream>
#include <stdexcept>
#include <string>

#include "tools/picc/compile.h"
#include "tools/picc/manifest.h"
#include "tools/picc/render.h"

namespace {

// Goes to the error stream; both callers then return 2.
void Usage() { std::cerr << "usage: picc --manifest FILE --sources DIR --out DIR [--preview DIR] [--stamp FILE]\n"; }

// Replaces whatever the path held. An empty vector leaves an empty file, which is how the stamp is
// made.
void WriteFile(const std::string& path, const std::vector<std::uint8_t>& bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  if (!out) throw std::runtime_error("cannot write " + path);
}

// Gives 2 for a bad command line and 0 when done; failures past the options leave as exceptions,
// which main turns into 1.
int Run(int argc, char** argv) {
  std::string manifest_path, sources, out_dir, preview_dir, stamp;
  for (int i = 1; i < argc; ++i) {
    const std::string a = argv[i];
    // Options come in name and value pairs, so a name in last place has no value and ends the run.
    if (i + 1 >= argc) {
      Usage();
      return 2;
    }
    const std::string v = argv[++i];
    if (a == "--manifest") {
      manifest_path = v;
    } else if (a == "--sources") {
      sources = v;
    } else if (a == "--out") {
      out_dir = v;
    } else if (a == "--preview") {
      preview_dir = v;
    } else if (a == "--stamp") {
      stamp = v;
    } else {
      Usage();
      return 2;
    }
  }
  if (manifest_path.empty() || sources.empty() || out_dir.empty()) {
    Usage();
    return 2;
  }
  std::ifstream in(manifest_path);
  if (!in) throw std::runtime_error("cannot read " + manifest_path);
  const tools::Manifest m = tools::ParseManifest(in);
  // All entries are compiled before the first directory or file is made, so a drawing that fails
  // leaves the earlier output as it was.
  const std::vector<tools::Compiled> done = tools::CompileAll(m, sources);
  std::filesystem::create_directories(out_dir);
  for (const tools::Compiled& c : done) {
    for (const auto& [name, bytes] : c.files) WriteFile(out_dir + "/" + name, bytes);
  }
  if (!preview_dir.empty()) {
    std::filesystem::create_directories(preview_dir);
    // Entry i names the preview of result i, so this relies on CompileAll giving one result per
    // entry, in manifest order.
    for (std::size_t i = 0; i < done.size(); ++i) {
      tools::WritePng(preview_dir + "/" + m.entries[i].output + ".png", tools::Show(done[i].image, done[i].palette, 3));
    }
  }
  // Written last, so that its time moves on only after the other files are out.
  if (!stamp.empty()) WriteFile(stamp, {});
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  try {
    return Run(argc, argv);
  } catch (const std::exception& e) {
    std::cerr << "picc: " << e.what() << "\n";
    return 1;
  }
}
