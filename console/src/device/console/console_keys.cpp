#include "device/console/console_keys.hpp"

#include <array>
#include <optional>
#include <utility>

#include "console/cp437.hpp"

namespace console::detail {

namespace {

// The keys without a character and their scan codes (the scripted runs' key table).
constexpr std::array<std::pair<std::uint16_t, std::uint8_t>, 10> extended_keys{{
    {console_key::up, 72},
    {console_key::down, 80},
    {console_key::right, 77},
    {console_key::left, 75},
    {console_key::home, 71},
    {console_key::end, 79},
    {console_key::insert, 82},
    {console_key::delete_key, 83},
    {console_key::page_up, 73},
    {console_key::page_down, 81},
}};

std::optional<std::uint8_t> scan_code_of(std::uint16_t virtual_key) {
  if (virtual_key >= console_key::f1 && virtual_key <= console_key::f10) {
    return static_cast<std::uint8_t>(59 + (virtual_key - console_key::f1));
  }
  for (const auto& [key, scan_code] : extended_keys) {
    if (key == virtual_key) {
      return scan_code;
    }
  }
  return std::nullopt;
}

// The key a character stands for, as the terminal's decoder reads its bytes.
std::optional<key_event> character_key(char16_t character) {
  if (character == 0x03) {
    return key_event{key_event::kind::ctrl_break, 0};
  }
  if (character == 0x7F) {
    return key_event{key_event::kind::character, 8};
  }
  if (character < 0x80) {
    return key_event{key_event::kind::character, static_cast<std::uint8_t>(character)};
  }
  if (const auto code = unicode_to_cp437(character)) {
    return key_event{key_event::kind::character, *code};
  }
  return std::nullopt;  // not in the code page, or half of a pair of surrogates
}

std::optional<key_event> key_of(const console_key_record& record) {
  const bool alt = (record.control_state & (console_key::left_alt | console_key::right_alt)) != 0;
  const bool ctrl =
      (record.control_state & (console_key::left_ctrl | console_key::right_ctrl)) != 0;
  if (!record.key_down) {
    // A code typed with Alt held on the keypad arrives with Alt's release.
    if (record.virtual_key == console_key::alt && record.character != 0) {
      return character_key(record.character);
    }
    return std::nullopt;
  }
  if (record.virtual_key == console_key::cancel) {
    return key_event{key_event::kind::ctrl_break, 0};
  }
  // Alt alone with a key is no key of the programs'; with Ctrl it is AltGr.
  if (alt && !ctrl) {
    return std::nullopt;
  }
  if (record.character != 0) {
    return character_key(record.character);
  }
  if (const auto scan_code = scan_code_of(record.virtual_key)) {
    return key_event{key_event::kind::extended, *scan_code};
  }
  return std::nullopt;
}

}  // namespace

std::vector<key_event> keys_of(const console_key_record& record) {
  std::vector<key_event> keys;
  if (const auto key = key_of(record)) {
    keys.assign(record.repeat_count == 0 ? 1 : record.repeat_count, *key);
  }
  return keys;
}

}  // namespace console::detail
