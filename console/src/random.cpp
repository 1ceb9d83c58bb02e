/*
 * Steps a 32-bit linear congruential state and scales it to a range; equal states give equal
 * sequences until the clock reseeds.
 */
#include "console/random.hpp"

#include "session.hpp"

namespace console {

std::uint32_t random_state = 0;

std::uint16_t random_below(std::uint16_t n) {
  random_state = random_state * 134775813u + 1u;
  const std::uint64_t product = static_cast<std::uint64_t>(random_state) * n;
  // The high half is below n: state 0x80000000 and n = 6 give 3.
  return static_cast<std::uint16_t>(product >> 32);
}

void seed_from_clock() {
  const time_of_day now = detail::current().dev.time_now();
  random_state = (static_cast<std::uint32_t>(now.second) << 24) |
                 (static_cast<std::uint32_t>(now.hundredths) << 16) |
                 (static_cast<std::uint32_t>(now.hour) << 8) | now.minute;
}

}  // namespace console
