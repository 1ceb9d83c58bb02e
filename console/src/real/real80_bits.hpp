// The extended layout of real80 (significand word and sign/exponent word), to and from the
// engine's unpacked form.
#pragma once

#include <bit>
#include <cstdint>

#include "console/real80.hpp"
#include "real/formats.hpp"
#include "real/unpacked.hpp"

namespace console::real_engine {

inline constexpr std::int32_t real80_bias = 16383;
inline constexpr std::uint16_t real80_exponent_mask = 0x7FFF;
inline constexpr std::uint64_t integer_bit = std::uint64_t{1} << 63;

struct real80_fields {
  std::uint64_t significand = 0;
  std::uint16_t sign_exponent = 0;
};

// Exponent field 0 with the integer bit set (a pseudo-denormal) is read as the hardware reads
// it, as a denormal; an unnormal (integer bit clear above exponent 0), a pseudo-infinity or a
// NaN is invalid.
constexpr unpacked unpack(const real80_fields& x) {
  const bool negative = (x.sign_exponent >> 15) != 0;
  const std::int32_t field = x.sign_exponent & real80_exponent_mask;
  if (field == 0) {
    if (x.significand == 0) {
      return unpacked{kind::zero, negative, 0, 0};
    }
    const int shift = std::countl_zero(x.significand);
    return unpacked{kind::finite, negative, real80_format::min_exponent - shift,
                    x.significand << shift};
  }
  if (field == real80_exponent_mask) {
    const kind category = x.significand == integer_bit ? kind::infinite : kind::invalid;
    return unpacked{category, negative, 0, x.significand};
  }
  if ((x.significand & integer_bit) == 0) {
    return unpacked{kind::invalid, negative, 0, x.significand};
  }
  return unpacked{kind::finite, negative, field - real80_bias, x.significand};
}

// x is zero, infinite or finite within the range, already rounded (subnormals too).
constexpr real80_fields pack_real80(const unpacked& x) {
  const auto sign = static_cast<std::uint16_t>(x.negative ? 0x8000 : 0);
  switch (x.category) {
    case kind::zero:
      return real80_fields{0, sign};
    case kind::infinite:
      return real80_fields{integer_bit, static_cast<std::uint16_t>(sign | real80_exponent_mask)};
    case kind::invalid:
      return real80_fields{0xC000000000000000u, static_cast<std::uint16_t>(0xFFFF)};
    case kind::finite:
      break;
  }
  if (x.exponent < real80_format::min_exponent) {
    const std::int32_t shift = real80_format::min_exponent - x.exponent;  // 1 to 63
    return real80_fields{x.significand >> shift, sign};
  }
  return real80_fields{x.significand,
                       static_cast<std::uint16_t>(sign | (x.exponent + real80_bias))};
}

}  // namespace console::real_engine

namespace console {

// Lets the engine's files reach the two words of a real80.
struct real80_access {
  static constexpr real_engine::real80_fields fields(const real80& x) {
    return real_engine::real80_fields{x.significand_, x.sign_exponent_};
  }
  static constexpr real80 make(const real_engine::real80_fields& fields) {
    real80 x;
    x.significand_ = fields.significand;
    x.sign_exponent_ = fields.sign_exponent;
    return x;
  }
};

}  // namespace console
