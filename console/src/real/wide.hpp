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

// Shifts right and folds every bit shifted out into bit 0, so that the result still tells
// whether anything below its last bit was lost.
constexpr u128 shift_right_jam(u128 x, std::int32_t count) {
  if (count <= 0) {
    return x;
  }
  if (count >= 128) {
    return x != 0 ? 1 : 0;
  }
  const u128 lost = x & ((u128{1} << count) - 1);
  return (x >> count) | (lost != 0 ? 1 : 0);
}

// Moves the leading bit of a non-zero x to bit 127; returns how far it moved.
constexpr int normalize_left(u128& x) {
  const int shift = 128 - bit_width_of(x);
  x <<= shift;
  return shift;
}

}  // namespace console::real_engine
