/*
 * Does exact whole-number arithmetic on 32-bit limbs for the decimal conversions, carrying through
 * 64-bit intermediates where a product or sum can outgrow a limb. Zero is the empty vector, and
 * results keep a non-zero highest limb, which bit_length, is_zero and compare rely on.
 * divide_jammed combines the shifts, the comparison and the subtraction into a long division and
 * returns 128 bits with a sticky bit.
 */
#include "real/big_natural.hpp"

#include <algorithm>
#include <bit>
#include <cstddef>

namespace console::real_engine {

big_natural::big_natural(std::uint64_t value) {
  while (value != 0) {
    limbs_.push_back(static_cast<std::uint32_t>(value));
    value >>= 32;
  }
}

void big_natural::trim() {
  while (!limbs_.empty() && limbs_.back() == 0) {
    limbs_.pop_back();
  }
}

std::int32_t big_natural::bit_length() const {
  if (limbs_.empty()) {
    return 0;
  }
  const auto full = static_cast<std::int32_t>(limbs_.size() - 1) * 32;
  // Limbs {0, 1} stand for 2^32: 32 + 32 - 31 = 33 bits.
  return full + 32 - std::countl_zero(limbs_.back());
}

bool big_natural::bit(std::int32_t index) const {
  const auto limb = static_cast<std::size_t>(index / 32);
  if (index < 0 || limb >= limbs_.size()) {
    return false;
  }
  return ((limbs_[limb] >> (index % 32)) & 1u) != 0;
}

void big_natural::multiply_add(std::uint32_t factor, std::uint32_t addend) {
  std::uint64_t carry = addend;
  for (std::uint32_t& limb : limbs_) {
    // Cannot overflow: (2^32 - 1)^2 + (2^32 - 1) is still below 2^64.
    const std::uint64_t product = std::uint64_t{limb} * factor + carry;
    limb = static_cast<std::uint32_t>(product);
    carry = product >> 32;
  }
  if (carry != 0) {
    limbs_.push_back(static_cast<std::uint32_t>(carry));
  }
  // A factor of 0 leaves only zero limbs behind.
  trim();
}

void big_natural::multiply_by_power(std::uint32_t base, std::int32_t exponent) {
  // Gather as many factors as fit 32 bits into each pass.
  while (exponent > 0) {
    std::uint32_t factor = 1;
    // For base 5 a full pass takes 13 factors, since 5^14 no longer fits.
    while (exponent > 0 && std::uint64_t{factor} * base <= UINT32_MAX) {
      factor *= base;
      --exponent;
    }
    multiply_add(factor, 0);
  }
}

void big_natural::shift_left(std::int32_t bits) {
  if (limbs_.empty() || bits <= 0) {
    return;
  }
  const auto whole = static_cast<std::size_t>(bits / 32);
  const int part = bits % 32;
  // A part of 0 must skip the loop, as shifting a 32-bit limb by 32 is undefined.
  if (part != 0) {
    std::uint32_t carry = 0;
    for (std::uint32_t& limb : limbs_) {
      const std::uint32_t next = limb >> (32 - part);
      limb = (limb << part) | carry;
      carry = next;
    }
    if (carry != 0) {
      limbs_.push_back(carry);
    }
  }
  limbs_.insert(limbs_.begin(), whole, 0);
}

void big_natural::shift_right(std::int32_t bits) {
  if (bits <= 0) {
    return;
  }
  const auto whole = static_cast<std::size_t>(bits / 32);
  if (whole >= limbs_.size()) {
    limbs_.clear();
    return;
  }
  limbs_.erase(limbs_.begin(), limbs_.begin() + static_cast<std::ptrdiff_t>(whole));
  const int part = bits % 32;
  if (part != 0) {
    for (std::size_t i = 0; i < limbs_.size(); ++i) {
      // Going upwards, limb i + 1 still holds its old bits when limb i takes some from it.
      const std::uint32_t high = i + 1 < limbs_.size() ? limbs_[i + 1] << (32 - part) : 0;
      limbs_[i] = (limbs_[i] >> part) | high;
    }
  }
  trim();
}

void big_natural::double_and_add(bool low_bit) {
  std::uint32_t carry = low_bit ? 1 : 0;
  for (std::uint32_t& limb : limbs_) {
    const std::uint32_t next = limb >> 31;
    limb = (limb << 1) | carry;
    carry = next;
  }
  if (carry != 0) {
    limbs_.push_back(carry);
  }
}

void big_natural::subtract(const big_natural& other) {
  std::uint32_t borrow = 0;
  for (std::size_t i = 0; i < limbs_.size(); ++i) {
    // Summed in 64 bits, because a limb of 2^32 - 1 plus the borrow does not fit 32.
    const std::uint64_t take =
        std::uint64_t{i < other.limbs_.size() ? other.limbs_[i] : 0} + borrow;
    borrow = limbs_[i] < take ? 1 : 0;
    limbs_[i] = static_cast<std::uint32_t>(limbs_[i] - take);
  }
  trim();
}

std::uint32_t big_natural::divide_by_billion() {
  // A constant divisor lets the compiler divide by multiplying.
  constexpr std::uint64_t divisor = 1'000'000'000;
  std::uint64_t remainder = 0;
  for (std::size_t i = limbs_.size(); i-- > 0;) {
    // The remainder is below 10^9, so the quotient of this step fits one limb.
    const std::uint64_t current = (remainder << 32) | limbs_[i];
    limbs_[i] = static_cast<std::uint32_t>(current / divisor);
    remainder = current % divisor;
  }
  trim();
  return static_cast<std::uint32_t>(remainder);
}

u128 big_natural::top_bits_jammed() const {
  const std::int32_t length = bit_length();
  u128 top = 0;
  const std::int32_t lowest_taken = std::max(length - 128, 0);
  for (std::int32_t i = length - 1; i >= lowest_taken; --i) {
    top = (top << 1) | (bit(i) ? 1 : 0);
  }
  bool sticky = false;
  for (std::int32_t i = 0; i < lowest_taken && !sticky; ++i) {
    sticky = bit(i);
  }
  // A shorter number is moved up too: 3 bits are shifted by 125. Zero would shift by 128, which is
  // undefined, hence the precondition.
  top <<= 128 - (length - lowest_taken);
  return top | (sticky ? 1 : 0);
}

int compare(const big_natural& a, const big_natural& b) {
  if (a.limbs_.size() != b.limbs_.size()) {
    return a.limbs_.size() < b.limbs_.size() ? -1 : 1;
  }
  for (std::size_t i = a.limbs_.size(); i-- > 0;) {
    if (a.limbs_[i] != b.limbs_[i]) {
      return a.limbs_[i] < b.limbs_[i] ? -1 : 1;
    }
  }
  return 0;
}

// Scales the numerator by a power of two, divides bit by bit and takes the scale off the exponent.
// For 1 / 10 the scale is 4 - 1 + 129 = 132, the quotient has 129 bits, and the exponent is 129 -
// 1 - 132 = -4, as 0.1 = 1.6 x 2^-4.
jammed_quotient divide_jammed(big_natural numerator, const big_natural& divisor) {
  // Give the quotient at least 129 bits so that its top 128 bits and the sticky bit say it all.
  const std::int32_t scale =
      std::max(divisor.bit_length() - numerator.bit_length() + 129, std::int32_t{0});
  numerator.shift_left(scale);
  // Schoolbook long division, one quotient bit at a time, from a remainder below the divisor.
  const std::int32_t quotient_bits = numerator.bit_length() - divisor.bit_length() + 1;
  big_natural remainder = numerator;
  // Leaves at most one bit fewer than the divisor has, so it starts below the divisor and one
  // subtraction per step is enough.
  remainder.shift_right(quotient_bits);
  big_natural quotient;
  for (std::int32_t i = quotient_bits - 1; i >= 0; --i) {
    remainder.double_and_add(numerator.bit(i));
    const bool fits = compare(remainder, divisor) >= 0;
    if (fits) {
      remainder.subtract(divisor);
    }
    quotient.double_and_add(fits);
  }
  const u128 significand = quotient.top_bits_jammed() | (remainder.is_zero() ? 0 : 1);
  return jammed_quotient{significand, quotient.bit_length() - 1 - scale};
}

}  // namespace console::real_engine
