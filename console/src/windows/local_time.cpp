/*
 * Reads the system's local time into byte-sized fields, with milliseconds cut to hundredths: 987
 * becomes 98.
 */
#include <windows.h>

#include "system/clock.hpp"

namespace console::detail {

time_of_day local_time_of_day() {
  SYSTEMTIME now{};
  GetLocalTime(&now);
  return {static_cast<std::uint8_t>(now.wHour), static_cast<std::uint8_t>(now.wMinute),
          static_cast<std::uint8_t>(now.wSecond > 59 ? 59 : now.wSecond),
          static_cast<std::uint8_t>(now.wMilliseconds / 10)};
}

}  // namespace console::detail
