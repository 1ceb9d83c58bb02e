// The parameters that make one engine serve both real types.
#pragma once

#include <cstdint>

#include "real/unpacked.hpp"

namespace console::real_engine {

enum class rounding : std::uint8_t {
  ties_away_from_zero,
  ties_to_even,
};

// Exponents are those of the leading bit: the largest finite value is just below
// 2^(max_exponent + 1), the smallest normal one is 2^min_exponent.
struct real48_format {
  static constexpr int precision = 40;
  static constexpr std::int32_t min_exponent = -128;
  static constexpr std::int32_t max_exponent = 126;
  static constexpr rounding rule = rounding::ties_away_from_zero;
  static constexpr bool has_subnormals = false;
  static constexpr bool has_signed_zero = false;
  // 0/0 counts as a zero divisor (200), not as an invalid operation.
  static constexpr bool zero_by_zero_is_invalid = false;
};

struct real80_format {
  static constexpr int precision = 64;
  static constexpr std::int32_t min_exponent = -16382;
  static constexpr std::int32_t max_exponent = 16383;
  static constexpr rounding rule = rounding::ties_to_even;
  static constexpr bool has_subnormals = true;
  static constexpr bool has_signed_zero = true;
  static constexpr bool zero_by_zero_is_invalid = true;
};

template <class F>
constexpr unpacked zero_of(bool negative) {
  return unpacked{kind::zero, F::has_signed_zero && negative, 0, 0};
}

constexpr unpacked infinity_of(bool negative) {
  return unpacked{kind::infinite, negative, 0, std::uint64_t{1} << 63};
}

template <class F>
constexpr result zero_result(bool negative) {
  return result{zero_of<F>(negative), outcome::ok};
}

constexpr result failed(outcome status) {
  return result{unpacked{}, status};
}

}  // namespace console::real_engine
