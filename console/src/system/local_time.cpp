/*
 * Takes one reading of the system clock and derives both the whole seconds and the hundredths from
 * it, so the two cannot come from different moments.
 */
#include <chrono>
#include <ctime>

#include "system/clock.hpp"

namespace console::detail {

time_of_day local_time_of_day() {
  const auto now = std::chrono::system_clock::now();
  const std::time_t seconds = std::chrono::system_clock::to_time_t(now);
  std::tm local{};
  localtime_r(&seconds, &local);
  // The milliseconds within the second, later cut to hundredths: 987 gives 98.
  const auto millis =
      std::chrono::duration_cast<std::chrono::milliseconds>(now.time_since_epoch()).count() % 1000;
  // A leap second counts as the 59th.
  return {static_cast<std::uint8_t>(local.tm_hour), static_cast<std::uint8_t>(local.tm_min),
          static_cast<std::uint8_t>(local.tm_sec > 59 ? 59 : local.tm_sec),
          static_cast<std::uint8_t>(millis / 10)};
}

}  // namespace console::detail
