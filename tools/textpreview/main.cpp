// textpreview: draws pages of the text-record file as the lessons place them,
// into a PNG, and tells when a line runs into a marked area or the prompt row.
//
//   textpreview RECORDS OUT.png [--scale N] [--background DUMP] STEP...
//   steps, drawn in order:
//     --panel                 bar (152, 0)-(319, 190) in colour 1
//     --panel2                bar (201, 0)-(319, 191) in colour 1
//     --black X1 Y1 X2 Y2     bar in colour 0
//     --box X1 Y1 X2 Y2       a picture's place: framed in grey, text must keep out
//     --lines A|R FIRST LAST COL ROW
//                             records (A as stored, R lesson numbers) from
//                             column COL, first line on row ROW + 1
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <iterator>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "app/geometry.h"
#include "formats/records.h"
#include "host/capture.h"
#include "platform/filesystem.h"
#include "platform/machine.h"
#include "screen/vga_draw.h"
#include "tools/textpreview/stroke_render.h"

namespace {

using app::Box;

std::vector<std::uint8_t> ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) throw std::runtime_error(path + ": cannot read");
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The program's standard palette.
platform::DacTable StandardPalette() {
  // Palette values are 6-bit, 0 to 63 for each of red, green and blue.
  static constexpr std::uint8_t base[16][3] = {
      {0, 0, 0},    {0, 0, 28}, {0, 28, 0}, {0, 28, 28}, {28, 0, 0}, {28, 0, 28}, {28, 18, 0}, {49, 49, 49},
      {13, 13, 13}, {0, 0, 63}, {9, 63, 9}, {0, 63, 63}, {63, 5, 5}, {44, 0, 63}, {56, 56, 9}, {63, 63, 63}};
  platform::DacTable d{};
  for (int i = 0; i < 16; ++i)
    for (int c = 0; c < 3; ++c) d[static_cast<std::size_t>(i * 3 + c)] = base[i][c];
  // Entries 16 to 239 are fourteen rows of the same sixteen hues, each row brighter than the last.
  // Row 1 has a = 11, h = 5, t = 8, q = 2 and g = 7; row 14 reaches a = 63, the top of the range.
  for (int r = 1; r <= 14; ++r) {
    const int a = 4 * r + 7, h = a / 2, t = 3 * a / 4, q = a / 4, g = 4 * r + 3;
    const int ramp[16][3] = {{a, h, h}, {a, a, 0}, {a, t, 0}, {a, h, 0}, {a, 0, 0}, {a, 0, h}, {a, 0, t}, {a, 0, a},
                             {t, 0, a}, {0, 0, a}, {0, h, a}, {0, a, a}, {0, a, h}, {0, a, 0}, {t, a, q}, {g, g, g}};
    for (int k = 0; k < 16; ++k)
      for (int c = 0; c < 3; ++c)
        d[static_cast<std::size_t>((16 * r + k) * 3 + c)] = static_cast<std::uint8_t>(ramp[k][c]);
  }
  // The last row lies halfway between row 14 and white, so it must be filled after the ramps:
  // entry 224 is (63, 31, 31) and entry 240 becomes (63, 47, 47). Its last entry is full white.
  for (int k = 0; k < 16; ++k)
    for (int c = 0; c < 3; ++c)
      d[static_cast<std::size_t>((240 + k) * 3 + c)] =
          k == 15 ? 63 : static_cast<std::uint8_t>((d[static_cast<std::size_t>((224 + k) * 3 + c)] + 63) / 2);
  return d;
}

// Exit status 2 marks a bad command line; 1 is used for layout problems and for exceptions.
int Usage() {
  std::cerr << "usage: textpreview RECORDS OUT.png [--scale N] [--background DUMP] STEP...\n"
               "steps: --panel | --panel2 | --black X1 Y1 X2 Y2 | --box X1 Y1 X2 Y2 |"
               " --lines A|R FIRST LAST COL ROW\n";
  return 2;
}

}  // namespace

