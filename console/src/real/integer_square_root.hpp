// Integer square roots for the real engine: floor(sqrt(x)) without floating point.
#pragma once

#include <array>
#include <cstdint>

#include "real/wide.hpp"

namespace console::real_engine {

namespace detail {

// Bit by bit; only used to build the table below.
constexpr std::uint64_t slow_square_root(std::uint64_t x) {
  std::uint64_t root = 0;
  for (std::uint64_t bit = std::uint64_t{1} << 62; bit != 0; bit >>= 2) {
    if (x >= root + bit) {
      x -= root + bit;
      root = (root >> 1) + bit;
    } else {
      root >>= 1;
    }
  }
  return root;
}

// For x in [2^62, 2^64): an upper bound of sqrt(x) from its top 8 bits, within 1/128.
constexpr std::array<std::uint32_t, 256> make_root_estimates() {
  std::array<std::uint32_t, 256> table{};
  for (std::size_t top = 64; top < 256; ++top) {
    const std::uint64_t above = (std::uint64_t{top} + 1)
                                << 56;  // above every x with these top bits
    const std::uint64_t root = top == 255 ? 0xFFFFFFFFu : slow_square_root(above) + 1;
    table[top] = static_cast<std::uint32_t>(root);
  }
  return table;
}

inline constexpr std::array<std::uint32_t, 256> root_estimates = make_root_estimates();

}  // namespace detail

// x in [2^62, 2^64); the root lies in [2^31, 2^32). Newton's steps from an upper bound fall
// monotonically to the floor of the root.
constexpr std::uint32_t square_root_64(std::uint64_t x) {
  std::uint64_t root = detail::root_estimates[x >> 56];
  for (;;) {
    const std::uint64_t next = (root + x / root) >> 1;
    if (next >= root) {
      return static_cast<std::uint32_t>(root);
    }
    root = next;
  }
}

// x in [2^126, 2^128); the root lies in [2^63, 2^64). The root of the top half gives 32 bits;
// one division gives the next 32, which may be a little too large; the products correct them.
constexpr std::uint64_t square_root_128(u128 x) {
  const auto high = static_cast<std::uint64_t>(x >> 64);
  const std::uint64_t top = square_root_64(high);
  const u128 rest = x - (u128{top * top} << 64);  // below 2^97
  // rest / (2 top 2^32), with numerator and divisor halved so that both fit 64 bits.
  u128 root = (u128{top} << 32) + static_cast<std::uint64_t>(rest >> 33) / top;
  if (root > UINT64_MAX) {
    root = UINT64_MAX;
  }
  while (root * root > x) {
    root -= 1;
  }
  while (root < UINT64_MAX && (root + 1) * (root + 1) <= x) {
    root += 1;
  }
  return static_cast<std::uint64_t>(root);
}

}  // namespace console::real_engine
