/*
 * Turns the local hour, minute and second into nanoseconds, so the result moves in whole seconds.
 */
#include "host/local_time.h"

#include <ctime>

namespace host {

std::uint64_t LocalTimeOfDayNs() {
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  return (std::uint64_t(local.tm_hour) * 3600 + std::uint64_t(local.tm_min) * 60 + std::uint64_t(local.tm_sec)) *
         1000000000u;
}

}  // namespace host
