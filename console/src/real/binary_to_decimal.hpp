// Decimal digits of a binary value, exactly, and their rounding half up.
#pragma once

#include <cstdint>
#include <string>

namespace console::real_engine {

// value = d0.d1d2... x 10^leading_power; no digits means zero.
struct decimal_digits {
  std::string digits;
  std::int32_t leading_power = 0;
};

// All digits of significand x 2^(exponent - 63), significand non-zero.
decimal_digits exact_decimal(std::uint64_t significand, std::int32_t exponent);

// Rounds half up (away from zero in magnitude) so that no digit is left below 10^-decimals and
// at most max_significant digits remain.
decimal_digits round_decimal(decimal_digits value, std::int32_t decimals,
                             std::int32_t max_significant);

// "-" if negative, the integer part ("0" below 1), then "." and `decimals` digits if positive.
std::string fixed_form(bool negative, const decimal_digits& value, std::int32_t decimals);

// " " or "-", one digit, ".", `fraction_digits` digits, "E", the exponent's sign, four digits.
std::string scientific_form(bool negative, const decimal_digits& value,
                            std::int32_t fraction_digits);

// Spaces in front up to `width`; the text is never cut.
std::string padded(std::string text, std::int32_t width);

}  // namespace console::real_engine
