// A small arbitrary-precision natural number, only for the exact decimal conversions of the
// real types: 32-bit limbs, lowest first, no leading zero limbs.
#pragma once

#include <cstdint>
#include <vector>

#include "real/wide.hpp"

namespace console::real_engine {

class big_natural {
 public:
  big_natural() = default;
  explicit big_natural(std::uint64_t value);

  bool is_zero() const { return limbs_.empty(); }
  std::int32_t bit_length() const;
  bool bit(std::int32_t index) const;

  // *this = *this x factor + addend.
  void multiply_add(std::uint32_t factor, std::uint32_t addend);
  // *this = *this x base^exponent.
  void multiply_by_power(std::uint32_t base, std::int32_t exponent);
  void shift_left(std::int32_t bits);
  void shift_right(std::int32_t bits);
  // *this = 2 x *this + low_bit.
  void double_and_add(bool low_bit);
  // *this -= other; requires *this >= other.
  void subtract(const big_natural& other);
  // *this /= 10^9; returns the remainder.
  std::uint32_t divide_by_billion();

  // The top 128 bits, left-aligned so that bit 127 is set, with every lower bit folded into
  // bit 0. Requires a non-zero number.
  u128 top_bits_jammed() const;

  friend int compare(const big_natural& a, const big_natural& b);

 private:
  void trim();
  std::vector<std::uint32_t> limbs_;
};

// numerator / divisor as a jammed 128-bit significand: the result r and the exponent e of its
// leading bit satisfy numerator / divisor = r x 2^(e - 127), sticky bit included.
// Both non-zero.
struct jammed_quotient {
  u128 significand;
  std::int32_t exponent;
};
jammed_quotient divide_jammed(big_natural numerator, const big_natural& divisor);

}  // namespace console::real_engine
