// The 6-byte real. Byte 0 is the exponent e (0 means the value 0); bytes 1 to 5 hold a 39-bit
// fraction f, lowest byte first, with the sign in bit 7 of byte 5; the value is
// 2^(e - 129) x 1.f. Every result is rounded half away from zero to the 40-bit significand.
// A result beyond the range stops with error 205, one too small becomes 0; a zero divisor
// stops with 200, the square root of a negative value with 207. There is no negative zero.
#pragma once

#include <array>
#include <compare>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace console {

class [[gnu::packed]] real48 {
 public:
  using byte_array = std::array<std::uint8_t, 6>;

  constexpr real48() = default;         // 0
  explicit real48(std::int32_t value);  // exact

  // The bytes are kept as given; any value with exponent byte 0 counts as 0.
  static constexpr real48 from_bytes(const byte_array& bytes) {
    real48 value;
    value.low_ = static_cast<std::uint32_t>(bytes[0] | (bytes[1] << 8) | (bytes[2] << 16)) |
                 (static_cast<std::uint32_t>(bytes[3]) << 24);
    value.high_ = static_cast<std::uint16_t>(bytes[4] | (bytes[5] << 8));
    return value;
  }
  constexpr byte_array bytes() const {
    return byte_array{static_cast<std::uint8_t>(low_),       static_cast<std::uint8_t>(low_ >> 8),
                      static_cast<std::uint8_t>(low_ >> 16), static_cast<std::uint8_t>(low_ >> 24),
                      static_cast<std::uint8_t>(high_),      static_cast<std::uint8_t>(high_ >> 8)};
  }

  real48& operator+=(const real48& other);
  real48& operator-=(const real48& other);
  real48& operator*=(const real48& other);
  real48& operator/=(const real48& other);

 private:
  friend struct real48_access;
  // Bytes 0 to 3 and bytes 4 and 5, lowest byte first. Packed, the type keeps its 6 bytes and
  // copies as one 4-byte and one 2-byte move.
  std::uint32_t low_ = 0;
  std::uint16_t high_ = 0;
};

real48 operator+(const real48& a, const real48& b);
real48 operator-(const real48& a, const real48& b);
real48 operator*(const real48& a, const real48& b);
real48 operator/(const real48& a, const real48& b);
// Flips the sign of a non-zero value; 0 stays 0.
real48 operator-(const real48& a);

bool operator==(const real48& a, const real48& b);
std::weak_ordering operator<=>(const real48& a, const real48& b);

real48 square_root(const real48& x);

// Reads one token: optional sign, digits, optional "." and digits (one side may be empty when
// the "." is there), optional "E" or "e" with optional sign and digits. The exponent must lie in
// -63..63 and the value within the range; nullopt otherwise. Too small a value gives 0.
// Correctly rounded half away from zero.
std::optional<real48> parse_real48(std::string_view token);

// Fixed form: "-" for a negative value, the integer part ("0" below 1), and with decimals > 0 a
// "." and that many digits; rounded half up at the last shown digit and to at most 11
// significant digits, later positions 0; spaces in front up to `width`.
std::string format_real(const real48& value, std::int32_t width, std::int32_t decimals);

}  // namespace console
