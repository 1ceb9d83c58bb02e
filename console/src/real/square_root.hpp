// Square root: 64 root bits from the integer root, a 65th and the sticky bit from the remainder.
#pragma once

#include "real/integer_square_root.hpp"
#include "real/round_pack.hpp"

namespace console::real_engine {

namespace detail {

// x positive, finite and non-zero.
template <class F>
[[gnu::always_inline]] constexpr result square_root_finite(const unpacked& x) {
  // x = radicand x 2^(x.exponent - 63 - shift), with an even power of two.
  const int shift = (x.exponent & 1) != 0 ? 64 : 63;
  const u128 radicand = u128{x.significand} << shift;  // in [2^126, 2^128)
  const std::uint64_t root = square_root_128(radicand);
  const u128 remainder = radicand - u128{root} * root;  // at most 2 root
  // The next root bit is 1 exactly when (2 root + 1)^2 <= 4 radicand, that is remainder > root;
  // then the new remainder is odd and so never zero.
  const bool next_bit = remainder > root;
  const bool sticky = next_bit || remainder != 0;
  const u128 significand = (u128{root} << 64) | (u128{next_bit ? 1u : 0u} << 63) | (sticky ? 1 : 0);
  const std::int32_t exponent = 63 + (x.exponent - 63 - shift) / 2;
  return round_pack<F>(false, exponent, significand);
}

}  // namespace detail

// The root of -0 is -0; that of any other negative value is invalid.
template <class F>
[[gnu::always_inline]] constexpr result square_root(const unpacked& x) {
  if (is_finite_non_zero(x) && !x.negative) [[likely]] {
    return detail::square_root_finite<F>(x);
  }
  if (x.category == kind::invalid) {
    return failed(outcome::invalid);
  }
  if (x.category == kind::zero) {
    return result{x, outcome::ok};
  }
  if (x.negative) {
    return failed(outcome::invalid);
  }
  return result{x, outcome::ok};  // +infinity
}

}  // namespace console::real_engine
