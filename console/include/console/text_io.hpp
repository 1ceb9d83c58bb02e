// Reading and writing text and numbers: the write and read statements of a program.
#pragma once

#include <cstdint>
#include <string_view>

#include "console/short_string.hpp"

namespace console {

// Writes: a width above the text's length adds spaces in front; text is never cut.
// A program's own text, as UTF-8 (its literals).
void write_text(std::string_view text, int width = 0);
// A string the program has built or read (code page 437).
void write_text(const short_string& text, int width = 0);
void write_char(std::uint8_t character, int width = 0);
// Decimal, "-" if negative.
void write_integer(std::int32_t value, int width = 0);
// CR LF.
void end_line();

// Reads take the pending input; with none they first take a new line from the keyboard.
// Skips blanks and line ends (taking further lines), then reads a token of up to 32
// characters as a number (see scan_integer); anything else stops with error 106.
[[nodiscard]] std::int32_t read_integer();
// Up to max_length characters before the line end; the line end and any excess stay pending.
void read_text(short_string& text, std::size_t max_length);
// Discards the input through the line end; with none pending it waits for Enter.
void skip_line();

struct integer_conversion {
  std::int32_t value;
  // 0 when the whole text was a number, else the 1-based position of the first character not
  // taken (length + 1 when the text ends early).
  std::int32_t error_position;
};
// Skips leading spaces and reads the rest as read_integer would; 0 when it is no number.
[[nodiscard]] integer_conversion text_to_integer(const short_string& text);
// The text of write_integer with width 0.
[[nodiscard]] short_string integer_to_text(std::int32_t value);

}  // namespace console