// Steps draw straight into the machine's video memory as they are read, while the box check waits
// until all steps are done. A --box given after a --lines step therefore still applies to that
// text.
int main(int argc, char** argv) try {
  if (argc < 3) return Usage();
  const auto records = ReadFile(argv[1]);
  const std::string out = argv[2];
  platform::Machine machine({}, std::make_unique<platform::MemoryFileSystem>());
  machine.vga.dac = StandardPalette();
  std::uint8_t* vram = machine.vga.memory.data();

  int scale = 3;
  std::vector<Box> boxes;
  // Every text pixel with the line that drew it.
  std::vector<std::pair<std::pair<int, int>, std::string>> text_pixels;
  int problems = 0;
  // Leaves i on the number just taken, so calls can follow one another and the main loop's ++i
  // then lands on the next step. atoi turns a word that is not a number into 0.
  auto num = [&](int& i) {
    if (i + 1 >= argc) throw std::runtime_error("missing number after " + std::string(argv[i]));
    return std::atoi(argv[++i]);
  };
  int i = 3;
  // Four numbers, the corners of a box, in order.
  auto box = [&] {
    auto c = [&] { return static_cast<std::int16_t>(num(i)); };
    // The braces matter: they evaluate the four calls from left to right, which a parenthesised
    // argument list would not guarantee.
    return Box{c(), c(), c(), c()};
  };
  for (; i < argc; ++i) {
    const std::string a = argv[i];
    if (a == "--scale") {
      scale = num(i);
    } else if (a == "--background") {
      const auto dump = ReadFile(argv[++i]);
      // One byte for each of 320 x 200 pixels, then 256 palette entries of three bytes. The dump
      // replaces the whole screen and the palette, so anything drawn by earlier steps is lost.
      if (dump.size() != 64000 + 768) throw std::runtime_error("a dump has 64768 bytes");
      std::copy(dump.begin(), dump.begin() + 64000, vram);
      std::copy(dump.begin() + 64000, dump.end(), machine.vga.dac.begin());
    } else if (a == "--panel" || a == "--panel2" || a == "--black") {
      Box b = a == "--panel" ? app::kPanelBox : app::kPanel2Box;
      if (a == "--black") b = box();
      screen::SetFillStyle(1, a == "--black" ? 0 : 1);
      screen::Bar(b.x1, b.y1, b.x2, b.y2);
    } else if (a == "--box") {
      const Box b = box();
      boxes.push_back(b);
      screen::SetColor(8);
      screen::Rectangle(b.x1, b.y1, b.x2, b.y2);
    } else if (a == "--lines") {
      if (i + 1 >= argc) return Usage();
      const bool lesson = std::string(argv[++i]) == "R";
      // Declarators in one statement are evaluated in order, so these match the order on the
      // command line.
      const int first = num(i), last = num(i), col = num(i);
      int row = num(i);
      for (int n = first; n <= last; ++n) {
        const int record = formats::StoredRecord(lesson ? formats::Numbering::kLesson : formats::Numbering::kStored, n);
        const std::string line = tools::textpreview::RecordText(records, record);
        // Raised before drawing, so ROW 0 puts the first record on row 1. An empty record still
        // takes up its row.
        ++row;
        // The screen is copied before each line, and the pixels that differ afterwards are taken
        // as that line's own. This needs no knowledge of the glyph shapes and includes the frames
        // drawn around Latin capitals.
        std::array<std::uint8_t, 64000> before;
        std::copy(vram, vram + 64000, before.begin());
        screen::SetColor(14);
        // Framed capitals are only reported; they do not count as a problem or change the exit
        // status.
        if (tools::textpreview::DrawStrokeLine(formats::kStrokeCellWidth * col, formats::kStrokeCellHeight * row, line,
                                               12) > 0) {
          std::cout << "record " << record << ": Latin capitals, written in the menu font\n";
        }
        // Offsets become screen coordinates: p = 645 is column 5 of row 2.
        for (int p = 0; p < 64000; ++p)
          if (vram[p] != before[static_cast<std::size_t>(p)])
            text_pixels.push_back({{p % 320, p / 320}, std::to_string(record)});
        // 8 * row + 7 is the lowest pixel line of the text row, so touching the prompt row is
        // enough to be reported. Row 2 ends at y = 23.
        if (8 * row + 7 >= app::kPromptY && !line.empty()) {
          std::cout << "record " << record << ": on row " << row << ", at or under the prompt row\n";
          ++problems;
        }
      }
    } else {
      return Usage();
    }
  }
  // The insert stands last in the condition, so a record is entered only once a pixel of it lies
  // inside a box, edges included. Each record is then reported and counted once, even if it meets
  // several boxes.
  std::set<std::string> reported;
  for (const auto& [pt, record] : text_pixels)
    for (const Box& b : boxes)
      if (pt.first >= b.x1 && pt.first <= b.x2 && pt.second >= b.y1 && pt.second <= b.y2 &&
          reported.insert(record).second) {
        std::cout << "record " << record << ": runs into the box at (" << b.x1 << ", " << b.y1 << ")\n";
        ++problems;
      }
  auto rgb = host::ScreenRgb(machine.vga);
  std::vector<std::uint8_t> big(rgb.size() * static_cast<std::size_t>(scale * scale));
  // Each screen pixel becomes a square of scale x scale: at scale 3, output pixel (7, 4) copies
  // screen pixel (2, 1).
  for (int y = 0; y < 200 * scale; ++y)
    for (int x = 0; x < 320 * scale; ++x)
      for (int c = 0; c < 3; ++c)
        big[static_cast<std::size_t>((y * 320 * scale + x) * 3 + c)] =
            rgb[static_cast<std::size_t>(((y / scale) * 320 + x / scale) * 3 + c)];
  // The picture is written even when problems were found, so they can be looked at.
  host::WritePng(out, big, 320 * scale, 200 * scale);
  return problems == 0 ? 0 : 1;
} catch (const std::exception& e) {
  std::cerr << "textpreview: " << e.what() << "\n";
  return 1;
}
