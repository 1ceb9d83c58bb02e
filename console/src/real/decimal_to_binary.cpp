/*
 * Reads the integer and fraction digits as one whole number, so 12.50 gives 1250; no digits give
 * zero.
 */
#include "real/decimal_to_binary.hpp"

namespace console::real_engine {

big_natural digits_value(const decimal_text& text) {
  big_natural value;
  for (const std::string_view part : {text.integer_digits, text.fraction_digits}) {
    for (const char c : part) {
      value.multiply_add(10, static_cast<std::uint32_t>(c - '0'));
    }
  }
  return value;
}

}  // namespace console::real_engine
