// The one place where an exact result becomes a value of the type: rounding by the type's
// rule, then the checks for overflow and for results too small to keep.
#pragma once

#include <cstdint>

#include "real/formats.hpp"
#include "real/wide.hpp"

namespace console::real_engine {

namespace detail {

// `rest` is below 2 x half, so half away from zero only needs the bit of the half.
template <class F>
constexpr bool round_up(u128 kept, u128 rest, u128 half) {
  if constexpr (F::rule == rounding::ties_away_from_zero) {
    return (rest & half) != 0;
  } else {
    return rest > half || (rest == half && (kept & 1) != 0);
  }
}

// Results below the normal range: subnormal, rounded to the fixed scale of the smallest
// exponent, or too small to keep.
template <class F>
[[gnu::noinline]] constexpr result round_pack_tiny(bool negative, std::int32_t exponent,
                                                   u128 significand) {
  if constexpr (!F::has_subnormals) {
    // Rounding may still carry the value up to the smallest normal number.
    constexpr int shift = 128 - F::precision;
    const u128 kept = significand >> shift;
    const u128 rest = significand & ((u128{1} << shift) - 1);
    const bool carries = (kept + 1) >> F::precision != 0;
    if (exponent == F::min_exponent - 1 && carries &&
        round_up<F>(kept, rest, u128{1} << (shift - 1))) {
      return result{unpacked{kind::finite, negative, F::min_exponent, std::uint64_t{1} << 63},
                    outcome::ok};
    }
    return zero_result<F>(negative);
  } else {
    const std::int32_t below = F::min_exponent - exponent;
    if (below > F::precision) {
      return zero_result<F>(negative);  // under half of the smallest subnormal
    }
    const std::int32_t shift = 128 - F::precision + below;
    const u128 half = u128{1} << (shift - 1);
    u128 kept = shift == 128 ? 0 : significand >> shift;
    const u128 rest = shift == 128 ? significand : significand & ((u128{1} << shift) - 1);
    kept += round_up<F>(kept, rest, half) ? 1 : 0;
    if (kept == 0) {
      return zero_result<F>(negative);
    }
    // Normalised again; the exponent may reach the smallest normal one through a carry.
    const int width = bit_width_of(kept);
    const std::int32_t leading_exponent = F::min_exponent - (F::precision - width);
    const auto aligned = static_cast<std::uint64_t>(kept) << (64 - width);
    return result{unpacked{kind::finite, negative, leading_exponent, aligned}, outcome::ok};
  }
}

}  // namespace detail

// `significand` has bit 127 set and bit 0 holds the sticky bit of everything computed below it;
// the exact value lies in significand x 2^(exponent - 127), sticky included. Rounding happens
// before the range checks, with an unbounded exponent: a value that rounds up to the smallest
// normal number is that number, and one that rounds past the largest overflows.
template <class F>
[[gnu::always_inline]] constexpr result round_pack(bool negative, std::int32_t exponent,
                                                   u128 significand) {
  if (exponent < F::min_exponent) [[unlikely]] {
    return detail::round_pack_tiny<F>(negative, exponent, significand);
  }
  constexpr int shift = 128 - F::precision;
  u128 kept = significand >> shift;
  const u128 rest = significand & ((u128{1} << shift) - 1);
  kept += detail::round_up<F>(kept, rest, u128{1} << (shift - 1)) ? 1 : 0;
  if ((kept >> F::precision) != 0) {  // rounded up to the next power of two
    kept >>= 1;
    exponent += 1;
  }
  if (exponent > F::max_exponent) {
    return failed(outcome::overflow);
  }
  const auto aligned = static_cast<std::uint64_t>(kept) << (64 - F::precision);
  return result{unpacked{kind::finite, negative, exponent, aligned}, outcome::ok};
}

}  // namespace console::real_engine
