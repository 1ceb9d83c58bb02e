// Which character set the terminal reads, from the locale the environment names, and what the
// frame writer sends for each glyph where that set is not UTF-8: one ASCII character, so that
// no byte from 0x80 up (0x80-0x9F are controls in the ISO 8859 sets) ever reaches it. Its keys
// are read in that set: UTF-8, or one byte a character in ISO 8859-1. Functions of strings, so
// tests need no terminal; only the set of a locale without a codeset asks the system.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

namespace console::detail {

// latin1: ISO 8859-1 or -15, whose letters of German are the same; drawn in ASCII like any set
// that is not UTF-8, but read as typed.
enum class terminal_charset { utf8, latin1, ascii };

// The locale in force for characters, by the standard order: LC_ALL, then LC_CTYPE, then LANG,
// each only when set and not empty; "C" when none is.
std::string_view character_locale(const char* lc_all, const char* lc_ctype, const char* lang);

// What the locale's name says: UTF-8 when its codeset ("xx_YY.codeset@modifier") is UTF-8 in
// any spelling, ASCII for C and POSIX and any other codeset; nothing for a name without a
// codeset ("de_DE"), whose set only the system's locale definitions know.
std::optional<terminal_charset> charset_named_by(std::string_view locale);

// The set a codeset name read from the system stands for ("UTF-8", "ISO-8859-1",
// "ANSI_X3.4-1968", ...).
terminal_charset charset_of_codeset(std::string_view codeset);

// The ASCII character sent for a code page 437 byte where the terminal is not UTF-8: printable
// ASCII as itself, the box and shade glyphs as '-', '|', '+', '=', '#' and the like, letters
// with accents without them ('a' for 0x84, "a"), others by their look ('^' for the superscript
// two, '>' for the arrow right). Always one column, so that no row shifts.
char ascii_replacement(std::uint8_t code);

}  // namespace console::detail
