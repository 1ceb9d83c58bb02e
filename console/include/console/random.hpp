// The suite's pseudo-random generator. Its exact sequence is part of the programs' behaviour.
#pragma once

#include <cstdint>

namespace console {

// The generator state: 0 at every program start.
extern std::uint32_t random_state;

// Advances the state (state * 134775813 + 1 mod 2^32), then gives the high 32 bits of the
// 48-bit product state * n: a number from 0 to n - 1, and 0 when n is 0.
std::uint16_t random_below(std::uint16_t n);

// state := second * 2^24 + hundredths * 2^16 + hour * 2^8 + minute, from the time of day.
void seed_from_clock();

}  // namespace console
