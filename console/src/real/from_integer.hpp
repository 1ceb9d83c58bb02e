// The exact conversion of a 32-bit whole number: every such number fits both significands.
#pragma once

#include <bit>
#include <cstdint>

#include "real/unpacked.hpp"

namespace console::real_engine {

constexpr unpacked from_integer(std::int32_t value) {
  if (value == 0) {
    return unpacked{};
  }
  const bool negative = value < 0;
  const auto bits = static_cast<std::uint32_t>(value);
  const std::uint64_t magnitude = negative ? std::uint32_t{0} - bits : bits;
  const int shift = std::countl_zero(magnitude);
  return unpacked{kind::finite, negative, 63 - shift, magnitude << shift};
}

}  // namespace console::real_engine
