// The writers of real numbers: exact digits, one rounding half up, fixed or scientific form.
#include <algorithm>

#include "console/real48.hpp"
#include "console/real80.hpp"
#include "real/binary_to_decimal.hpp"
#include "real/real48_bits.hpp"
#include "real/real80_bits.hpp"

namespace console {

namespace {

constexpr std::int32_t real48_significant_digits = 11;
constexpr std::int32_t real80_significant_digits = 18;
// From 10^36 on (after rounding to 18 digits) a real80 is written in scientific form.
constexpr std::int32_t real80_fixed_form_limit = 36;

// The exact digits, or none when the value is so small that the shown decimals round it to 0
// anyway: below 2^(exponent + 1) <= 10^-(decimals + 2), with 0.30103 >= log10(2) on the safe
// side. That saves expanding the thousands of digits of the tiniest values.
real_engine::decimal_digits exact_digits(const real_engine::unpacked& x, std::int32_t decimals) {
  if (x.category != real_engine::kind::finite ||
      std::int64_t{x.exponent + 1} * 30103 <= -(std::int64_t{decimals} + 2) * 100000) {
    return real_engine::decimal_digits{};
  }
  return real_engine::exact_decimal(x.significand, x.exponent);
}

}  // namespace

std::string format_real(const real48& value, std::int32_t width, std::int32_t decimals) {
  decimals = std::max(decimals, std::int32_t{0});
  const real_engine::unpacked x = real_engine::unpack(value);
  const auto digits =
      real_engine::round_decimal(exact_digits(x, decimals), decimals, real48_significant_digits);
  return real_engine::padded(real_engine::fixed_form(x.negative, digits, decimals), width);
}

std::string format_real(const real80& value, std::int32_t width, std::int32_t decimals) {
  decimals = std::max(decimals, std::int32_t{0});
  const real_engine::unpacked x = real_engine::unpack(real80_access::fields(value));
  switch (x.category) {
    case real_engine::kind::infinite:
      return real_engine::padded(x.negative ? "-INF" : "INF", width);
    case real_engine::kind::invalid:
      return real_engine::padded("NAN", width);
    default:
      break;
  }
  // The form is decided after rounding to 18 digits: a value just below 10^36 that rounds up
  // to it is written " 1.00000000000000000E+0036", never with 37 integer digits. Below 10^17
  // no rounding reaches 10^36, and from 10^17 on no decimal is significant, so the decimals
  // play no part in the choice.
  const real_engine::decimal_digits exact = exact_digits(x, decimals);
  const auto scientific = real_engine::round_decimal(exact, 0, real80_significant_digits);
  if (!scientific.digits.empty() && scientific.leading_power >= real80_fixed_form_limit) {
    return real_engine::padded(
        real_engine::scientific_form(x.negative, scientific, real80_significant_digits - 1), width);
  }
  const auto digits = real_engine::round_decimal(exact, decimals, real80_significant_digits);
  return real_engine::padded(real_engine::fixed_form(x.negative, digits, decimals), width);
}

}  // namespace console
