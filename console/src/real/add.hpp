// Addition and subtraction: align, add or subtract the magnitudes exactly, round once.
#pragma once

#include <algorithm>

#include "real/round_pack.hpp"

namespace console::real_engine {

namespace detail {

// Both operands finite and non-zero. Written without branches on the data where it costs
// nothing: the order of the operands and the choice of adding or subtracting are random in
// use, and mispredicted branches would cost more than the arithmetic.
template <class F>
[[gnu::always_inline]] constexpr result add_finite(const unpacked& a, const unpacked& b) {
  const bool swap = a.exponent < b.exponent;
  const std::int32_t exponent = swap ? b.exponent : a.exponent;
  const std::int32_t gap = swap ? b.exponent - a.exponent : a.exponent - b.exponent;
  const bool big_negative = swap ? b.negative : a.negative;
  // The leading bit sits at bit 125: room for a carry, and 62 guard bits below the significand.
  const u128 larger = u128{swap ? b.significand : a.significand} << 62;
  u128 smaller = u128{swap ? a.significand : b.significand} << 62;
  // Bits 126 and 127 are clear, so a shift by 127 loses everything, as any larger one would.
  const int shift = std::min(gap, 127);
  const u128 lost = smaller & ((u128{1} << shift) - 1);
  smaller = (smaller >> shift) | (lost != 0 ? 1 : 0);
  // Add the smaller magnitude or its two's complement; a negative difference (equal exponents
  // only, so nothing was shifted out) shows in bit 127 and is negated back.
  const u128 subtracting = a.negative != b.negative ? ~u128{0} : 0;
  u128 sum = larger + ((smaller ^ subtracting) - subtracting);
  const u128 below_zero = u128{0} - (sum >> 127);
  sum = (sum ^ below_zero) - below_zero;
  const bool negative = big_negative != (below_zero != 0);
  if (sum == 0) {
    return zero_result<F>(false);  // exact cancellation gives +0
  }
  const int normalized = normalize_left(sum);
  return round_pack<F>(negative, exponent + 2 - normalized, sum);
}

}  // namespace detail

template <class F>
[[gnu::always_inline]] constexpr result add(const unpacked& a, const unpacked& b) {
  if (is_finite_non_zero(a) && is_finite_non_zero(b)) [[likely]] {
    return detail::add_finite<F>(a, b);
  }
  if (a.category == kind::invalid || b.category == kind::invalid) {
    return failed(outcome::invalid);
  }
  if (a.category == kind::infinite || b.category == kind::infinite) {
    if (a.category == kind::infinite && b.category == kind::infinite && a.negative != b.negative) {
      return failed(outcome::invalid);
    }
    return result{a.category == kind::infinite ? a : b, outcome::ok};
  }
  if (a.category == kind::zero) {
    if (b.category == kind::zero) {
      return zero_result<F>(a.negative && b.negative);
    }
    return result{b, outcome::ok};
  }
  return result{a, outcome::ok};  // b is zero
}

template <class F>
[[gnu::always_inline]] constexpr result subtract(const unpacked& a, unpacked b) {
  b.negative = !b.negative;
  return add<F>(a, b);
}

}  // namespace console::real_engine
