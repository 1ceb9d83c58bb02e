/*
 * Carries out the write and read statements on the current session. A write acts on a pressed
 * Ctrl-Break, pads in front, puts code page 437 bytes on the screen and then lets the device draw;
 * UTF-8 text with characters beyond ASCII is converted on the way. The reads share one typed line,
 * pending_input, and move pending_position along it, so one line can serve several reads. A new
 * line is taken only when the old one is used up, its line end included.
 */
#include "console/text_io.hpp"

#include <array>
#include <cstring>

#include "console/cp437.hpp"
#include "console/glyph_count.hpp"
#include "console/integer_scan.hpp"
#include "line_input.hpp"
#include "session.hpp"
#include "text_input.hpp"

namespace console {

using detail::current;

namespace {

constexpr std::size_t integer_token_length = 32;

void write_padding(std::size_t length, int width) {
  auto& screen = current().screen;
  // Signed, so that a text wider than the field gives a negative count and no blanks instead of
  // wrapping round. Length 3 in width 5 gives two blanks; width 0 gives none.
  for (auto pad = static_cast<std::ptrdiff_t>(width) - static_cast<std::ptrdiff_t>(length); pad > 0;
       --pad) {
    screen.write(' ');
  }
}

// The decimal text of a 32-bit value, in a buffer of its own.
struct decimal_text {
  // Filled from the back, as the digits come out lowest first. The longest text, "-2147483648",
  // takes 11 of the 12 places.
  std::array<char, 12> chars{};
  std::size_t length = 0;
  // Points into this object, which must outlive the view.
  [[nodiscard]] std::string_view view() const {
    return {chars.data() + chars.size() - length, length};
  }
};

decimal_text to_decimal(std::int32_t value) {
  decimal_text text;
  const bool negative = value < 0;
  auto magnitude = static_cast<std::uint32_t>(value);
  if (negative) {
    // Negated as unsigned, because -2147483648 has no positive counterpart in 32 signed bits; here
    // it gives 2147483648.
    magnitude = 0u - magnitude;
  }
  // Runs at least once, so that 0 gives "0" and not an empty text.
  do {
    text.chars[text.chars.size() - ++text.length] = static_cast<char>('0' + magnitude % 10);
    magnitude /= 10;
  } while (magnitude != 0);
  if (negative) {
    text.chars[text.chars.size() - ++text.length] = '-';
  }
  return text;
}

// Eight bytes at a time: most of the programs' texts have no character beyond ASCII.
bool is_plain_ascii(std::string_view text) {
  std::size_t i = 0;
  for (; i + 8 <= text.size(); i += 8) {
    std::uint64_t word;
    std::memcpy(&word, text.data() + i, 8);
    // Tests the top bit of all eight bytes at once, whatever the byte order.
    if ((word & 0x8080808080808080u) != 0) {
      return false;
    }
  }
  for (; i < text.size(); ++i) {
    if ((static_cast<unsigned char>(text[i]) & 0x80) != 0) {
      return false;
    }
  }
  return true;
}

bool is_blank(char c) {
  return c == ' ' || c == '\r' || c == '\n';
}

bool nothing_pending() {
  const auto& s = current();
  return s.pending_position >= s.pending_input.size();
}

void take_line_if_none_pending() {
  if (nothing_pending()) {
    auto& s = current();
    s.pending_input = detail::read_line();
    s.pending_position = 0;
  }
}

}  // namespace

namespace detail {

void write_cp437(std::string_view bytes, int width) {
  before_output();
  write_padding(bytes.size(), width);
  current().screen.write(bytes);
  after_output();
}

std::optional<std::string_view> take_token(std::size_t max_length) {
  auto& s = current();
  // A line of nothing but blanks is used up and the next one taken, until a token begins.
  for (;;) {
    take_line_if_none_pending();
    while (s.pending_position < s.pending_input.size() &&
           is_blank(s.pending_input[s.pending_position])) {
      ++s.pending_position;
    }
    if (!nothing_pending()) {
      break;
    }
  }
  const std::size_t start = s.pending_position;
  while (s.pending_position < s.pending_input.size() &&
         !is_blank(s.pending_input[s.pending_position])) {
    ++s.pending_position;
  }
  const std::size_t length = s.pending_position - start;
  // The position is already past the token, so one that is too long is used up as well.
  if (length > max_length) {
    return std::nullopt;
  }
  return std::string_view(s.pending_input).substr(start, length);
}

}  // namespace detail

void write_text(std::string_view text, int width) {
  // ASCII bytes need no conversion, and each is one column, so the byte count serves as the length
  // for padding.
  if (is_plain_ascii(text)) {
    detail::write_cp437(text, width);
    return;
  }
  detail::before_output();
  // Padded by glyphs, not bytes: one character can take several bytes in UTF-8.
  write_padding(glyph_count(text), width);
  auto& screen = current().screen;
  // Converted in chunks, so that the screen takes runs of glyphs rather than single bytes.
  std::array<char, 128> chunk;
  std::size_t pos = 0;
  while (pos < text.size()) {
    std::size_t length = 0;
    // One glyph is one byte here, so 300 glyphs go out as 128, 128 and 44, all within one write
    // statement.
    while (pos < text.size() && length < chunk.size()) {
      chunk[length++] = static_cast<char>(text_char_to_cp437(next_code_point(text, pos)));
    }
    screen.write(std::string_view(chunk.data(), length));
  }
  detail::after_output();
}

void write_text(const short_string& text, int width) {
  detail::write_cp437(text.view(), width);
}

void write_char(std::uint8_t character, int width) {
  const char byte = static_cast<char>(character);
  detail::write_cp437(std::string_view(&byte, 1), width);
}

void write_integer(std::int32_t value, int width) {
  detail::write_cp437(to_decimal(value).view(), width);
}

void end_line() {
  detail::write_cp437("\r\n", 0);
}

std::int32_t read_integer() {
  const auto token = detail::take_token(integer_token_length);
  const auto scanned = token ? scan_integer(*token) : integer_scan{};
  if (!scanned.ok) {
    stop_with_error(error_code::number_not_readable, "read_integer");
  }
  return scanned.value;
}

// Stops before the line end and leaves it pending. After reading "abc" from "abcde" with
// max_length 3, the next call gets "de", and calls after that get an empty text until skip_line or
// a number read moves past the line end.
void read_text(short_string& text, std::size_t max_length) {
  take_line_if_none_pending();
  auto& s = current();
  text.clear();
  const auto& line = s.pending_input;
  while (text.size() < max_length && s.pending_position < line.size() &&
         line[s.pending_position] != '\r' && line[s.pending_position] != '\n') {
    text.push_back(static_cast<std::uint8_t>(line[s.pending_position++]));
  }
}

void skip_line() {
  // With nothing pending this asks for a line and discards it whole.
  take_line_if_none_pending();
  auto& s = current();
  // The pending input is one line, so its end is the end of the buffer.
  s.pending_position = s.pending_input.size();
}

integer_conversion text_to_integer(const short_string& text) {
  const auto chars = text.view();
  std::size_t start = 0;
  while (start < chars.size() && chars[start] == ' ') {
    ++start;
  }
  const auto scanned = scan_integer(chars.substr(start));
  if (scanned.ok) {
    return {scanned.value, 0};
  }
  // Counts from 1 in the whole text, skipped blanks included: for "  12x", start is 2, and a scan
  // that stops at index 2 of "12x" gives 2 + 2 + 1 = 5, the place of the x. A failure is thus
  // never 0, which stands for success.
  return {0, static_cast<std::int32_t>(start + scanned.stop + 1)};
}

short_string integer_to_text(std::int32_t value) {
  return short_string::from_cp437(to_decimal(value).view());
}

}  // namespace console
