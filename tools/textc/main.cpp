// textc: compiles the lesson texts into the text-record file.
//   textc OUTPUT SOURCE...
#include <cstdio>
#include <fstream>
#include <iostream>
#include <sstream>

#include "app/chapters/registry.h"
#include "tools/textc/block_ranges.h"
#include "tools/textc/record_file.h"

// Parses the sources into one list of blocks, compiles it and checks the result against what the
// scripts read. Faults gather in `diag` across these steps, so one run can report many of them; a
// source that cannot be opened ends the run at once.
int main(int argc, char** argv) {
  using namespace tools::textc;
  if (argc < 3) {
    std::cerr << "usage: textc OUTPUT SOURCE...\n";
    return 2;
  }
  Diagnostics diag;
  std::vector<Block> blocks;
  for (int i = 2; i < argc; ++i) {
    std::ifstream in(argv[i], std::ios::binary);
    if (!in) {
      std::cerr << argv[i] << ": cannot read\n";
      return 1;
    }
    std::ostringstream text;
    text << in.rdbuf();
    auto more = ParseSource(text.str(), argv[i], diag);
    blocks.insert(blocks.end(), std::make_move_iterator(more.begin()), std::make_move_iterator(more.end()));
  }
  // The records the program reads, as its scripts read them.
  const ReadRecords read = app::chapters::RecordsRead();
  const RecordFile f = Compile(blocks, read, diag);
  // A record that is read but not filled is an error, whereas one filled but not read is just
  // reported further down.
  for (const std::string& r : UnfilledRanges(f, read)) diag.errors.push_back("textc: records no source fills: " + r);
  std::vector<ScriptRange> ranges;
  for (const auto& r : app::chapters::RangesRead()) ranges.push_back({r.first, r.last, r.step});
  for (std::string& e : RangeErrors(blocks, ranges)) diag.errors.push_back("textc: " + std::move(e));
  for (const auto& e : diag.errors) std::cerr << e << "\n";
  // Leaves before the output is opened, so a run with errors does not touch an existing record
  // file.
  if (!diag.errors.empty()) return 1;
  for (const auto& n : diag.notes) std::cout << n << "\n";
  auto report = [](const char* what, const std::vector<std::string>& ranges) {
    if (ranges.empty()) return;
    std::cout << "textc: " << what << ":";
    for (const auto& r : ranges) std::cout << " " << r;
    std::cout << "\n";
  };
  report("records no written script reads yet", UnreadRanges(f, read));
  const auto bytes = Serialize(f);
  std::ofstream out(argv[1], std::ios::binary);
  out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  // Tests the stream after the write, which catches a failed open as well.
  if (!out) {
    std::cerr << argv[1] << ": cannot write\n";
    return 1;
  }
  return 0;
}
