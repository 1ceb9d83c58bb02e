// Division: 65 or 66 quotient bits from one 128-by-64-bit division, the remainder as sticky bit.
#pragma once

#include "real/round_pack.hpp"

namespace console::real_engine {

namespace detail {

// Both operands are finite and non-zero, with bit 63 of each significand set; the ratio of the
// significands then lies between 1/2 and 2, which leaves two cases for where the quotient's
// leading bit falls.
template <class F>
[[gnu::always_inline]] constexpr result divide_finite(bool negative, const unpacked& a,
                                                      const unpacked& b) {
  const u128 dividend = u128{a.significand} << 64;
  const u128 quotient = dividend / b.significand;  // in (2^63, 2^65)
  const auto remainder = static_cast<std::uint64_t>(dividend % b.significand);
  if ((quotient >> 64) != 0) {
    // A 65-bit quotient moves up 63 places to put its leading bit at 127: 3 / 2 gives 1.5 x 2^127
    // with exponent 1 - 1 = 0.
    const u128 significand = (quotient << 63) | (remainder != 0 ? 1 : 0);
    return round_pack<F>(negative, a.exponent - b.exponent, significand);
  }
  // One more quotient bit from the doubled remainder.
  u128 doubled = u128{remainder} << 1;
  const bool next_bit = doubled >= b.significand;
  if (next_bit) {
    doubled -= b.significand;
  }
  const u128 significand =
      (quotient << 64) | (u128{next_bit ? 1u : 0u} << 63) | (doubled != 0 ? 1 : 0);
  // 1 / 3 comes here: exponent 0 - 1 - 1 = -2 and significand 4/3 x 2^127.
  return round_pack<F>(negative, a.exponent - b.exponent - 1, significand);
}

}  // namespace detail

// Special operands are settled in order: an invalid one wins, then a zero divisor, then
// infinities.
template <class F>
[[gnu::always_inline]] constexpr result divide(const unpacked& a, const unpacked& b) {
  const bool negative = a.negative != b.negative;
  if (is_finite_non_zero(a) && is_finite_non_zero(b)) [[likely]] {
    return detail::divide_finite<F>(negative, a, b);
  }
  if (a.category == kind::invalid || b.category == kind::invalid) {
    return failed(outcome::invalid);
  }
  if (b.category == kind::zero) {
    if (a.category == kind::infinite) {
      return result{infinity_of(negative), outcome::ok};
    }
    // 0 / 0 depends on the format: invalid for real80_format, division_by_zero for real48_format.
    if (a.category == kind::zero && F::zero_by_zero_is_invalid) {
      return failed(outcome::invalid);
    }
    return failed(outcome::division_by_zero);
  }
  if (a.category == kind::infinite) {
    if (b.category == kind::infinite) {
      return failed(outcome::invalid);
    }
    return result{infinity_of(negative), outcome::ok};
  }
  return zero_result<F>(negative);  // a zero, or b infinite
}

}  // namespace console::real_engine
