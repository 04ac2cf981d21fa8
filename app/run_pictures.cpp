/*
 * Loads a line picture into one shared buffer and draws it as horizontal runs. ShowRunPicture
 * builds the file name from RunPicNumber, checks size and file errors, then hands the records to
 * DrawRunPicture. The decoder also depends on globals: RunPicNumber decides the width rule and
 * RunPicMode the top row, so both must be set first.
 */
#include "app/run_pictures.h"

#include <array>

#include "app/fatal.h"
#include "platform/damaged_files.h"
#include "platform/dos.h"
#include "platform/power_on.h"
#include "screen/vga_draw.h"

namespace app {

RunPicModes RunPicMode = RunPicModes::kLesson;
std::string RunPicNumber;
std::uint16_t RunColour = 0;

namespace {

std::array<std::uint8_t, kRunBufferSize> run_buffer;

const platform::PowerOnValues kPowerOn(4, "app/run_pictures", RunPicMode, RunPicNumber, RunColour, run_buffer);

// Pictures 31 to 36 (by string comparison) store their width in the first byte.
bool HasWidthByte(const std::string& number) { return number >= "31" && number <= "36"; }

std::int16_t S16(int v) { return static_cast<std::int16_t>(v); }

}  // namespace

void DrawRunPicture(std::span<const std::uint8_t> data) {
  int w = 160;
  std::size_t first = 0;
  if (HasWidthByte(RunPicNumber) && !data.empty()) {
    w = data[0];
    first = 1;
  }
  int x = 1;
  int y = RunPicMode == RunPicModes::kLesson ? 1 : 22;
  static constexpr std::uint16_t kClassColour[4] = {0, 10, 226, 164};
  for (std::size_t i = first; i < data.size(); ++i) {
    const std::uint8_t b = data[i];
    const int cls = b >> 6;
    if (cls != 0) RunColour = kClassColour[cls];
    screen::SetColor(static_cast<std::uint8_t>(RunColour));
    // The top two bits pick the colour, the low six hold the length less one: 0x45 is class 1,
    // colour 10, 6 pixels.
    int len = (b & 63) + 1;
    if (cls != 0) {
      // At x 150 with w 160, a run of 20 fills 150 to 160, then 1 to 9 on the next row, leaving x
      // at 10. A run ending exactly at w leaves len 0, hence the test before the second line.
      if (x + len > w) {
        screen::Line(S16(x), S16(y), S16(w), S16(y));
        y += 1;
        len = x + len - w - 1;
        x = 1;
        if (len >= 1) screen::Line(1, S16(y), S16(len), S16(y));
      } else {
        screen::Line(S16(x), S16(y), S16(x + len - 1), S16(y));
      }
      x += len;
    } else {
      // Class 0 skips pixels with the same wrapping, so what is on the screen shows through.
      if (x + len > w) {
        y += 1;
        len = x + len - w - 1;
        x = 1;
      }
      x += len;
    }
  }
}

void ShowRunPicture(const std::string& number) {
  RunPicNumber = number;
  ShowRunPicture();
}

void ShowRunPicture() {
  const std::string name = ("tm" + RunPicNumber + ".dat").substr(0, 11);
  platform::File f;
  f.Assign(name);
  // Sizes now count in records of 128 bytes: 78 of them (9984 bytes) fit the buffer, 79 do not.
  f.Reset(kRunRecordSize);
  const std::int32_t records = f.FileSize();
  if (platform::IOResult() != 0) DataFileFailed(name, "cannot be opened");
  if (static_cast<std::size_t>(records) * kRunRecordSize > run_buffer.size()) {
    f.Close();
    platform::IOResult();
    DataFileFailed(name, "is larger than the line-picture buffer");
  }
  f.BlockRead(run_buffer.data(), static_cast<std::uint16_t>(records));
  f.Close();
  if (platform::IOResult() != 0) DataFileFailed(name, "cannot be read");
  if (records == 0) platform::ReportDamagedFile(name, "is empty");
  DrawRunPicture(std::span<const std::uint8_t>(run_buffer.data(), static_cast<std::size_t>(records) * kRunRecordSize));
}

}  // namespace app
