/*
 * Splits a token from left to right by moving one shared position past sign, digits, point and
 * exponent. The digit parts are views into the token, so its characters must outlive the result;
 * nothing is converted but the exponent.
 */
#include "real/decimal_scan.hpp"

#include <cstddef>

namespace console::real_engine {

namespace {

constexpr bool is_digit(char c) {
  return c >= '0' && c <= '9';
}

std::string_view take_digits(std::string_view token, std::size_t& position) {
  const std::size_t start = position;
  while (position < token.size() && is_digit(token[position])) {
    ++position;
  }
  return token.substr(start, position - start);
}

bool take_sign(std::string_view token, std::size_t& position) {
  if (position < token.size() && (token[position] == '+' || token[position] == '-')) {
    return token[position++] == '-';
  }
  return false;
}

// The digits' value, or limit + 1 for anything larger.
std::int32_t saturated_value(std::string_view digits, std::int32_t limit) {
  std::int32_t value = 0;
  for (const char c : digits) {
    value = value * 10 + (c - '0');
    // Stopping at the first excess keeps value * 10 from overflowing for moderate limits: with
    // limit 4999, 99999 stops at 9999 and returns 5000.
    if (value > limit) {
      return limit + 1;
    }
  }
  return value;
}

}  // namespace

std::optional<decimal_text> scan_decimal(std::string_view token, std::int32_t exponent_limit) {
  std::size_t position = 0;
  decimal_text text;
  text.negative = take_sign(token, position);
  text.integer_digits = take_digits(token, position);
  const bool has_point = position < token.size() && token[position] == '.';
  if (has_point) {
    ++position;
    text.fraction_digits = take_digits(token, position);
  }
  // So 5. and .5 pass, while a lone point, a lone sign or an empty token fails.
  if (text.integer_digits.empty() && (!has_point || text.fraction_digits.empty())) {
    return std::nullopt;
  }
  if (position < token.size() && (token[position] == 'E' || token[position] == 'e')) {
    ++position;
    const bool negative_exponent = take_sign(token, position);
    const std::string_view digits = take_digits(token, position);
    // An E must be followed by digits: 1E and 1E+ are refused.
    if (digits.empty()) {
      return std::nullopt;
    }
    const std::int32_t magnitude = saturated_value(digits, exponent_limit);
    if (magnitude > exponent_limit) {
      return std::nullopt;
    }
    text.exponent = negative_exponent ? -magnitude : magnitude;
  }
  // Anything left over, even a trailing space, refuses the token.
  if (position != token.size()) {
    return std::nullopt;
  }
  return text;
}

}  // namespace console::real_engine
