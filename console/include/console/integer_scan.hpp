// The scanner of whole numbers, on plain strings: the typed line is only one of its sources.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

namespace console {

struct integer_scan {
  std::int32_t value = 0;
  // 0-based index of the first character not taken; text.size() when the text ends early.
  // Meaningful only when !ok.
  std::size_t stop = 0;
  bool ok = false;
};

// Reads the whole text as a number: optional "+" or "-", then decimal digits, or "$" and
// hexadecimal digits of either case. Decimal must fit 32 bits signed, hexadecimal 32 bits
// (taken as two's complement, so "$FFFFFFFF" is -1 and "-$10" is -16).
integer_scan scan_integer(std::string_view text);

}  // namespace console
