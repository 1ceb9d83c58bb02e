// A real taken apart into sign, exponent and significand, and the outcome of an operation.
#pragma once

#include <cstdint>

namespace console::real_engine {

enum class kind : std::uint8_t {
  zero,
  finite,
  infinite,
  invalid,  // NaN or an encoding the arithmetic does not accept
};

// For finite values bit 63 of the significand is set and the value is
// significand x 2^(exponent - 63), whatever the type's own width.
struct unpacked {
  kind category = kind::zero;
  bool negative = false;
  std::int32_t exponent = 0;
  std::uint64_t significand = 0;
};

enum class outcome : std::uint8_t {
  ok,
  overflow,
  division_by_zero,
  invalid,
};

struct result {
  unpacked value;
  outcome status = outcome::ok;
};

constexpr bool is_finite_non_zero(const unpacked& x) {
  return x.category == kind::finite;
}

}  // namespace console::real_engine
