// The run-length code of packed pictures: literals of up to 127 bytes and runs
// that repeat the last literal byte.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>

namespace pictures {

// Control byte: bit 7 set for a run, low seven bits the count.
inline constexpr std::uint8_t kRunFlag = 0x80;
inline constexpr std::uint8_t kMaxItemCount = 0x7F;

// Unpacks `src` into `dst`. Gives the number of bytes written, or nothing when
// an item would read past `src` or write past `dst` (the failure mark). A run
// before any literal repeats 0x00.
std::optional<std::size_t> UnpackRuns(std::span<const std::uint8_t> src, std::span<std::uint8_t> dst);

}  // namespace pictures
