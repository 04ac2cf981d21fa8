/*
 * Builds the instrument table at compile time and hands it out as plain bytes, in the layout that
 * the FM component indexes by program number times record size.
 */
#include "sound/instruments.h"

#include <array>

#include "sound/fm_component.h"

namespace sound {
namespace {

using Record = std::array<std::uint8_t, kFmRecordSize>;

// The records the tunes select, named by program number; every other program
// repeats the nearest one below it (bytes 11 to 15 reserved, zero).
constexpr Record kRecord0 = {0x21, 0x11, 0x4C, 0x00, 0xF1, 0xF2, 0x63, 0x72, 0x00, 0x00, 0x04};
// Bytes 0 to 9 are pairs, first operator then second, and byte 10 goes to the voice's C0h
// register. Bit 0 of byte 10 is clear in all these records, so velocity scales only the second
// operator's level, byte 3.
constexpr Record kRecord2 = {0x72, 0x62, 0x1C, 0x05, 0x51, 0x52, 0x03, 0x13, 0x00, 0x00, 0x0E};
constexpr Record kRecord3 = {0x11, 0x01, 0x8A, 0x40, 0xF1, 0xF1, 0x11, 0xB3, 0x00, 0x00, 0x06};
constexpr Record kRecord5 = {0x31, 0xA1, 0x1C, 0x80, 0x41, 0x92, 0x0B, 0x3B, 0x00, 0x00, 0x0E};
constexpr Record kRecord10 = {0xE1, 0x61, 0x27, 0x80, 0x53, 0x53, 0x8A, 0x57, 0x00, 0x00, 0x04};
constexpr Record kRecord14 = {0x22, 0xF2, 0x8F, 0x40, 0x41, 0x61, 0x03, 0x05, 0x02, 0x01, 0x02};
constexpr Record kRecord29 = {0x21, 0xA1, 0x1C, 0x8B, 0x63, 0x63, 0x13, 0x32, 0x00, 0x00, 0x0C};
constexpr Record kRecord39 = {0x41, 0x11, 0x8E, 0x00, 0x63, 0x31, 0x01, 0x74, 0x00, 0x00, 0x08};

// The position is the program number: programs 5 to 9 share kRecord5, and 39 to 42 share
// kRecord39.
constexpr std::array<Record, kInstrumentCount> kTable = {
    kRecord0,  kRecord0,  kRecord2,  kRecord3,  kRecord3,  kRecord5,  kRecord5,  kRecord5,  kRecord5,
    kRecord5,  kRecord10, kRecord10, kRecord10, kRecord10, kRecord14, kRecord14, kRecord14, kRecord14,
    kRecord14, kRecord14, kRecord14, kRecord14, kRecord14, kRecord14, kRecord14, kRecord14, kRecord14,
    kRecord14, kRecord14, kRecord29, kRecord29, kRecord29, kRecord29, kRecord29, kRecord29, kRecord29,
    kRecord29, kRecord29, kRecord29, kRecord39, kRecord39, kRecord39, kRecord39};

// Records are laid out back to back.
static_assert(sizeof(kTable) == kInstrumentCount * kFmRecordSize);

}  // namespace

// The table has static storage, so the FM component can keep this view for as long as it likes.
std::span<const std::uint8_t> ProgramInstruments() {
  return {reinterpret_cast<const std::uint8_t*>(kTable.data()), sizeof(kTable)};
}

}  // namespace sound
