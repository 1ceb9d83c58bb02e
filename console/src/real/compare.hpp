// Comparison by value: zeros are equal whatever their sign; invalid operands are unordered.
#pragma once

#include "real/unpacked.hpp"

namespace console::real_engine {

// Answers are found in stages: invalid operands first, then zeros, then signs, so that magnitudes
// are compared only for two non-zero operands of the same sign.
enum class order : std::int8_t { less = -1, equal = 0, greater = 1, unordered = 2 };

namespace detail {

// Both non-zero and of the same sign.
constexpr order compare_magnitudes(const unpacked& a, const unpacked& b) {
  const bool a_infinite = a.category == kind::infinite;
  const bool b_infinite = b.category == kind::infinite;
  // Infinity is settled first because its stored exponent is 0, which would rank it below any
  // finite value from 2 upwards.
  if (a_infinite || b_infinite) {
    return a_infinite == b_infinite ? order::equal : (a_infinite ? order::greater : order::less);
  }
  if (a.exponent != b.exponent) {
    return a.exponent < b.exponent ? order::less : order::greater;
  }
  if (a.significand != b.significand) {
    return a.significand < b.significand ? order::less : order::greater;
  }
  return order::equal;
}

// Equal and unordered have no opposite and pass through.
constexpr order reversed(order o) {
  switch (o) {
    case order::less:
      return order::greater;
    case order::greater:
      return order::less;
    default:
      return o;
  }
}

}  // namespace detail

constexpr order compare(const unpacked& a, const unpacked& b) {
  if (a.category == kind::invalid || b.category == kind::invalid) {
    return order::unordered;
  }
  const bool a_zero = a.category == kind::zero;
  const bool b_zero = b.category == kind::zero;
  if (a_zero && b_zero) {
    return order::equal;
  }
  if (a_zero) {
    return b.negative ? order::greater : order::less;
  }
  // With b zero, or with opposite signs, the sign of a alone decides.
  if (b_zero || a.negative != b.negative) {
    return a.negative ? order::less : order::greater;
  }
  const order magnitudes = detail::compare_magnitudes(a, b);
  // Below zero the larger magnitude is the smaller value: -3 against -2 gives less.
  return a.negative ? detail::reversed(magnitudes) : magnitudes;
}

}  // namespace console::real_engine
