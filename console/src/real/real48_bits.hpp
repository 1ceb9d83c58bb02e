// The 6-byte layout of real48, to and from the engine's unpacked form.
#pragma once

#include <cstdint>

#include "console/real48.hpp"
#include "real/unpacked.hpp"

namespace console::real_engine {

inline constexpr std::int32_t real48_bias = 129;
inline constexpr std::uint64_t real48_fraction_mask = (std::uint64_t{1} << 39) - 1;

constexpr unpacked unpack(const real48::byte_array& bytes) {
  if (bytes[0] == 0) {
    return unpacked{};
  }
  std::uint64_t low40 = 0;
  for (int i = 5; i >= 1; --i) {
    low40 = (low40 << 8) | bytes[static_cast<std::size_t>(i)];
  }
  const bool negative = (low40 >> 39) != 0;
  const std::uint64_t significand = ((low40 & real48_fraction_mask) | (std::uint64_t{1} << 39))
                                    << 24;
  return unpacked{kind::finite, negative, bytes[0] - real48_bias, significand};
}

// x is zero or finite within the range of real48, its significand already rounded to 40 bits.
constexpr real48::byte_array pack_real48(const unpacked& x) {
  real48::byte_array bytes{};
  if (x.category != kind::finite) {
    return bytes;
  }
  bytes[0] = static_cast<std::uint8_t>(x.exponent + real48_bias);
  const std::uint64_t low40 =
      ((x.significand >> 24) & real48_fraction_mask) | (x.negative ? std::uint64_t{1} << 39 : 0);
  for (std::size_t i = 1; i <= 5; ++i) {
    bytes[i] = static_cast<std::uint8_t>(low40 >> (8 * (i - 1)));
  }
  return bytes;
}

}  // namespace console::real_engine
