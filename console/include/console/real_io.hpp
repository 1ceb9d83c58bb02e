// Reading and writing the two real types: the read and write statements for reals.
#pragma once

#include <cstdint>

#include "console/real48.hpp"
#include "console/real80.hpp"

namespace console {

// Skips blanks and line ends like read_integer, then reads a token of up to 64 characters:
// sign, digits, optional "." and digits, optional "E" and exponent. Bad form or a value beyond
// the type's range stops with error 106.
void read_real(real48& value);
void read_real(real80& value);

// The value in fixed form with that many decimals (a real80 from 1e36 up in scientific form),
// padded in front to the width.
void write_real(const real48& value, std::int32_t width, std::int32_t decimals);
void write_real(const real80& value, std::int32_t width, std::int32_t decimals);

}  // namespace console
