// real80 arithmetic: unpack, let the engine compute and round, pack.
#include "console/real80.hpp"

#include "real/add.hpp"
#include "real/compare.hpp"
#include "real/divide.hpp"
#include "real/from_integer.hpp"
#include "real/multiply.hpp"
#include "real/real80_bits.hpp"
#include "real/square_root.hpp"
#include "real/stop_on_failure.hpp"

namespace console {

namespace {

using real_engine::real80_format;

real_engine::unpacked unpacked_of(const real80& x) {
  return real_engine::unpack(real80_access::fields(x));
}

// Stops the program unless the outcome is ok. An infinity that came from an infinite operand
// counts as ok and is packed, whereas finite operands that overflow do not get this far.
[[gnu::always_inline]] inline real80 packed(const real_engine::result& r,
                                            std::string_view operation) {
  return real80_access::make(real_engine::pack_real80(real_engine::checked(r, operation)));
}

real_engine::order ordered(const real80& a, const real80& b) {
  const real_engine::order o = real_engine::compare(unpacked_of(a), unpacked_of(b));
  // Both == and <=> come through here, so comparing an unordered pair ends the program instead of
  // quietly giving false.
  if (o == real_engine::order::unordered) {
    real_engine::stop_for(real_engine::outcome::invalid, "real comparison");
  }
  return o;
}

}  // namespace

// The value is exact, as a 32-bit integer always fits the 64-bit significand, so there is no
// outcome to check.
real80::real80(std::int32_t value) {
  const real_engine::real80_fields fields =
      real_engine::pack_real80(real_engine::from_integer(value));
  significand_ = fields.significand;
  sign_exponent_ = fields.sign_exponent;
}

// Takes the bytes as they are, lowest first, with no check of the encoding; an invalid pattern is
// noticed only when a later operation unpacks it. For 1.0, bytes 0 to 6 are 0, byte 7 is 0x80,
// byte 8 is 0xFF and byte 9 is 0x3F.
real80 real80::from_bytes(const byte_array& bytes) {
  real80 x;
  // Runs from byte 7 down to byte 0, so that each shift makes room for the next lower byte.
  for (std::size_t i = 8; i-- > 0;) {
    x.significand_ = (x.significand_ << 8) | bytes[i];
  }
  x.sign_exponent_ = static_cast<std::uint16_t>(bytes[8] | (bytes[9] << 8));
  return x;
}

// The exact inverse of from_bytes, independent of the byte order of the machine.
real80::byte_array real80::bytes() const {
  byte_array bytes{};
  for (std::size_t i = 0; i < 8; ++i) {
    bytes[i] = static_cast<std::uint8_t>(significand_ >> (8 * i));
  }
  bytes[8] = static_cast<std::uint8_t>(sign_exponent_);
  bytes[9] = static_cast<std::uint8_t>(sign_exponent_ >> 8);
  return bytes;
}

real80& real80::operator+=(const real80& other) {
  return *this = *this + other;
}
real80& real80::operator-=(const real80& other) {
  return *this = *this - other;
}
real80& real80::operator*=(const real80& other) {
  return *this = *this * other;
}
real80& real80::operator/=(const real80& other) {
  return *this = *this / other;
}

real80 operator+(const real80& a, const real80& b) {
  return packed(real_engine::add<real80_format>(unpacked_of(a), unpacked_of(b)), "real addition");
}

real80 operator-(const real80& a, const real80& b) {
  return packed(real_engine::subtract<real80_format>(unpacked_of(a), unpacked_of(b)),
                "real subtraction");
}

real80 operator*(const real80& a, const real80& b) {
  return packed(real_engine::multiply<real80_format>(unpacked_of(a), unpacked_of(b)),
                "real multiplication");
}

real80 operator/(const real80& a, const real80& b) {
  return packed(real_engine::divide<real80_format>(unpacked_of(a), unpacked_of(b)),
                "real division");
}

// Flips the sign bit without unpacking, so it cannot fail: zeros, infinities and invalid encodings
// change sign too.
real80 operator-(const real80& a) {
  real_engine::real80_fields fields = real80_access::fields(a);
  fields.sign_exponent = static_cast<std::uint16_t>(fields.sign_exponent ^ 0x8000);
  return real80_access::make(fields);
}

bool operator==(const real80& a, const real80& b) {
  return ordered(a, b) == real_engine::order::equal;
}

std::partial_ordering operator<=>(const real80& a, const real80& b) {
  switch (ordered(a, b)) {
    case real_engine::order::less:
      return std::partial_ordering::less;
    case real_engine::order::greater:
      return std::partial_ordering::greater;
    // Unordered does not reach this branch, because ordered has already stopped the program.
    default:
      return std::partial_ordering::equivalent;
  }
}

// The root of -0 is -0 and that of +infinity is +infinity; any other negative operand stops the
// program.
real80 square_root(const real80& x) {
  return packed(real_engine::square_root<real80_format>(unpacked_of(x)), "square root");
}

}  // namespace console
