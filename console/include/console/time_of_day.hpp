// A time of day to the hundredth of a second, as a device tells it.
#pragma once

#include <cstdint>

namespace console {

struct time_of_day {
  std::uint8_t hour = 0;
  std::uint8_t minute = 0;
  std::uint8_t second = 0;
  std::uint8_t hundredths = 0;
  friend bool operator==(const time_of_day&, const time_of_day&) = default;
};

}  // namespace console
