// The packer for the run-length code of runs.h (used by the picture compiler).
#pragma once

#include <cstdint>
#include <span>
#include <vector>

namespace pictures {

// Packs `pixels` so that UnpackRuns gives them back exactly.
std::vector<std::uint8_t> PackRuns(std::span<const std::uint8_t> pixels);

}  // namespace pictures
