// real48 arithmetic: unpack, let the engine compute and round, pack.
#include "console/real48.hpp"

#include "real/add.hpp"
#include "real/compare.hpp"
#include "real/divide.hpp"
#include "real/from_integer.hpp"
#include "real/multiply.hpp"
#include "real/real48_bits.hpp"
#include "real/square_root.hpp"
#include "real/stop_on_failure.hpp"

namespace console {

namespace {

using real_engine::real48_format;
using real_engine::unpack;

// Results pass through checked first, because pack_real48 looks only at the value and would turn a
// failed result into an ordinary number.
[[gnu::always_inline]] inline real48 packed(const real_engine::result& r,
                                            std::string_view operation) {
  return real_engine::pack_real48(real_engine::checked(r, operation));
}

}  // namespace

// No rounding step is needed: the magnitude of a 32-bit integer takes at most 32 bits and the
// significand keeps 40.
real48::real48(std::int32_t value)
    : real48(real_engine::pack_real48(real_engine::from_integer(value))) {}

// The compound operators reuse the binary ones, so they round and fail identically, and the left
// side is assigned only after success.
real48& real48::operator+=(const real48& other) {
  return *this = *this + other;
}
real48& real48::operator-=(const real48& other) {
  return *this = *this - other;
}
real48& real48::operator*=(const real48& other) {
  return *this = *this * other;
}
real48& real48::operator/=(const real48& other) {
  return *this = *this / other;
}

real48 operator+(const real48& a, const real48& b) {
  return packed(real_engine::add<real48_format>(unpack(a), unpack(b)), "real addition");
}

real48 operator-(const real48& a, const real48& b) {
  return packed(real_engine::subtract<real48_format>(unpack(a), unpack(b)), "real subtraction");
}

real48 operator*(const real48& a, const real48& b) {
  return packed(real_engine::multiply<real48_format>(unpack(a), unpack(b)), "real multiplication");
}

real48 operator/(const real48& a, const real48& b) {
  return packed(real_engine::divide<real48_format>(unpack(a), unpack(b)), "real division");
}

real48 operator-(const real48& a) {
  const std::uint64_t word = real48_access::word(a);
  // An exponent byte of 0 means zero whatever the other bits hold, so the result is plain zero and
  // never one with the sign bit set.
  if ((word & 0xFF) == 0) {
    return real48{};
  }
  // The sign is bit 39 of the upper 40 bits, hence bit 47 of the word.
  return real48_access::make(word ^ (std::uint64_t{1} << 47));
}

bool operator==(const real48& a, const real48& b) {
  return real_engine::compare(unpack(a), unpack(b)) == real_engine::order::equal;
}

std::weak_ordering operator<=>(const real48& a, const real48& b) {
  switch (real_engine::compare(unpack(a), unpack(b))) {
    case real_engine::order::less:
      return std::weak_ordering::less;
    case real_engine::order::greater:
      return std::weak_ordering::greater;
    // Only equality is left, since unpacking a real48 yields nothing but zero or finite values.
    default:
      return std::weak_ordering::equivalent;
  }
}

// A negative operand has the outcome invalid and stops the program; zero is returned as zero.
real48 square_root(const real48& x) {
  return packed(real_engine::square_root<real48_format>(unpack(x)), "square root");
}

}  // namespace console
