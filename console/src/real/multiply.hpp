// Multiplication: the 128-bit product of the significands is exact; round once.
#pragma once

#include "real/round_pack.hpp"

namespace console::real_engine {

template <class F>
[[gnu::always_inline]] constexpr result multiply(const unpacked& a, const unpacked& b) {
  const bool negative = a.negative != b.negative;
  if (is_finite_non_zero(a) && is_finite_non_zero(b)) [[likely]] {
    u128 product = u128{a.significand} * b.significand;  // in [2^126, 2^128)
    // The product of two significands with bit 63 set has its top bit at 126 or 127. 1.0 x 1.0
    // gives 2^126, so it shifts by 1 and the exponent stays 0; 1.5 x 1.5 needs no shift and the
    // exponent becomes 1.
    const int normalized = static_cast<int>(1 - (product >> 127));
    product <<= normalized;
    return round_pack<F>(negative, a.exponent + b.exponent + 1 - normalized, product);
  }
  if (a.category == kind::invalid || b.category == kind::invalid) {
    return failed(outcome::invalid);
  }
  if (a.category == kind::infinite || b.category == kind::infinite) {
    // Infinity times zero has no value.
    if (a.category == kind::zero || b.category == kind::zero) {
      return failed(outcome::invalid);
    }
    return result{infinity_of(negative), outcome::ok};
  }
  return zero_result<F>(negative);
}

}  // namespace console::real_engine
