// fontsample DATA_DIR OUT_DIR: draws sample lines in Hebrew.bin at sizes 1 to
// 4 and in the built-in font, and writes each screen as an enlarged PNG.
#include <cstdint>
#include <exception>
#include <iostream>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "host/capture.h"
#include "platform/machine.h"
#include "screen/fonts.h"
#include "screen/vga_draw.h"

namespace {

// UTF-8 Hebrew letters to code page 862; ASCII as it is, anything else '?'.
std::string Cp862(std::string_view utf8) {
  std::string out;
  for (std::size_t i = 0; i < utf8.size(); ++i) {
    const auto c = static_cast<unsigned char>(utf8[i]);
    if (c < 0x80) {
      out += static_cast<char>(c);
    } else if (c == 0xD7 && i + 1 < utf8.size()) {
      // The lead byte D7 covers U+05C0 to U+05FF, and the low six bits of the second byte choose
      // within it. Alef is D7 90: 0x5C0 + 0x10 = 0x5D0, which becomes 0x80; tav, D7 AA, becomes
      // 0x9A. Points and marks in that block fall outside the letters and give '?'.
      const unsigned cp = 0x5C0 + (static_cast<unsigned char>(utf8[++i]) & 0x3F);
      out += cp >= 0x5D0 && cp <= 0x5EA ? static_cast<char>(0x80 + cp - 0x5D0) : '?';
    } else {
      while (i + 1 < utf8.size() && (static_cast<unsigned char>(utf8[i + 1]) & 0xC0) == 0x80) ++i;
      // The continuation bytes were skipped first, so a character of several bytes leaves one
      // question mark, not one a byte.
      out += '?';
    }
  }
  return out;
}

// One call of OutTextXY with its style. The Hebrew in text is typed with its letters already
// reversed, in the order they stand on the screen from left to right; Cp862 keeps that order, so
// new lines must be typed the same way.
struct Line {
  std::int16_t x, y;
  std::uint16_t size;
  std::uint8_t color;
  const char* text;
};

// One screen and one output file: name becomes the PNG's file name, and builtin chooses the font
// for all its lines.
struct Sheet {
  std::string name;
  bool builtin;
  std::vector<Line> lines;
};

// The colours used here are 10, 11, 12, 14 and 15, those SetColours fills besides 0 and the
// background 1. A line in another colour needs an entry there too.
const std::vector<Sheet> kSheets = {
    {"menus_size1",
     false,
     {
         {20, 4, 1, 10, " יח תינבת           תוכרעמ ק.ג.ש"},
         {80, 20, 1, 12, "       קרפ רחב      "},
         {80, 36, 1, 15, "<1>....  תומצע תכרעמ"},
         {80, 44, 1, 15, "<2>.... םירירש תכרעמ"},
         {80, 52, 1, 15, "<3>..... םיבצע תכרעמ"},
         {80, 60, 1, 15, "<4>רועהו םישוח תכרעמ"},
         {80, 68, 1, 15, "<5>.. בלהו םדה תכרעמ"},
         {80, 76, 1, 15, "<6>..... לוכיע תכרעמ"},
         {80, 84, 1, 15, "<7>..... המישנ תכרעמ"},
         {80, 92, 1, 15, "<8>....... ןתש תכרעמ"},
         {80, 100, 1, 15, "<9>.. היברו םינומרוה"},
         {80, 108, 1, 15, "<Esc>......... האיצי"},
         {80, 124, 1, 11, "<1>........... דומיל"},
         {80, 132, 1, 11, "<2>........... לוגרת"},
         {80, 140, 1, 11, "<3>....... יללכ רבסה"},
         {80, 148, 1, 11, "<4>.... תכרעמה תרדגה"},
         {10, 168, 1, 14, "ךשמהל Enter שקה"},
         {1, 184, 1, 14, "האיציל-Esc,ךשמהל-Enter שקה"},
     }},
    {"letters_size1",
     false,
     {
         {20, 8, 1, 15, "עורזל"},
         {20, 20, 1, 15, "רזו רוד"},
         {20, 32, 1, 15, "םימ םח הנה"},
         {20, 44, 1, 15, "ונו ןונ"},
         {20, 56, 1, 15, "בנז גד שאר"},
         {20, 72, 1, 15, "אבגדהוזחטיךכל"},
         {20, 84, 1, 15, "םמןנסעףפץצקרשת"},
     }},
    {"letters_size2",
     false,
     {
         {4, 4, 2, 15, "אבגדהוזחטיךכל"},
         {4, 24, 2, 15, "םמןנסעףפץצקרשת"},
         {4, 44, 2, 14, "0123456789 <>.,-:"},
         {4, 64, 2, 14, "()\"'!?/+=%"},
         {4, 84, 2, 10, "ABCDEFGHIJKLMNOPQRS"},
         {4, 104, 2, 10, "TUVWXYZ abcdefghij"},
         {4, 124, 2, 10, "klmnopqrstuvwxyz"},
         {64, 164, 2, 14, "תוכרעמ ק.ג.ש"},
     }},
    {"words_size3",
     false,
     {
         {4, 4, 3, 15, "תומצע תכרעמ"},
         {4, 34, 3, 15, "םירירש תכרעמ"},
         {4, 64, 3, 14, "םיבצע <3>"},
         {4, 94, 3, 12, "בלהו םדה"},
         {4, 124, 3, 11, "ףוס ןועש"},
         {4, 154, 3, 10, "ץרא קוחר"},
     }},
    {"words_size4",
     false,
     {
         {4, 4, 4, 15, "רועהו םישוח"},
         {4, 44, 4, 14, "המישנ לוכיע"},
         {4, 84, 4, 12, "ןתש היברו"},
         {4, 124, 4, 11, "Enter שקה"},
         {4, 164, 4, 10, "<Esc> האיצי"},
     }},
    {"builtin",
     true,
     {
         {4, 4, 1, 15, "The built-in font: ABCDEFGHIJKLMNOPQRSTUVWXYZ"},
         {4, 14, 1, 15, "abcdefghijklmnopqrstuvwxyz 0123456789"},
         {4, 24, 1, 15, "!\"#$%&'()*+,-./:;<=>?@[\\]^_`{|}~"},
         {4, 44, 2, 14, "Size 2: Anatomy 1234"},
     }},
};

// Sets only the listed palette entries. VGA colour levels run from 0 to 63, not to 255, and an
// entry takes three places in a row: colour 10 fills dac[30] to dac[32].
void SetColours(platform::Vga& vga) {
  const std::vector<std::pair<int, std::array<std::uint8_t, 3>>> colours = {
      {0, {0, 0, 0}},     {1, {0, 0, 42}},    {10, {21, 63, 21}}, {11, {21, 63, 63}},
      {12, {63, 21, 21}}, {14, {63, 63, 21}}, {15, {63, 63, 63}},
  };
  for (const auto& [i, rgb] : colours)
    for (std::size_t k = 0; k < 3; ++k) vga.dac[static_cast<std::size_t>(i) * 3 + k] = rgb[k];
}

// Enlarges by repeating pixels, with no smoothing, so the glyph shapes stay exact. Integer
// division maps an output pixel to its source: at scale 3 the columns 6, 7 and 8 all read column
// 2. scale must be at least 1.
void WriteEnlarged(const std::string& path, const platform::Vga& vga, int scale) {
  const std::vector<std::uint8_t> rgb = host::ScreenRgb(vga);
  const int w = platform::kScreenWidth * scale;
  const int h = platform::kScreenHeight * scale;
  std::vector<std::uint8_t> big(static_cast<std::size_t>(w) * h * 3);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x)
      for (int k = 0; k < 3; ++k)
        big[(static_cast<std::size_t>(y) * w + x) * 3 + k] =
            rgb[(static_cast<std::size_t>(y / scale) * platform::kScreenWidth + x / scale) * 3 + k];
  host::WritePng(path, big, w, h);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::cerr << "usage: fontsample DATA_DIR OUT_DIR\n";
    return 2;
  }
  try {
    // Built before the first screen call, with DATA_DIR as its file system. The screen functions
    // get no machine argument, yet their drawing is read back from machine.vga below.
    platform::Machine machine({}, std::make_unique<platform::DirectoryFileSystem>(argv[1]));
    const std::uint16_t hebrew = screen::LoadFont("Hebrew.bin");
    if (hebrew == 0) {
      std::cerr << argv[1] << "/Hebrew.bin: cannot be loaded\n";
      return 1;
    }
    SetColours(machine.vga);
    for (const Sheet& sheet : kSheets) {
      // All sheets share one screen, so it is cleared before each of them; otherwise the text of
      // the last sheet would show in the next picture.
      screen::SetBkColor(1);
      screen::ClearScreen();
      for (const Line& line : sheet.lines) {
        // Set again for every line because the size may differ between lines. The built-in font
        // has the number 1, while the loaded one goes by the number LoadFont returned.
        screen::SetTextStyle(sheet.builtin ? 1 : hebrew, 0, line.size);
        screen::SetColor(line.color);
        screen::OutTextXY(line.x, line.y, Cp862(line.text));
      }
      const std::string path = std::string(argv[2]) + "/" + sheet.name + ".png";
      WriteEnlarged(path, machine.vga, 3);
      std::cout << path << "\n";
    }
  } catch (const std::exception& e) {
    std::cerr << e.what() << "\n";
    return 1;
  }
  return 0;
}
