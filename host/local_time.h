// The host machine's local time, where the PC's clock starts.
#pragma once

#include <cstdint>

namespace host {

// Nanoseconds since local midnight.
std::uint64_t LocalTimeOfDayNs();

}  // namespace host
