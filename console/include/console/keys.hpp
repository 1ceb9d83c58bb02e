// The codes read_key gives: the characters of the keys that have one, and the scan codes that
// follow a 0 for the keys without one.
#pragma once

#include <cstdint>

namespace console {

namespace key {
inline constexpr std::uint8_t backspace = 8;
inline constexpr std::uint8_t tab = 9;
inline constexpr std::uint8_t enter = 13;
inline constexpr std::uint8_t escape = 27;
// A key without a character: read_key gives this, and the scan code next.
inline constexpr std::uint8_t extended = 0;

// Ctrl with a letter gives the letter's place in the alphabet: ctrl('C') is 3.
constexpr std::uint8_t ctrl(char letter) {
  return static_cast<std::uint8_t>(letter & 0x1F);
}
}  // namespace key

namespace scan_code {
inline constexpr std::uint8_t shift_tab = 15;
inline constexpr std::uint8_t f1 = 59;
// The keypad's 5 without NumLock.
inline constexpr std::uint8_t centre = 76;
inline constexpr std::uint8_t f2 = 60;
inline constexpr std::uint8_t f3 = 61;
inline constexpr std::uint8_t f4 = 62;
inline constexpr std::uint8_t f5 = 63;
inline constexpr std::uint8_t f6 = 64;
inline constexpr std::uint8_t f7 = 65;
inline constexpr std::uint8_t f8 = 66;
inline constexpr std::uint8_t f9 = 67;
inline constexpr std::uint8_t f10 = 68;
inline constexpr std::uint8_t home = 71;
inline constexpr std::uint8_t up = 72;
inline constexpr std::uint8_t page_up = 73;
inline constexpr std::uint8_t left = 75;
inline constexpr std::uint8_t right = 77;
inline constexpr std::uint8_t end = 79;
inline constexpr std::uint8_t down = 80;
inline constexpr std::uint8_t page_down = 81;
inline constexpr std::uint8_t insert = 82;
inline constexpr std::uint8_t del = 83;
inline constexpr std::uint8_t f11 = 133;
inline constexpr std::uint8_t f12 = 134;
}  // namespace scan_code

}  // namespace console
