// 128-bit unsigned integers for the exact intermediates of the real engine.
#pragma once

#include <bit>
#include <cstdint>

namespace console::real_engine {

__extension__ typedef unsigned __int128 u128;

// Number of significant bits of x (0 for 0).
constexpr int bit_width_of(u128 x) {
  const auto high = static_cast<std::uint64_t>(x >> 64);
  if (high != 0) {
    return 128 - std::countl_zero(high);
  }
  return 64 - std::countl_zero(static_cast<std::uint64_t>(x));
}

// Moves the leading bit of a non-zero x to bit 127; returns how far it moved.
constexpr int normalize_left(u128& x) {
  const int shift = 128 - bit_width_of(x);
  x <<= shift;
  return shift;
}

}  // namespace console::real_engine
