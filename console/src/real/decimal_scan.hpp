// The grammar of a real number token, apart from its conversion.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

namespace console::real_engine {

// The value is (integer_digits fraction_digits) x 10^(exponent - size of fraction_digits).
struct decimal_text {
  bool negative = false;
  std::string_view integer_digits;
  std::string_view fraction_digits;
  std::int32_t exponent = 0;
};

// Optional sign, digits, optional "." and digits (one side may be empty, only with a "."),
// optional "E" or "e" followed by an optional sign and at least one digit. nullopt for any other
// form and for an exponent beyond +-exponent_limit.
std::optional<decimal_text> scan_decimal(std::string_view token, std::int32_t exponent_limit);

}  // namespace console::real_engine
