// Multiplication: the 128-bit product of the significands is exact; round once.
#pragma once

#include "real/round_pack.hpp"

namespace console::real_engine {

template <class F>
constexpr result multiply(const unpacked& a, const unpacked& b) {
  const bool negative = a.negative != b.negative;
  if (a.category == kind::invalid || b.category == kind::invalid) {
    return failed(outcome::invalid);
  }
  if (a.category == kind::infinite || b.category == kind::infinite) {
    if (a.category == kind::zero || b.category == kind::zero) {
      return failed(outcome::invalid);
    }
    return result{infinity_of(negative), outcome::ok};
  }
  if (a.category == kind::zero || b.category == kind::zero) {
    return zero_result<F>(negative);
  }
  u128 product = u128{a.significand} * b.significand;  // in [2^126, 2^128)
  std::int32_t exponent = a.exponent + b.exponent + 1;
  if ((product >> 127) == 0) {
    product <<= 1;
    exponent -= 1;
  }
  return round_pack<F>(negative, exponent, product);
}

}  // namespace console::real_engine
