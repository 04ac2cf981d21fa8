// Picture and palette files: a type word names one of six kinds, each loaded
// into an object that holds its payload on the heap and draws it.
#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <string>

#include "platform/dos.h"
#include "platform/heap.h"
#include "screen/palette.h"

namespace pictures {

enum class PicKind : std::uint8_t {
  kPalette = 0,
  kScreen = 1,
  kImage = 2,
  kDrawing = 3,
  kPackedScreen = 4,
  kPackedImage = 5,
};

// Type words.
inline constexpr std::uint16_t kTypePalette = 176;
inline constexpr std::uint16_t kTypeScreen = 255;
inline constexpr std::uint16_t kTypeImage = 511;
inline constexpr std::uint16_t kTypeDrawing = 224;
inline constexpr std::uint16_t kTypePackedScreen = 240;
inline constexpr std::uint16_t kTypePackedImage = 767;

inline constexpr std::uint16_t kPaletteBytes = 768;
inline constexpr std::uint16_t kScreenBytes = 64000;
inline constexpr std::uint16_t kMaxImageWidth = 320;
inline constexpr std::uint16_t kMaxImageHeight = 200;

// Stage at which the last LoadPicture stopped.
inline constexpr std::uint16_t kPicOk = 0;
inline constexpr std::uint16_t kPicOpenFailed = 1;
inline constexpr std::uint16_t kPicReadFailed = 2;
inline constexpr std::uint16_t kPicNoMemory = 3;
inline constexpr std::uint16_t kPicBadContents = 4;
inline constexpr std::uint16_t kPicCloseFailed = 5;

extern std::uint16_t PicResult;
// The palette last loaded into the DAC by a palette file or MakeStdPalette.
extern screen::Palette CurPalette;

// A loaded picture file. Kind, Size and Data as the file's object holds them;
// the payload lives on the program heap and goes back with Done.
class TPicture {
 public:
  virtual ~TPicture();
  TPicture(const TPicture&) = delete;
  TPicture& operator=(const TPicture&) = delete;

  virtual void Draw(std::int16_t x, std::int16_t y) = 0;
  // Frees the payload (if any).
  void Done();

  PicKind Kind() const { return kind_; }
  std::uint16_t Size() const { return size_; }
  const std::uint8_t* Data() const { return data_.Data(); }
  std::span<const std::uint8_t> Bytes() const { return {data_.Data(), data_.Data() ? size_ : 0u}; }

 protected:
  explicit TPicture(PicKind kind) : kind_(kind) {}
  // Takes `size` bytes for the payload; false when the heap has no such block.
  bool Allocate(std::uint16_t size);
  std::uint8_t* MutableData() { return data_.Data(); }
  // A payload of `size` bytes read as it stands, then the file closed.
  bool LoadFixed(platform::File& f, std::uint16_t size);

  PicKind kind_;
  std::uint16_t size_ = 0;

 private:
  platform::HeapBlock data_;
};

using PPicture = std::unique_ptr<TPicture>;

// 768 bytes of palette; drawing loads them into CurPalette and the DAC.
class TPalettePic final : public TPicture {
 public:
  TPalettePic() : TPicture(PicKind::kPalette) {}
  static PPicture Load(platform::File& f);
  void Draw(std::int16_t x, std::int16_t y) override;
};

// A raw full screen, drawn with ScreenPut.
class TScreenPic final : public TPicture {
 public:
  TScreenPic() : TPicture(PicKind::kScreen) {}
  static PPicture Load(platform::File& f);
  void Draw(std::int16_t x, std::int16_t y) override;
};

// A raw image block, drawn with PutImage.
class TImagePic final : public TPicture {
 public:
  TImagePic() : TPicture(PicKind::kImage) {}
  static PPicture Load(platform::File& f);
  void Draw(std::int16_t x, std::int16_t y) override;
};

// A drawing-command list, replayed moved to the point it is drawn at. An
// empty list loads and draws nothing.
class TDrawingPic final : public TPicture {
 public:
  TDrawingPic() : TPicture(PicKind::kDrawing) {}
  static PPicture Load(platform::File& f);
  void Draw(std::int16_t x, std::int16_t y) override;
};

// A run-length packed full screen.
class TPackedScreenPic final : public TPicture {
 public:
  TPackedScreenPic() : TPicture(PicKind::kPackedScreen) {}
  static PPicture Load(platform::File& f);
  void Draw(std::int16_t x, std::int16_t y) override;
};

// A run-length packed image, held as an image block.
class TPackedImagePic final : public TPicture {
 public:
  TPackedImagePic() : TPicture(PicKind::kPackedImage) {}
  static PPicture Load(platform::File& f);
  void Draw(std::int16_t x, std::int16_t y) override;
};

// Starts the module: a heap request that cannot be met gives nil.
void InitPictures();

// Opens the file, reads its type word and builds the matching object; nil on
// any failure, with the stage in PicResult.
PPicture LoadPicture(const std::string& name);

// Loads, draws at (x, y) and disposes of a picture; a bad file shows nothing.
void ShowPicture(const std::string& name, std::int16_t x, std::int16_t y);

// After a drawing list named `name` was drawn: a walk that stopped at a bad
// record is reported as damage of that file.
void ReportListFault(const TPicture& pic, const std::string& name);

// Copies a 64000-byte screen buffer to video memory moved by (x, y); what
// passes the end of the screen comes back at the top-left. An offset
// x + 320 * y outside 0 to 63999, or a nil buffer, copies nothing.
void ScreenPut(const std::uint8_t* buf, std::int16_t x, std::int16_t y);

}  // namespace pictures
