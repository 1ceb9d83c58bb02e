/*
 * Turns a binary significand and exponent into its complete decimal digits, rounds those digits as
 * text and lays them out. Because exact_decimal loses nothing, round_decimal is the one place
 * where a value changes, and the two forms only pick digits by their power of ten.
 */
#include "real/binary_to_decimal.hpp"

#include <algorithm>
#include <bit>
#include <cstdlib>
#include <vector>

#include "real/big_natural.hpp"

namespace console::real_engine {

namespace {

constexpr int chunk_digits = 9;

std::string decimal_string(big_natural value) {
  std::vector<std::uint32_t> chunks;  // lowest first
  while (!value.is_zero()) {
    chunks.push_back(value.divide_by_billion());
  }
  // The highest chunk goes without leading zeros and must exist, so the value may not be zero.
  // 5000000012 gives the chunks 12 and 5, joined as 5 and 000000012.
  std::string text = std::to_string(chunks.back());
  for (std::size_t i = chunks.size() - 1; i-- > 0;) {
    const std::string chunk = std::to_string(chunks[i]);
    text.append(chunk_digits - chunk.size(), '0');
    text += chunk;
  }
  return text;
}

// The digit at 10^power, '0' outside the digits.
char digit_at(const decimal_digits& value, std::int32_t power) {
  const std::int32_t index = value.leading_power - power;
  if (index < 0 || index >= static_cast<std::int32_t>(value.digits.size())) {
    return '0';
  }
  return value.digits[static_cast<std::size_t>(index)];
}

}  // namespace

// Dropping trailing zero bits keeps the power of five small. For 1.5 the odd part is 3 and
// power_of_two is -1, so 3 x 5 = 15 with one fraction digit gives the digits 15 and leading_power
// 0.
decimal_digits exact_decimal(std::uint64_t significand, std::int32_t exponent) {
  const int trailing = std::countr_zero(significand);
  const std::int32_t power_of_two = exponent - 63 + trailing;
  big_natural value{significand >> trailing};
  std::int32_t fraction_digits = 0;
  if (power_of_two >= 0) {
    value.shift_left(power_of_two);
  } else {
    // m / 2^k = m x 5^k / 10^k
    value.multiply_by_power(5, -power_of_two);
    fraction_digits = -power_of_two;
  }
  decimal_digits result;
  result.digits = decimal_string(value);
  result.leading_power = static_cast<std::int32_t>(result.digits.size()) - 1 - fraction_digits;
  return result;
}

decimal_digits round_decimal(decimal_digits value, std::int32_t decimals,
                             std::int32_t max_significant) {
  // For 12.345 and 2 decimals this is 1 + 1 + 2 = 4: the fifth digit, 5, is dropped and rounds the
  // rest to 12.35.
  const std::int32_t kept = std::min(value.leading_power + 1 + decimals, max_significant);
  if (kept >= static_cast<std::int32_t>(value.digits.size())) {
    return value;
  }
  // Even the first digit lies at least two places below the last one kept, so the value rounds to
  // zero.
  if (kept < 0) {
    return decimal_digits{};
  }
  // Half up needs only the first digit dropped: the rest can only add to it.
  const bool round_up = value.digits[static_cast<std::size_t>(kept)] >= '5';
  value.digits.resize(static_cast<std::size_t>(kept));
  if (round_up) {
    auto digit = value.digits.rbegin();
    while (digit != value.digits.rend() && *digit == '9') {
      *digit++ = '0';
    }
    // The kept digits were all 9, or none was kept: to one decimal, 9.99 becomes 10.0 and 0.06
    // becomes 0.1.
    if (digit == value.digits.rend()) {
      value.digits.insert(value.digits.begin(), '1');
      value.leading_power += 1;
    } else {
      *digit = static_cast<char>(*digit + 1);
    }
  }
  while (!value.digits.empty() && value.digits.back() == '0') {
    value.digits.pop_back();
  }
  return value;
}

std::string fixed_form(bool negative, const decimal_digits& value, std::int32_t decimals) {
  std::string text = negative ? "-" : "";
  if (value.digits.empty() || value.leading_power < 0) {
    text += '0';
  } else {
    for (std::int32_t power = value.leading_power; power >= 0; --power) {
      text += digit_at(value, power);
    }
  }
  if (decimals > 0) {
    text += '.';
    // digit_at supplies the zeros around the digits: 0.05 with 3 decimals gives 0, 5, 0.
    for (std::int32_t power = -1; power >= -decimals; --power) {
      text += digit_at(value, power);
    }
  }
  return text;
}

std::string scientific_form(bool negative, const decimal_digits& value,
                            std::int32_t fraction_digits) {
  std::string text = negative ? "-" : " ";
  text += digit_at(value, value.leading_power);
  text += '.';
  for (std::int32_t i = 1; i <= fraction_digits; ++i) {
    text += digit_at(value, value.leading_power - i);
  }
  text += 'E';
  text += value.leading_power < 0 ? '-' : '+';
  const std::string exponent = std::to_string(std::abs(value.leading_power));
  // Pads the exponent to four digits, 36 as 0036.
  text.append(exponent.size() < 4 ? 4 - exponent.size() : 0, '0');
  text += exponent;
  return text;
}

std::string padded(std::string text, std::int32_t width) {
  const auto length = static_cast<std::int32_t>(text.size());
  if (width > length) {
    text.insert(0, static_cast<std::size_t>(width - length), ' ');
  }
  return text;
}

}  // namespace console::real_engine
