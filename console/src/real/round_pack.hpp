// The one place where an exact result becomes a value of the type: rounding by the type's
// rule, then the checks for overflow and for results too small to keep.
#pragma once

#include <cstdint>

#include "real/formats.hpp"
#include "real/wide.hpp"

namespace console::real_engine {

// `significand` has bit 127 set and bit 0 holds the sticky bit of everything computed below it;
// the exact value lies in significand x 2^(exponent - 127), sticky included. Rounding happens
// before the range checks, with an unbounded exponent: a value that rounds up to the smallest
// normal number is that number, and one that rounds past the largest overflows.
template <class F>
constexpr result round_pack(bool negative, std::int32_t exponent, u128 significand) {
  std::int32_t shift = 128 - F::precision;
  std::int32_t lsb_exponent = exponent - (F::precision - 1);
  if constexpr (F::has_subnormals) {
    if (exponent < F::min_exponent) {
      const std::int32_t below = F::min_exponent - exponent;
      if (below > F::precision) {
        return zero_result<F>(negative);  // under half of the smallest subnormal
      }
      shift += below;
      lsb_exponent = F::min_exponent - (F::precision - 1);
    }
  }
  const u128 half = u128{1} << (shift - 1);
  u128 kept = shift == 128 ? 0 : significand >> shift;
  const u128 rest = shift == 128 ? significand : significand & ((u128{1} << shift) - 1);
  bool round_up = false;
  if constexpr (F::rule == rounding::ties_away_from_zero) {
    round_up = rest >= half;
  } else {
    round_up = rest > half || (rest == half && (kept & 1) != 0);
  }
  kept += round_up ? 1 : 0;
  if (kept == 0) {
    return zero_result<F>(negative);
  }
  const int width = bit_width_of(kept);
  const std::int32_t leading_exponent = lsb_exponent + width - 1;
  if (leading_exponent > F::max_exponent) {
    return failed(outcome::overflow);
  }
  if constexpr (!F::has_subnormals) {
    if (leading_exponent < F::min_exponent) {
      return zero_result<F>(negative);
    }
  }
  const auto aligned = width > 64 ? static_cast<std::uint64_t>(kept >> (width - 64))
                                  : static_cast<std::uint64_t>(kept) << (64 - width);
  return result{unpacked{kind::finite, negative, leading_exponent, aligned}, outcome::ok};
}

}  // namespace console::real_engine
