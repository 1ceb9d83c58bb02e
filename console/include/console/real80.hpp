// The 80-bit extended real: 15-bit exponent (bias 16383), explicit integer bit, 64-bit
// significand, subnormals, signed zeros and infinities. Every result is rounded to nearest, ties
// to even. Overflow stops with error 205, a division by zero with 200, an invalid operation
// (0/0, the square root of a negative value, a NaN operand, ...) with 207; underflow is silent.
#pragma once

#include <array>
#include <compare>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace console {

class real80 {
 public:
  // Bytes 0 to 7: the significand, lowest byte first; bytes 8 and 9: exponent and sign.
  using byte_array = std::array<std::uint8_t, 10>;

  constexpr real80() = default;         // +0
  explicit real80(std::int32_t value);  // exact

  static real80 from_bytes(const byte_array& bytes);
  byte_array bytes() const;

  real80& operator+=(const real80& other);
  real80& operator-=(const real80& other);
  real80& operator*=(const real80& other);
  real80& operator/=(const real80& other);

 private:
  friend struct real80_access;
  std::uint64_t significand_ = 0;
  std::uint16_t sign_exponent_ = 0;
};

real80 operator+(const real80& a, const real80& b);
real80 operator-(const real80& a, const real80& b);
real80 operator*(const real80& a, const real80& b);
real80 operator/(const real80& a, const real80& b);
// Flips the sign bit, of zero too.
real80 operator-(const real80& a);

// -0 == +0. A NaN operand stops with 207.
bool operator==(const real80& a, const real80& b);
std::partial_ordering operator<=>(const real80& a, const real80& b);

real80 square_root(const real80& x);

// Reads one token in the grammar of parse_real48; the exponent must lie in -4998..4998.
// "-0" stays negative. Correctly rounded to nearest, ties to even; beyond the range: nullopt.
std::optional<real80> parse_real80(std::string_view token);

// Fixed form as for real48 with at most 18 significant digits; a value that reaches 1e36 once
// rounded to 18 digits is written " d.dddddddddddddddddE+dddd" ("-" in place of the blank).
// "-" whenever the sign bit is set, negative zero included.
std::string format_real(const real80& value, std::int32_t width, std::int32_t decimals);

}  // namespace console
