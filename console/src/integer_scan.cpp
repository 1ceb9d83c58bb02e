/*
 * Reads a whole text as a 32-bit integer: an optional sign, an optional $ for hexadecimal, then
 * digits to the very end, with no blanks passed over. A failure carries the zero-based index of
 * the character that could not be taken, or the text's length when the digits are missing.
 */
#include "console/integer_scan.hpp"

namespace console {

namespace {

int digit_value(char c, bool hexadecimal) {
  if (c >= '0' && c <= '9') {
    return c - '0';
  }
  if (hexadecimal && c >= 'a' && c <= 'f') {
    return c - 'a' + 10;
  }
  if (hexadecimal && c >= 'A' && c <= 'F') {
    return c - 'A' + 10;
  }
  return -1;
}

integer_scan failure(std::size_t at) {
  return {0, at, false};
}

}  // namespace

integer_scan scan_integer(std::string_view text) {
  std::size_t pos = 0;
  bool negative = false;
  if (pos < text.size() && (text[pos] == '+' || text[pos] == '-')) {
    negative = text[pos] == '-';
    ++pos;
  }
  const bool hexadecimal = pos < text.size() && text[pos] == '$';
  if (hexadecimal) {
    ++pos;
  }
  // Decimal: up to 2^31 - 1, or 2^31 with a minus sign; hexadecimal: any 32-bit pattern.
  const std::uint64_t limit = hexadecimal ? 0xFFFF'FFFFu : (negative ? 0x8000'0000u : 0x7FFF'FFFFu);
  const std::uint64_t base = hexadecimal ? 16 : 10;
  const std::size_t first_digit = pos;
  std::uint64_t magnitude = 0;
  for (; pos < text.size(); ++pos) {
    const int digit = digit_value(text[pos], hexadecimal);
    if (digit < 0) {
      return failure(pos);
    }
    magnitude = magnitude * base + static_cast<std::uint64_t>(digit);
    // Checked at each digit, so the 64-bit magnitude cannot overflow; 2147483648 without a sign
    // fails at index 9, its last digit.
    if (magnitude > limit) {
      return failure(pos);
    }
  }
  if (pos == first_digit) {
    return failure(pos);
  }
  auto bits = static_cast<std::uint32_t>(magnitude);
  // Negated as unsigned, where wrapping is defined: -2147483648 keeps the bits 0x80000000, and -$1
  // gives 0xFFFFFFFF, which is -1.
  if (negative) {
    bits = 0u - bits;
  }
  return {static_cast<std::int32_t>(bits), 0, true};
}

}  // namespace console
