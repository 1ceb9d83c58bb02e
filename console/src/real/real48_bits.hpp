// The 6-byte layout of real48, to and from the engine's unpacked form.
#pragma once

#include <cstddef>
#include <cstdint>

#include "console/real48.hpp"
#include "real/unpacked.hpp"

namespace console {

// Lets the engine's files read and make a real48 as one 48-bit number, byte 0 lowest.
struct real48_access {
  static constexpr std::uint64_t word(const real48& x) {
    return x.low_ | (std::uint64_t{x.high_} << 32);
  }
  static constexpr real48 make(std::uint64_t word) {
    real48 x;
    x.low_ = static_cast<std::uint32_t>(word);
    x.high_ = static_cast<std::uint16_t>(word >> 32);
    return x;
  }
};

}  // namespace console

namespace console::real_engine {

inline constexpr std::int32_t real48_bias = 129;
inline constexpr std::uint64_t real48_fraction_mask = (std::uint64_t{1} << 39) - 1;

constexpr unpacked unpack(const real48& x) {
  const std::uint64_t word = real48_access::word(x);
  const auto exponent_byte = static_cast<std::int32_t>(word & 0xFF);
  if (exponent_byte == 0) {
    return unpacked{};
  }
  const std::uint64_t low40 = word >> 8;
  const bool negative = (low40 >> 39) != 0;
  const std::uint64_t significand = ((low40 & real48_fraction_mask) | (std::uint64_t{1} << 39))
                                    << 24;
  return unpacked{kind::finite, negative, exponent_byte - real48_bias, significand};
}

// x is zero or finite within the range of real48, its significand already rounded to 40 bits.
constexpr real48 pack_real48(const unpacked& x) {
  if (x.category != kind::finite) {
    return real48{};
  }
  const std::uint64_t low40 =
      ((x.significand >> 24) & real48_fraction_mask) | (x.negative ? std::uint64_t{1} << 39 : 0);
  return real48_access::make((low40 << 8) | static_cast<std::uint64_t>(x.exponent + real48_bias));
}

}  // namespace console::real_engine
