/*
 * Turns a picture file into an object holding its payload on the heap, and draws that object to
 * the screen or the palette. LoadPicture opens the file, reads the type word and hands the open
 * file to the matching Load, which reads the rest and closes it. PicResult is shared by the steps:
 * each sets its own failure code before it starts, so a plain false or nil return already names
 * the stage, and LoadPicture sets kPicOk once an object comes out.
 */
#include "pictures/picture.h"

#include <cstring>

#include "pictures/draw_list.h"
#include "pictures/runs.h"
#include "platform/damaged_files.h"
#include "platform/power_on.h"
#include "platform/video.h"
#include "screen/guard.h"
#include "screen/vga_draw.h"

namespace pictures {

std::uint16_t PicResult = kPicOk;
screen::Palette CurPalette{};

namespace {

// What was wrong with the contents when the last load stopped at kPicBadContents.
const char* bad_contents = "";

const platform::PowerOnValues kPowerOn(2, "pictures/picture", PicResult, CurPalette, bad_contents);

void BadContents(const char* what) {
  PicResult = kPicBadContents;
  bad_contents = what;
}

// The fault of the last failed load, as told to the user; empty when the
// heap, not the file, was short.
std::string LoadFault() {
  // FileResult is consulted for open and read faults, so it must still hold the failed call's
  // value here. kPicNoMemory falls to the default and gives an empty text, which keeps LoadPicture
  // from blaming the file.
  switch (PicResult) {
    case kPicOpenFailed:
      return platform::FileErrorText(screen::FileResult);
    case kPicReadFailed:
      return screen::FileResult == screen::kShortRead ? "is cut short" : platform::FileErrorText(screen::FileResult);
    case kPicBadContents:
      return bad_contents;
    case kPicCloseFailed:
      return "cannot be closed";
    default:
      return {};
  }
}

// The picture module's heap-error hook: a request that cannot be met gives nil.
int PictureHeapError(std::uint16_t) { return 1; }

// Ends a failed load: the caller's objects free their blocks; the file is closed.
PPicture Fail(platform::File& f) {
  // Some loaders fail after they have closed the file, hence the test. The close's own outcome is
  // read and dropped, so PicResult keeps the first fault.
  if (f.IsOpen()) {
    f.Close();
    platform::IOResult();
  }
  return nullptr;
}

bool ReadWord(platform::File& f, std::uint16_t& w) {
  std::uint8_t b[2];
  if (!screen::TryRead(f, b, 2)) return false;
  // Low byte first: the bytes B0 00 give 176, kTypePalette.
  w = static_cast<std::uint16_t>(b[0] | (b[1] << 8));
  return true;
}

void PutWord(std::uint8_t* at, std::uint16_t w) {
  at[0] = static_cast<std::uint8_t>(w & 0xFF);
  at[1] = static_cast<std::uint8_t>(w >> 8);
}

// Reads a packed payload of P bytes (P read first) into `packed`. An empty
// payload takes no block.
bool ReadPacked(platform::File& f, platform::HeapBlock& packed) {
  PicResult = kPicReadFailed;
  std::uint16_t p = 0;
  if (!ReadWord(f, p)) return false;
  // An empty payload passes here but unpacks to 0 bytes, so the caller's count check refuses it as
  // bad contents.
  if (p == 0) return true;
  PicResult = kPicNoMemory;
  packed = platform::HeapBlock(p);
  if (!packed) return false;
  PicResult = kPicReadFailed;
  return screen::TryRead(f, packed.Data(), p);
}

bool Close(platform::File& f) {
  PicResult = kPicCloseFailed;
  return screen::TryClose(f);
}

}  // namespace

// ShowPicture calls Done itself before the object goes, so the block may be reset twice.
TPicture::~TPicture() { Done(); }

void TPicture::Done() { data_.Reset(); }

bool TPicture::Allocate(std::uint16_t size) {
  data_ = platform::HeapBlock(size);
  return static_cast<bool>(data_);
}

// Reads from the file's current position. On false PicResult names the stage and the file may
// still be open, so callers go through Fail.
bool TPicture::LoadFixed(platform::File& f, std::uint16_t size) {
  size_ = size;
  PicResult = kPicNoMemory;
  if (!Allocate(size_)) return false;
  PicResult = kPicReadFailed;
  if (!screen::TryRead(f, MutableData(), size_)) return false;
  return Close(f);
}

PPicture TPalettePic::Load(platform::File& f) {
  auto pic = std::make_unique<TPalettePic>();
  if (!pic->LoadFixed(f, kPaletteBytes)) return Fail(f);
  return pic;
}

void TPalettePic::Draw(std::int16_t, std::int16_t) {
  if (!Data() || Size() < kPaletteBytes) return;
  std::memcpy(CurPalette.data(), Data(), kPaletteBytes);
  screen::SetAllPalette(CurPalette);
}

PPicture TScreenPic::Load(platform::File& f) {
  auto pic = std::make_unique<TScreenPic>();
  if (!pic->LoadFixed(f, kScreenBytes)) return Fail(f);
  return pic;
}

void TScreenPic::Draw(std::int16_t x, std::int16_t y) {
  // Done leaves size_ unchanged, so this test doesn't prove a block is held; ScreenPut checks the
  // pointer.
  if (Size() == kScreenBytes) ScreenPut(Data(), x, y);
}

PPicture TImagePic::Load(platform::File& f) {
  auto pic = std::make_unique<TImagePic>();
  PicResult = kPicReadFailed;
  std::uint16_t w = 0;
  std::uint16_t h = 0;
  if (!ReadWord(f, w) || !ReadWord(f, h)) return Fail(f);
  // The block keeps the file's own header words, so a picture larger than the
  // screen (or an empty one) is refused rather than cut.
  if (w == 0 || h == 0 || w > kMaxImageWidth || h > kMaxImageHeight) {
    BadContents("holds an image of no size or larger than the screen");
    return Fail(f);
  }
  // The limits above keep this at 320 * 200 + 4 = 64004 at most, inside 16 bits; unchecked sizes
  // could wrap and give too small a block.
  pic->size_ = static_cast<std::uint16_t>(w * h + 4);
  PicResult = kPicNoMemory;
  if (!pic->Allocate(pic->size_)) return Fail(f);
  PicResult = kPicReadFailed;
  // Goes back to just after the type word, so that width and height are read again as the block's
  // first four bytes.
  if (!screen::TrySeek(f, 2)) return Fail(f);
  if (!screen::TryRead(f, pic->MutableData(), pic->size_)) return Fail(f);
  if (!Close(f)) return Fail(f);
  return pic;
}

void TImagePic::Draw(std::int16_t x, std::int16_t y) {
  screen::PutImage(x, y, Bytes(), static_cast<std::uint8_t>(screen::Graph.WriteMode));
}

PPicture TDrawingPic::Load(platform::File& f) {
  auto pic = std::make_unique<TDrawingPic>();
  PicResult = kPicReadFailed;
  std::uint16_t n = 0;
  if (!ReadWord(f, n)) return Fail(f);
  // An empty list takes no block; Data stays nil and Draw replays nothing.
  if (n == 0) {
    if (!Close(f)) return Fail(f);
    return pic;
  }
  if (!pic->LoadFixed(f, n)) return Fail(f);
  return pic;
}

void TDrawingPic::Draw(std::int16_t x, std::int16_t y) {
  // Cleared even for an empty list, so ReportListFault can't see the error of an earlier drawing.
  ListError = kListOk;
  if (MutableData()) ReplayList(MutableData(), Size(), x, y);
}

PPicture TPackedScreenPic::Load(platform::File& f) {
  auto pic = std::make_unique<TPackedScreenPic>();
  PicResult = kPicNoMemory;
  // The whole screen is reserved before the packed bytes, and both blocks are held until unpacking
  // ends.
  if (!pic->Allocate(kScreenBytes)) return Fail(f);
  pic->size_ = kScreenBytes;
  platform::HeapBlock packed;
  if (!ReadPacked(f, packed)) return Fail(f);
  if (!Close(f)) return Fail(f);
  // Set ahead of the unpacking as the fault to report if it fails; on success LoadPicture
  // overwrites the code.
  BadContents("does not unpack to a whole screen");
  const auto count = UnpackRuns({packed.Data(), packed.Size()}, {pic->MutableData(), kScreenBytes});
  // A failed unpack gives no value, which compares unequal to any count, so overrun and shortfall
  // are both caught here.
  if (count != std::size_t{kScreenBytes}) return Fail(f);
  return pic;
}

void TPackedScreenPic::Draw(std::int16_t x, std::int16_t y) {
  if (Size() == kScreenBytes) ScreenPut(Data(), x, y);
}

PPicture TPackedImagePic::Load(platform::File& f) {
  auto pic = std::make_unique<TPackedImagePic>();
  PicResult = kPicReadFailed;
  std::uint16_t w = 0;
  std::uint16_t h = 0;
  if (!ReadWord(f, w) || !ReadWord(f, h)) return Fail(f);
  // An empty picture is refused; a larger one is cut to the screen's size.
  if (w == 0 || h == 0) {
    BadContents("holds an image of no size");
    return Fail(f);
  }
  if (w > kMaxImageWidth) w = kMaxImageWidth;
  if (h > kMaxImageHeight) h = kMaxImageHeight;
  pic->size_ = static_cast<std::uint16_t>(w * h + 4);
  PicResult = kPicNoMemory;
  if (!pic->Allocate(pic->size_)) return Fail(f);
  platform::HeapBlock packed;
  if (!ReadPacked(f, packed)) return Fail(f);
  if (!Close(f)) return Fail(f);
  BadContents("does not unpack to a whole image");
  // The block is a four-byte header followed by pixels; 320 by 200 leaves 64000 bytes to unpack,
  // starting at offset 4.
  const std::size_t pixels = std::size_t{pic->size_} - 4;
  const auto count = UnpackRuns({packed.Data(), packed.Size()}, {pic->MutableData() + 4, pixels});
  if (count != pixels) return Fail(f);
  packed.Reset();
  // The header is built from the limited width and height, so it agrees with size_.
  PutWord(pic->MutableData(), w);
  PutWord(pic->MutableData() + 2, h);
  return pic;
}

void TPackedImagePic::Draw(std::int16_t x, std::int16_t y) {
  screen::PutImage(x, y, Bytes(), static_cast<std::uint8_t>(screen::Graph.WriteMode));
}

// The loaders test for an empty block after each request and count on this hook being in place.
void InitPictures() { platform::SetHeapError(PictureHeapError); }

namespace {

PPicture LoadPictureFile(const std::string& name) {
  PicResult = kPicOpenFailed;
  platform::File f;
  f.Assign(name);
  if (!screen::TryOpen(f)) return nullptr;
  PicResult = kPicReadFailed;
  std::uint16_t type = 0;
  if (!ReadWord(f, type)) return Fail(f);
  switch (type) {
    case kTypePalette:
      return TPalettePic::Load(f);
    case kTypeScreen:
      return TScreenPic::Load(f);
    case kTypeImage:
      return TImagePic::Load(f);
    case kTypeDrawing:
      return TDrawingPic::Load(f);
    case kTypePackedScreen:
      return TPackedScreenPic::Load(f);
    case kTypePackedImage:
      return TPackedImagePic::Load(f);
    default:
      BadContents("is not a picture or palette file");
      return Fail(f);
  }
}

}  // namespace

// A nil result without a report means the heap was short; PicResult then holds kPicNoMemory.
PPicture LoadPicture(const std::string& name) {
  PPicture pic = LoadPictureFile(name);
  if (pic) {
    PicResult = kPicOk;
  } else if (const std::string fault = LoadFault(); !fault.empty()) {
    platform::ReportDamagedFile(name, fault);
  }
  return pic;
}

void ShowPicture(const std::string& name, std::int16_t x, std::int16_t y) {
  PPicture pic = LoadPicture(name);
  if (!pic) return;
  pic->Draw(x, y);
  ReportListFault(*pic, name);
  pic->Done();
}

void ReportListFault(const TPicture& pic, const std::string& name) {
  // Other kinds don't reset ListError when drawn, so without the kind test an old list error would
  // be pinned on them.
  if (pic.Kind() == PicKind::kDrawing && ListError == kListBadRecord)
    platform::ReportDamagedFile(name,
                                "holds a drawing record of an unknown code, or one cut short or overlapping the next");
}

void ScreenPut(const std::uint8_t* buf, std::int16_t x, std::int16_t y) {
  // Worked in 32 bits, as 320 * y can pass the 16-bit range. For x = 10, y = 2 the offset is 650:
  // the first 63350 bytes go to 650 onwards, and the last 650 wrap to the start of video memory.
  const std::int32_t o = std::int32_t{x} + 320 * std::int32_t{y};
  if (!buf || o < 0 || o >= kScreenBytes) return;
  const auto off = static_cast<std::size_t>(o);
  std::uint8_t* v = platform::VideoMemory();
  std::memcpy(v + off, buf, kScreenBytes - off);
  if (off) std::memcpy(v, buf + (kScreenBytes - off), off);
}

}  // namespace pictures
