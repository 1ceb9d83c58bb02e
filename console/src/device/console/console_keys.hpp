// The key events of a Windows console turned into the suite's keys. Pure: it takes the record's
// fields as plain numbers, so that its tables run on every platform.
#pragma once

#include <cstdint>
#include <vector>

#include "console/key_decoder.hpp"

namespace console::detail {

// The fields of a console's key event record that decide the key.
struct console_key_record {
  bool key_down = true;
  std::uint16_t repeat_count = 1;
  std::uint16_t virtual_key = 0;
  std::uint16_t scan_code = 0;
  char16_t character = 0;  // UTF-16, 0 for a key without one
  std::uint32_t control_state = 0;
};

// The console's numbers for the keys and states the mapping reads.
namespace console_key {
inline constexpr std::uint16_t cancel = 0x03;  // Ctrl-Break
inline constexpr std::uint16_t alt = 0x12;
inline constexpr std::uint16_t page_up = 0x21;
inline constexpr std::uint16_t page_down = 0x22;
inline constexpr std::uint16_t end = 0x23;
inline constexpr std::uint16_t home = 0x24;
inline constexpr std::uint16_t left = 0x25;
inline constexpr std::uint16_t up = 0x26;
inline constexpr std::uint16_t right = 0x27;
inline constexpr std::uint16_t down = 0x28;
inline constexpr std::uint16_t insert = 0x2D;
inline constexpr std::uint16_t delete_key = 0x2E;
inline constexpr std::uint16_t f1 = 0x70;
inline constexpr std::uint16_t f10 = 0x79;

inline constexpr std::uint32_t right_alt = 0x0001;
inline constexpr std::uint32_t left_alt = 0x0002;
inline constexpr std::uint32_t right_ctrl = 0x0004;
inline constexpr std::uint32_t left_ctrl = 0x0008;
inline constexpr std::uint32_t shift = 0x0010;
inline constexpr std::uint32_t enhanced = 0x0100;
}  // namespace console_key

// The keys a record stands for, as the terminal's bytes for the same keys would decode: a
// character as its code page 437 code (one the code page lacks is dropped), CR as Enter, DEL as
// Backspace, Ctrl-C and Ctrl-Break as Ctrl-Break, the arrows, Home, End, Insert, Delete, the
// pages and F1-F10 by the scan codes of the key table, from the keypad too. AltGr (Ctrl and Alt
// together) gives its character; Alt with a key, the other keys and key releases give nothing,
// except the release of Alt after a code typed on the keypad, which brings its character. A
// record repeated counts that often.
std::vector<key_event> keys_of(const console_key_record& record);

}  // namespace console::detail
