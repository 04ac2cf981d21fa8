/*
 * Interprets a byte list of drawing commands, either painting each record on the screen or
 * shifting its coordinates in place. Walk steps through the records, finds each one's row in
 * kCmdTable, checks that its fields fit, and hands it to a visitor: DrawList calls the row's draw
 * function, MoveList adds to the row's coordinate offsets. ReplayList combines them as move, draw,
 * move back. The list being replayed and its error state are globals, which nested pictures also
 * use, so they are saved and restored around each replay.
 */
#include "pictures/draw_list.h"

#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "pictures/effects.h"
#include "pictures/picture.h"
#include "platform/filesystem.h"
#include "platform/power_on.h"
#include "screen/fonts.h"
#include "screen/shapes.h"
#include "screen/vga_draw.h"

namespace pictures {

std::uint8_t* CurList = nullptr;
std::uint16_t CurListSize = 0;
std::uint16_t ListError = kListOk;

namespace {

// One record as the walk sees it: its first byte and the bytes it may read.
struct Record {
  std::uint8_t* at;
  std::uint32_t size;  // the bytes its fields occupy

  // The accessors do not check the offset. They rely on FieldsSize having found the command's
  // fields inside the list, so a draw function may read no further than its table row declares.
  std::uint8_t Byte(std::uint32_t o) const { return at[o]; }
  // Low byte first: the bytes 2C 01 give 0x012C, which is 300.
  std::uint16_t Word(std::uint32_t o) const { return static_cast<std::uint16_t>(at[o] | at[o + 1] << 8); }
  std::int16_t Int(std::uint32_t o) const { return static_cast<std::int16_t>(Word(o)); }
  // The sum wraps modulo 65536, so adding d and later -d restores the same bytes. A stored -2
  // (0xFFFE) plus 5 becomes 3.
  void Add(std::uint32_t o, std::int16_t d) const {
    const auto w = static_cast<std::uint16_t>(Word(o) + static_cast<std::uint16_t>(d));
    at[o] = static_cast<std::uint8_t>(w & 0xFF);
    at[o + 1] = static_cast<std::uint8_t>(w >> 8);
  }
};

enum class Layout : std::uint8_t {
  kFixed,    // `fixed` bytes
  kCounted,  // count N at 4, then N entries of `entry` bytes after `fixed`
  kText,     // a counted string at 12
};

// An X word at an offset; the Y word follows it.
using PointOffsets = std::vector<std::uint8_t>;

// Describes a record's shape for both the size check and the move. In a counted record, fixed is
// also the offset of the first entry, so it must agree with the start offset in the draw function.
struct Command {
  std::uint8_t code0, code1;
  Layout layout;
  std::uint16_t fixed;
  std::uint16_t entry;
  PointOffsets points;        // in the fixed part
  PointOffsets entry_points;  // in each entry
  void (*draw)(const Record&);
};

// Every command that fills sets its background for the fill and puts it back to 0.
void FillStyle(std::uint8_t bg, std::uint8_t pattern, std::uint8_t fill) {
  screen::SetBkColor(bg);
  screen::SetFillStyle(pattern, fill);
}

// Each point takes 4 bytes, so point 2 of a list starting at 10 has its X at 18 and its Y at 20. A
// count of 0 gives an empty vector.
std::vector<screen::PointType> Points(const Record& r, std::uint32_t from, std::uint16_t n) {
  std::vector<screen::PointType> pts(n);
  for (std::uint32_t i = 0; i < n; ++i) pts[i] = {r.Int(from + 4 * i), r.Int(from + 4 * i + 2)};
  return pts;
}

void DrawPixels(const Record& r) {
  const std::uint16_t n = r.Word(4);
  for (std::uint32_t i = 0, o = 6; i < n; ++i, o += 5) screen::PutPixel(r.Int(o), r.Int(o + 2), r.Byte(o + 4));
}

// The dots share the colour byte at 6, so entries start at 7 and take 4 bytes, where DrawPixels
// has 5-byte entries that carry their own colour.
void DrawDots(const Record& r) {
  const std::uint16_t n = r.Word(4);
  for (std::uint32_t i = 0, o = 7; i < n; ++i, o += 4) screen::PutPixel(r.Int(o), r.Int(o + 2), r.Byte(6));
}

// The name field: up to 14 bytes, ending at the first zero.
std::string PictureName(const Record& r) {
  std::string name;
  // A name that fills its 14 bytes has no zero, so the bound stops the loop before the X word at
  // 18.
  for (std::uint32_t i = 4; i < 18 && r.Byte(i) != 0; ++i) name.push_back(static_cast<char>(r.Byte(i)));
  return name;
}

void DrawPicture(const Record& r) {
  const std::string name = PictureName(r);
  // Only a plain file name of the data folder is opened.
  if (!platform::IsPlainDosName(name)) {
    PicResult = kPicOpenFailed;
    ListError = kListPictureFailed;
    return;
  }
  PPicture pic = LoadPicture(name);
  if (!pic) {
    ListError = kListPictureFailed;
    return;
  }
  // Cleared so that the check after the drawing sees only what this picture caused.
  ListError = kListOk;
  pic->Draw(r.Int(18), r.Int(20));
  ReportListFault(*pic, name);
  pic->Done();
  // A nested list that did not draw whole counts as a failed picture.
  if (ListError != kListOk) ListError = kListPictureFailed;
}

void DrawLines(const Record& r) {
  screen::SetColor(r.Byte(6));
  const std::uint16_t n = r.Word(4);
  for (std::uint32_t i = 0, o = 7; i < n; ++i, o += 8) screen::Line(r.Int(o), r.Int(o + 2), r.Int(o + 4), r.Int(o + 6));
}

void DrawRectangle(const Record& r) {
  screen::SetColor(r.Byte(4));
  screen::Rectangle(r.Int(5), r.Int(7), r.Int(9), r.Int(11));
}

void DrawBar(const Record& r) {
  FillStyle(r.Byte(5), r.Byte(6), r.Byte(4));
  screen::Bar(r.Int(7), r.Int(9), r.Int(11), r.Int(13));
  screen::SetBkColor(0);
}

void DrawCircle(const Record& r) {
  screen::SetColor(r.Byte(4));
  screen::Circle(r.Int(5), r.Int(7), r.Word(9));
}

void DrawEllipse(const Record& r) {
  screen::SetColor(r.Byte(4));
  screen::Ellipse(r.Int(5), r.Int(7), r.Word(9), r.Word(11));
}

void DrawFillEllipse(const Record& r) {
  screen::SetColor(r.Byte(4));
  FillStyle(r.Byte(6), r.Byte(7), r.Byte(5));
  screen::FillEllipse(r.Int(8), r.Int(10), r.Word(12), r.Word(14));
  screen::SetBkColor(0);
}

void DrawFillArea(const Record& r) {
  FillStyle(r.Byte(5), r.Byte(6), r.Byte(4));
  screen::FillSameColor(r.Int(7), r.Int(9));
  screen::SetBkColor(0);
}

void DrawFillPoly(const Record& r) {
  const std::uint16_t n = r.Word(4);
  screen::SetColor(r.Byte(6));
  FillStyle(r.Byte(8), r.Byte(9), r.Byte(7));
  screen::FillPoly(n, Points(r, 10, n));
  screen::SetBkColor(0);
}

void DrawPolyline(const Record& r) {
  const std::uint16_t n = r.Word(4);
  screen::SetColor(r.Byte(6));
  // The cast cannot turn the count negative: a list has at most 65535 bytes, and at 4 bytes a
  // point that leaves room for 16382 points.
  screen::DrawPoly(static_cast<std::int16_t>(n), Points(r, 7, n));
}

void DrawText(const Record& r) {
  // Only CopyPut is exchanged for SkipZeroPut, and it is put back at the end. Another write mode
  // set by the caller stays in force for the text.
  const bool copy = screen::GetWriteMode() == screen::CopyPut;
  if (copy) screen::SetWriteMode(screen::SkipZeroPut);
  screen::SetTextJustify(screen::LeftText, screen::TopText);
  screen::SetColor(r.Byte(6));
  screen::SetBkColor(r.Byte(7));
  screen::SetTextStyle(1, r.Byte(4) != 0 ? screen::HorizDir : screen::VertDir, r.Byte(5));
  // A view into the record, not a copy. The length byte at 12 is the one FieldsSize added to the
  // record's size, so the characters from 13 on are within the list.
  const std::string_view text(reinterpret_cast<const char*>(r.at + 13), r.Byte(12));
  screen::OutTextXY(r.Int(8), r.Int(10), text);
  screen::SetBkColor(0);
  screen::SetTextStyle(1, screen::HorizDir, 1);
  if (copy) screen::SetWriteMode(screen::CopyPut);
}

void DrawCopyArea(const Record& r) {
  CopyArea(r.Int(4), r.Int(6), r.Int(8), r.Int(10), r.Int(12), r.Int(14), r.Int(16), r.Int(18), r.Byte(20));
}

// The effect is a template argument because a table row holds a plain function pointer. Each area
// effect thus gets its own function of the type that Command::draw needs.
template <void (*Effect)(std::int16_t, std::int16_t, std::int16_t, std::int16_t)>
void DrawEffect(const Record& r) {
  Effect(r.Int(4), r.Int(6), r.Int(8), r.Int(10));
}

void DrawRecolour(const Record& r) {
  FillStyle(r.Byte(5), r.Byte(6), r.Byte(4));
  RecolourArea(r.Int(7), r.Int(9), r.Int(11), r.Int(13), r.Byte(15));
  screen::SetBkColor(0);
}

void DrawTint(const Record& r) { TintArea(r.Int(5), r.Int(7), r.Int(9), r.Int(11), r.Byte(4)); }

void DrawGradient(const Record& r) { GradientBox(r.Int(6), r.Int(8), r.Int(10), r.Int(12), r.Byte(4), r.Byte(5)); }

void DrawBlend(const Record& r) { BlendArea(r.Int(4), r.Int(6), r.Int(8), r.Int(10), r.Byte(12)); }

void DrawSlant(const Record& r) { SlantArea(r.Int(4), r.Int(6), r.Int(8), r.Int(10), r.Int(12), r.Int(14), r.Int(16)); }

void DrawRotate(const Record& r) {
  RotateArea(r.Int(4), r.Int(6), r.Int(8), r.Int(10), r.Int(12), r.Int(14), r.Word(16));
}

void DrawDitherBox(const Record& r) {
  // The mode is not put back, so the records that follow also draw with CopyPut.
  screen::SetWriteMode(screen::CopyPut);
  DitherBox(r.Int(6), r.Int(8), r.Int(10), r.Int(12), r.Byte(4), r.Byte(5), 5);
}

void DrawGradEllipse(const Record& r) {
  screen::SetWriteMode(screen::CopyPut);
  GradientEllipse(r.Int(6), r.Int(8), r.Word(10), r.Word(12), r.Byte(4), r.Byte(5));
}

void DrawDitherEllipse(const Record& r) {
  screen::SetWriteMode(screen::CopyPut);
  DitherEllipse(r.Int(6), r.Int(8), r.Word(10), r.Word(12), r.Byte(4), r.Byte(5), 5);
}

// The number is the offset of the rectangle's first X. The second corner lies 4 bytes further:
// kRect5 covers X at 5 and 9, Y at 7 and 11.
const PointOffsets kRect4 = {4, 8};
const PointOffsets kRect5 = {5, 9};
const PointOffsets kRect6 = {6, 10};
const PointOffsets kRect7 = {7, 11};
const PointOffsets kXY = {0};

// The array size must equal the number of rows. A missing row would leave an empty Command that
// matches the code pair 0, 0 and has a null draw pointer. The point lists above must stay defined
// before the table, which copies them during initialisation. Radii, angles, shifts and colours are
// left out of the offsets because a move must not change them.
const std::array<Command, 29> kCmdTable = {{
    {'P', 0, Layout::kCounted, 6, 5, {}, kXY, DrawPixels},
    {'R', 0, Layout::kCounted, 7, 4, {}, kXY, DrawDots},
    {0, '>', Layout::kFixed, 22, 0, {18}, {}, DrawPicture},
    {'L', 0, Layout::kCounted, 7, 8, {}, {0, 4}, DrawLines},
    {'Q', 0, Layout::kFixed, 13, 0, kRect5, {}, DrawRectangle},
    {'B', 0, Layout::kFixed, 15, 0, kRect7, {}, DrawBar},
    {'O', 0, Layout::kFixed, 11, 0, {5}, {}, DrawCircle},
    {'E', 0, Layout::kFixed, 13, 0, {5}, {}, DrawEllipse},
    {'F', 0, Layout::kFixed, 16, 0, {8}, {}, DrawFillEllipse},
    {'T', 0, Layout::kFixed, 21, 0, {4, 8, 12, 16}, {}, DrawCopyArea},
    {'U', 0, Layout::kFixed, 11, 0, {7}, {}, DrawFillArea},
    {'Y', 0, Layout::kCounted, 10, 4, {}, kXY, DrawFillPoly},
    {'M', 0, Layout::kFixed, 12, 0, kRect4, {}, DrawEffect<SmoothArea>},
    {'D', 0, Layout::kFixed, 12, 0, kRect4, {}, DrawEffect<DimArea>},
    {'G', 0, Layout::kFixed, 12, 0, kRect4, {}, DrawEffect<BrightenArea>},
    {'I', 0, Layout::kFixed, 12, 0, kRect4, {}, DrawEffect<DarkenArea>},
    {'J', 0, Layout::kFixed, 12, 0, kRect4, {}, DrawEffect<LightenArea>},
    {'X', 0, Layout::kFixed, 16, 0, kRect7, {}, DrawRecolour},
    {'Z', 0, Layout::kFixed, 13, 0, kRect5, {}, DrawTint},
    {1, 'Y', Layout::kCounted, 7, 4, {}, kXY, DrawPolyline},
    {'N', 0, Layout::kFixed, 12, 0, kRect4, {}, DrawEffect<NoiseArea>},
    {'H', 0, Layout::kFixed, 14, 0, kRect6, {}, DrawGradient},
    {'S', 0, Layout::kText, 13, 0, {8}, {}, DrawText},
    {0, '2', Layout::kFixed, 13, 0, kRect4, {}, DrawBlend},
    {0, 0x1F, Layout::kFixed, 18, 0, {4, 8, 12}, {}, DrawSlant},
    {0, 0x14, Layout::kFixed, 18, 0, {4, 8, 12}, {}, DrawRotate},
    {0, '#', Layout::kFixed, 14, 0, kRect6, {}, DrawDitherBox},
    {0, 0x12, Layout::kFixed, 14, 0, {6}, {}, DrawGradEllipse},
    {0, '!', Layout::kFixed, 14, 0, {6}, {}, DrawDitherEllipse},
}};

const Command* Find(std::uint8_t c0, std::uint8_t c1) {
  for (const Command& c : kCmdTable) {
    // Both bytes have to match: 'Y', 0 is the filled polygon and 1, 'Y' the polyline.
    if (c.code0 == c0 && c.code1 == c1) return &c;
  }
  return nullptr;
}

// The bytes the record's fields occupy, or 0 when they cannot be read inside
// `left` bytes.
std::uint32_t FieldsSize(const Command& c, const std::uint8_t* at, std::uint32_t left) {
  std::uint32_t need = c.fixed;
  if (c.layout == Layout::kCounted) {
    // Walk has assured only 4 bytes, so the count at 4 and 5 needs its own check before it is
    // read.
    if (left < 6) return 0;
    // Computed in 32 bits, where the largest count cannot overflow. Two lines need 7 + 2 * 8 = 23
    // bytes.
    need += std::uint32_t{c.entry} * static_cast<std::uint32_t>(at[4] | at[5] << 8);
  } else if (c.layout == Layout::kText) {
    if (left < 13) return 0;
    need += at[12];
  }
  return need <= left ? need : 0;
}

// Touches coordinate words only, never the code, length or count. The record therefore keeps its
// size, and a later walk passes through the same records.
void Move(const Command& c, const Record& r, std::int16_t dx, std::int16_t dy) {
  for (std::uint8_t o : c.points) {
    r.Add(o, dx);
    r.Add(o + 2u, dy);
  }
  if (c.layout != Layout::kCounted) return;
  const std::uint16_t n = r.Word(4);
  for (std::uint32_t i = 0, base = c.fixed; i < n; ++i, base += c.entry) {
    for (std::uint8_t o : c.entry_points) {
      r.Add(base + o, dx);
      r.Add(base + o + 2u, dy);
    }
  }
}

// The walk shared by the replay and the move. The list is taken when the walk
// starts, so a nested replay that changes the current list does not end it.
template <typename Visit>
void Walk(std::uint16_t start, Visit visit) {
  std::uint8_t* const list = CurList;
  const std::uint32_t size = list ? CurListSize : 0;
  ListError = kListOk;
  std::uint16_t fault = kListOk;
  // The offset is 32 bits wide because o + len can exceed 65535. In 16 bits it would wrap and the
  // walk could start over.
  for (std::uint32_t o = start; o < size;) {
    const std::uint32_t left = size - o;
    const Command* c = left >= 4 ? Find(list[o], list[o + 1]) : nullptr;
    const std::uint32_t len = c ? static_cast<std::uint32_t>(list[o + 2] | list[o + 3] << 8) : 0;
    const std::uint32_t need = c ? FieldsSize(*c, list + o, left) : 0;
    // A record shorter than its own fields would overlap the next one.
    if (!c || len < 4 || need == 0 || len < need) {
      // A length under 4 must stop the walk too, since a length of 0 would never advance it. This
      // fault replaces an earlier picture failure.
      fault = kListBadRecord;
      break;
    }
    ListError = kListOk;
    // The record gets the size of its fields, not its stated length, which may be larger. The
    // surplus bytes are skipped by the step below.
    visit(*c, Record{list + o, need});
    // A failed picture is remembered but does not end the walk, so the records after it are still
    // visited.
    if (ListError != kListOk) fault = ListError;
    o += len;
  }
  ListError = fault;
}

int replay_depth = 0;

const platform::PowerOnValues kPowerOn(2, "pictures/draw_list", CurList, CurListSize, ListError, replay_depth);

}  // namespace

void DrawList(std::uint16_t start) {
  Walk(start, [](const Command& c, const Record& r) { c.draw(r); });
}

void MoveList(std::uint16_t start, std::int16_t dx, std::int16_t dy) {
  Walk(start, [dx, dy](const Command& c, const Record& r) { Move(c, r, dx, dy); });
}

void ReplayList(std::uint8_t* list, std::uint16_t size, std::int16_t x, std::int16_t y) {
  // Limits lists that include themselves, directly or through others. The return comes before any
  // global but ListError is changed.
  if (replay_depth >= kMaxListDepth) {
    ListError = kListPictureFailed;
    return;
  }
  std::uint8_t* const outer_list = CurList;
  const std::uint16_t outer_size = CurListSize;
  ++replay_depth;
  CurList = list;
  CurListSize = size;
  // The move writes into the caller's bytes, so the list must be writable, and its coordinates are
  // displaced while it is drawn.
  MoveList(0, x, y);
  DrawList(0);
  // Saved here because the move back runs Walk, which resets ListError.
  const std::uint16_t result = ListError;
  CurList = list;
  CurListSize = size;
  // Undoes the first move exactly, even for x = -32768, as the additions wrap. If a bad record
  // stopped the first move, this one stops at the same record.
  MoveList(0, static_cast<std::int16_t>(-x), static_cast<std::int16_t>(-y));
  --replay_depth;
  CurList = outer_list;
  CurListSize = outer_size;
  ListError = result;
}

}  // namespace pictures
