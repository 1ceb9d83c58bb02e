// Addition and subtraction: align, add or subtract the magnitudes exactly, round once.
#pragma once

#include <utility>

#include "real/round_pack.hpp"

namespace console::real_engine {

namespace detail {

// Both operands finite and non-zero.
template <class F>
constexpr result add_finite(unpacked a, unpacked b) {
  if (a.exponent < b.exponent) {
    std::swap(a, b);
  }
  // The leading bit sits at bit 125: room for a carry, and 62 guard bits below the significand.
  const u128 larger = u128{a.significand} << 62;
  const u128 smaller = shift_right_jam(u128{b.significand} << 62, a.exponent - b.exponent);
  u128 sum = 0;
  bool negative = a.negative;
  if (a.negative == b.negative) {
    sum = larger + smaller;
  } else if (larger >= smaller) {
    sum = larger - smaller;
  } else {
    sum = smaller - larger;
    negative = b.negative;
  }
  if (sum == 0) {
    return zero_result<F>(false);  // exact cancellation gives +0
  }
  const int shift = normalize_left(sum);
  return round_pack<F>(negative, a.exponent + 2 - shift, sum);
}

}  // namespace detail

template <class F>
constexpr result add(const unpacked& a, const unpacked& b) {
  if (a.category == kind::invalid || b.category == kind::invalid) {
    return failed(outcome::invalid);
  }
  if (a.category == kind::infinite || b.category == kind::infinite) {
    if (a.category == kind::infinite && b.category == kind::infinite && a.negative != b.negative) {
      return failed(outcome::invalid);
    }
    return result{a.category == kind::infinite ? a : b, outcome::ok};
  }
  if (a.category == kind::zero) {
    if (b.category == kind::zero) {
      return zero_result<F>(a.negative && b.negative);
    }
    return result{b, outcome::ok};
  }
  if (b.category == kind::zero) {
    return result{a, outcome::ok};
  }
  return detail::add_finite<F>(a, b);
}

template <class F>
constexpr result subtract(const unpacked& a, unpacked b) {
  b.negative = !b.negative;
  return add<F>(a, b);
}

}  // namespace console::real_engine
