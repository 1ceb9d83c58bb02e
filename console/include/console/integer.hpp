// Whole-number rules of the suite: wrap-around through unsigned arithmetic, narrowing to 16 bits,
// and division and remainder that stop with error 200.
#pragma once

#include <concepts>
#include <cstdint>
#include <limits>
#include <type_traits>

#include "console/runtime.hpp"

namespace console {

template <typename T>
concept suite_integer = std::same_as<T, std::int16_t> || std::same_as<T, std::int32_t> ||
    std::same_as<T, std::uint16_t> || std::same_as<T, std::uint8_t>;

// A 32-bit value handed to a 16-bit variable keeps its low 16 bits, as two's complement.
constexpr std::int16_t to_int16(std::int32_t value) {
  return static_cast<std::int16_t>(static_cast<std::uint16_t>(static_cast<std::uint32_t>(value)));
}

template <suite_integer T>
constexpr T wrapping_add(T a, T b) {
  using U = std::make_unsigned_t<T>;
  return static_cast<T>(static_cast<U>(static_cast<U>(a) + static_cast<U>(b)));
}

template <suite_integer T>
constexpr T wrapping_sub(T a, T b) {
  using U = std::make_unsigned_t<T>;
  return static_cast<T>(static_cast<U>(static_cast<U>(a) - static_cast<U>(b)));
}

template <suite_integer T>
constexpr T wrapping_mul(T a, T b) {
  // Promote through uint32_t so that 16-bit operands never multiply as signed int.
  using U = std::make_unsigned_t<T>;
  const auto product =
      static_cast<std::uint32_t>(static_cast<U>(a)) * static_cast<std::uint32_t>(static_cast<U>(b));
  return static_cast<T>(static_cast<U>(product));
}

template <suite_integer T>
constexpr T wrapping_neg(T a) {
  return wrapping_sub(T{0}, a);
}

namespace detail {
// Stops with error 200 for a division. Out of line and without arguments, so that a procedure
// that divides stays small where it is hot.
[[noreturn]] void stop_dividing();

template <suite_integer T>
constexpr void check_divisor(T a, T b) {
  bool refused = b == 0;
  if constexpr (std::is_signed_v<T>) {
    refused = refused || (a == std::numeric_limits<T>::min() && b == T{-1});
  }
  if (refused) {
    stop_dividing();
  }
}
}  // namespace detail

// Quotient truncated toward zero; a zero divisor or the most negative value divided by -1
// stops with error 200.
template <suite_integer T>
constexpr T quotient_of(T a, T b) {
  detail::check_divisor(a, b);
  return static_cast<T>(a / b);
}

// Remainder with the sign of the dividend; fails like quotient_of.
template <suite_integer T>
constexpr T remainder_of(T a, T b) {
  detail::check_divisor(a, b);
  return static_cast<T>(a % b);
}

}  // namespace console
