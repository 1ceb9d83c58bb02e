// Code page 437: the glyph of every byte as a Unicode character, and back.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace console {

// The Unicode code point shown for a byte; 0x00 shows as a blank.
char32_t cp437_to_unicode(std::uint8_t code);

// The byte whose glyph is the code point, if code page 437 has it. Printable ASCII maps to
// itself; control characters have no glyph here (they are keys, not text).
std::optional<std::uint8_t> unicode_to_cp437(char32_t code_point);

// Decodes the UTF-8 character at `pos` and advances past it; U+FFFD for a malformed sequence.
char32_t next_code_point(std::string_view utf8, std::size_t& pos);

// The code page 437 byte of a character in a program's text: controls keep their byte, the
// glyphs of the control range ("►") become their byte, a character the code page lacks becomes
// '?', so a mistyped literal is visible rather than lost.
std::uint8_t text_char_to_cp437(char32_t code_point);

// Appends the code point as UTF-8.
void append_utf8(std::string& out, char32_t code_point);

// The three shades, from light to dark, one after the other in the code page.
namespace cp437 {
inline constexpr std::uint8_t light_shade = 0xB0;   // ░
inline constexpr std::uint8_t medium_shade = 0xB1;  // ▒
inline constexpr std::uint8_t dark_shade = 0xB2;    // ▓
}  // namespace cp437

}  // namespace console
