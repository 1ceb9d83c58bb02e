#include "device/console/console_keys.hpp"

#include <array>
#include <optional>
#include <utility>

#include "console/cp437.hpp"
#include "console/keys.hpp"

namespace console::detail {

namespace {

// The keys without a character and their scan codes (the scripted runs' key table).
constexpr std::array<std::pair<std::uint16_t, std::uint8_t>, 10> extended_keys{{
    {console_key::up, scan_code::up},
    {console_key::down, scan_code::down},
    {console_key::right, scan_code::right},
    {console_key::left, scan_code::left},
    {console_key::home, scan_code::home},
    {console_key::end, scan_code::end},
    {console_key::insert, scan_code::insert},
    {console_key::delete_key, scan_code::del},
    {console_key::page_up, scan_code::page_up},
    {console_key::page_down, scan_code::page_down},
}};

std::optional<std::uint8_t> scan_code_of(std::uint16_t virtual_key) {
  if (virtual_key >= console_key::f1 && virtual_key <= console_key::f10) {
    return static_cast<std::uint8_t>(scan_code::f1 + (virtual_key - console_key::f1));
  }
  for (const auto& [key, scan] : extended_keys) {
    if (key == virtual_key) {
      return scan;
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
