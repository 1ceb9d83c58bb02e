// Exact conversion of decimal text to the nearest value of a real type, by the type's rule.
#pragma once

#include <cstdint>

#include "real/big_natural.hpp"
#include "real/decimal_scan.hpp"
#include "real/round_pack.hpp"

namespace console::real_engine {

big_natural digits_value(const decimal_text& text);

// The status is overflow for a value beyond the range; too small a value gives a zero.
template <class F>
result from_decimal(const decimal_text& text) {
  big_natural value = digits_value(text);
  if (value.is_zero()) {
    return zero_result<F>(text.negative);
  }
  const std::int32_t power = text.exponent - static_cast<std::int32_t>(text.fraction_digits.size());
  if (power >= 0) {
    value.multiply_by_power(10, power);
    return round_pack<F>(text.negative, value.bit_length() - 1, value.top_bits_jammed());
  }
  big_natural divisor{1};
  divisor.multiply_by_power(10, -power);
  const jammed_quotient quotient = divide_jammed(value, divisor);
  return round_pack<F>(text.negative, quotient.exponent, quotient.significand);
}

}  // namespace console::real_engine
