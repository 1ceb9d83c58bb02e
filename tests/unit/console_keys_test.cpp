// A Windows console's key records turned into keys, as the terminal's bytes for the same keys.
#include "device/console/console_keys.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "key_events.hpp"

#ifdef _WIN32
#include <windows.h>
#endif

namespace {

using console::key_decoder;
using console::key_event;
using console::detail::console_key_record;
using console::detail::keys_of;
namespace key = console::detail::console_key;
using suite_test::ch;
using suite_test::ctrl_break;
using suite_test::ext;

#ifdef _WIN32
// The console's own numbers, where the system's headers are at hand.
static_assert(key::cancel == VK_CANCEL && key::alt == VK_MENU && key::page_up == VK_PRIOR &&
              key::page_down == VK_NEXT && key::end == VK_END && key::home == VK_HOME &&
              key::left == VK_LEFT && key::up == VK_UP && key::right == VK_RIGHT &&
              key::down == VK_DOWN && key::insert == VK_INSERT && key::delete_key == VK_DELETE &&
              key::f1 == VK_F1 && key::f10 == VK_F10);
// These flags are combined with | in the cases below, so each must be the very bit the console
// sets. Only a Windows build can compare them; elsewhere the same constants are used without this
// check.
static_assert(key::right_alt == RIGHT_ALT_PRESSED && key::left_alt == LEFT_ALT_PRESSED &&
              key::right_ctrl == RIGHT_CTRL_PRESSED && key::left_ctrl == LEFT_CTRL_PRESSED &&
              key::shift == SHIFT_PRESSED && key::enhanced == ENHANCED_KEY);
#endif

// Makes the record of a key press that carries a character. A virtual key or state left out is 0,
// as in the surrogate case, which has the character alone.
console_key_record typed(char16_t character, std::uint16_t virtual_key = 0,
                         std::uint32_t state = 0) {
  // key_down and repeat_count keep the record's defaults, and the cases rely on these meaning one
  // press: "letter" expects a single key, and only the release and repeat cases set the fields
  // themselves.
  console_key_record record;
  record.character = character;
  record.virtual_key = virtual_key;
  record.control_state = state;
  return record;
}

// A press with character 0, as for arrows and function keys, so that keys_of has only the virtual
// key and the state to go by.
console_key_record pressed(std::uint16_t virtual_key, std::uint32_t state = 0) {
  return typed(0, virtual_key, state);
}

// An empty keys list means that the record must give no key at all, not a key of value 0. The
// label names the case when it fails.
struct record_case {
  const char* label;
  console_key_record record;
  std::vector<key_event> keys;
};

TEST(console_keys, records_become_the_keys_a_terminal_would_send) {
  const std::vector<record_case> cases{
      {"letter", typed(u'a', 'A'), {ch('a')}},
      {"capital with shift", typed(u'Q', 'Q', key::shift), {ch('Q')}},
      {"digit", typed(u'7', '7'), {ch('7')}},
      {"keypad digit with num lock", typed(u'7', 0x67), {ch('7')}},
      {"a umlaut", typed(u'\u00e4', 0xDE), {ch(0x84)}},
      {"o umlaut", typed(u'\u00f6', 0xC0), {ch(0x94)}},
      {"u umlaut", typed(u'\u00fc', 0xBA), {ch(0x81)}},
      {"sharp s", typed(u'\u00df', 0xDB), {ch(0xE1)}},
      {"AltGr at sign", typed(u'@', 'Q', key::right_alt | key::left_ctrl), {ch('@')}},
      {"AltGr brace", typed(u'{', '7', key::right_alt | key::left_ctrl), {ch('{')}},
      {"AltGr backslash", typed(u'\\', 0xDB, key::right_alt | key::left_ctrl), {ch('\\')}},
      {"dead key alone", pressed(0xDD), {}},
      {"dead key composed", typed(u'\u00e9', 'E'), {ch(0x82)}},
      {"outside the code page", typed(u'\u20ac', 'E', key::right_alt | key::left_ctrl), {}},
      {"half a surrogate pair", typed(u'\xd83d'), {}},
      {"enter", typed(u'\r', 0x0D), {ch(13)}},
      {"backspace", typed(u'\b', 0x08), {ch(8)}},
      {"delete character", typed(u'\x7f', 0x08, key::left_ctrl), {ch(8)}},
      {"tab", typed(u'\t', 0x09), {ch(9)}},
      {"escape", typed(u'\x1b', 0x1B), {ch(27)}},
      {"ctrl letter", typed(u'\x13', 'S', key::left_ctrl), {ch(19)}},
      {"ctrl c", typed(u'\x03', 'C', key::left_ctrl), {ctrl_break}},
      {"ctrl break", pressed(key::cancel, key::right_ctrl | key::enhanced), {ctrl_break}},
      {"arrow up", pressed(key::up, key::enhanced), {ext(72)}},
      {"keypad up without num lock", pressed(key::up), {ext(72)}},
      {"home", pressed(key::home, key::enhanced), {ext(71)}},
      {"keypad home", pressed(key::home), {ext(71)}},
      {"keypad end", pressed(key::end), {ext(79)}},
      {"f1", pressed(key::f1), {ext(59)}},
      {"f10", pressed(key::f10), {ext(68)}},
      {"f11 is no key", pressed(0x7A), {}},
      {"alt letter", typed(u'x', 'X', key::left_alt), {}},
      {"alt arrow", pressed(key::up, key::left_alt | key::enhanced), {}},
      {"shift alone", pressed(0x10, key::shift), {}},
      {"alt keypad code on release",
       [] {
         // A character composed with Alt and the keypad arrives with the release of Alt, so this
         // one kind of release must give a key. It is told by the virtual key being Alt's.
         auto record = typed(u'\u00e4', key::alt);
         record.key_down = false;
         return record;
       }(),
       {ch(0x84)}},
      {"letter released",
       [] {
         // The release of an ordinary key carries its character too; counted, it would enter each
         // letter twice.
         auto record = typed(u'a', 'A');
         record.key_down = false;
         return record;
       }(),
       {}},
      {"repeated",
       [] {
         // One record can stand for several presses of a key held down: a count of 3 gives three
         // equal events, in one list.
         auto record = pressed(key::down, key::enhanced);
         record.repeat_count = 3;
         return record;
       }(),
       {ext(80), ext(80), ext(80)}},
  };
  // The whole list is compared, so an extra key fails a case just as a missing or wrong one does.
  for (const auto& c : cases) {
    EXPECT_EQ(keys_of(c.record), c.keys) << c.label;
  }
}

// Each key without a character gives the scan code the terminal's decoder reads from the key
// table's sequence for it.
TEST(console_keys, keys_without_characters_match_the_key_table) {
  // The sequences stand without their leading Esc, which is put before them when they are fed:
  // "[A" is sent as Esc, [ and A.
  const std::vector<std::pair<std::uint16_t, std::string>> keys{
      {key::up, "[A"},         {key::down, "[B"},        {key::right, "[C"},
      {key::left, "[D"},       {key::home, "[H"},        {key::end, "[F"},
      {key::insert, "[2~"},    {key::delete_key, "[3~"}, {key::page_up, "[5~"},
      {key::page_down, "[6~"}, {key::f1, "OP"},          {0x74, "[15~"},
      {key::f10, "[21~"}};
  for (const auto& [virtual_key, sequence] : keys) {
    // Each sequence gets a decoder of its own, so nothing left from one can change how the next is
    // read.
    key_decoder decoder;
    std::vector<key_event> decoded;
    for (const char byte : "\x1b" + sequence) {
      decoder.feed(static_cast<std::uint8_t>(byte), 0, decoded);
    }
    // What is expected comes from the decoder and not from numbers written here, so the two ways
    // of input are held to each other; the test above fixes some of the codes themselves, such as
    // 72 for the up arrow.
    EXPECT_EQ(keys_of(pressed(virtual_key, key::enhanced)), decoded) << sequence;
  }
}

}  // namespace
