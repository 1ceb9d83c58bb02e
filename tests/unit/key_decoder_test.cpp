#include "console/key_decoder.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "console/keys.hpp"
#include "key_events.hpp"

namespace {

using console::key_decoder;
using console::key_event;
using kind = key_event::kind;
namespace key = console::key;
namespace scan_code = console::scan_code;
using suite_test::ch;
using suite_test::ext;

// Decodes a whole byte stream as the scripted device does (or the terminal's, with its
// options): no clock, then the end.
std::vector<key_event> decode(const std::string& bytes, key_decoder::options options = {}) {
  key_decoder decoder(options);
  std::vector<key_event> keys;
  for (const char byte : bytes) {
    decoder.feed(static_cast<std::uint8_t>(byte), 0, keys);
  }
  decoder.finish(keys);
  return keys;
}

TEST(key_decoder, single_bytes) {
  EXPECT_EQ(decode("a~ "), (std::vector{ch('a'), ch('~'), ch(' ')}));
  EXPECT_EQ(decode("\r\n\n\r"),
            (std::vector{ch(key::enter), ch(key::enter), ch(key::enter)}));  // CR LF is one Enter
  EXPECT_EQ(decode("\x08\x7f"), (std::vector{ch(key::backspace), ch(key::backspace)}));
  EXPECT_EQ(decode("\x03"), (std::vector{key_event{kind::ctrl_break, 0}}));
  EXPECT_EQ(decode("\x01\x09\x13"),
            (std::vector{ch(key::ctrl('A')), ch(key::tab), ch(key::ctrl('S'))}));
}

TEST(key_decoder, utf8_becomes_code_page_437_and_the_rest_is_dropped) {
  EXPECT_EQ(decode("\xc3\xa4\xe2\x96\x92"), (std::vector{ch(0x84), ch(0xB1)}));  // ä ▒
  EXPECT_EQ(decode("\xe2\x82\xac"), std::vector<key_event>{});                   // € has no glyph
  EXPECT_EQ(decode("\xff"
                   "a\xc3"
                   "b\x80\xc0\xaf"),
            (std::vector{ch('a'), ch('b')}));
  EXPECT_EQ(decode("x\xc3"), std::vector{ch('x')});  // cut off at the end
  // "ä" in an overlong 3-byte form, "▒" in a 4-byte one: no characters
  EXPECT_EQ(decode("\xe0\x83\xa4\xf0\x82\x96\x92"), std::vector<key_event>{});
}

// The keys without a character and the bytes terminals send for them, with the scan codes
// written out: the decoder's table must match these, not itself.
struct known_sequence {
  std::string bytes;  // after the ESC
  int scan_code;
};

// clang-format off
const std::vector<known_sequence> plain_sequences = {
    {"[A", 72}, {"[B", 80}, {"[C", 77}, {"[D", 75}, {"[H", 71}, {"[F", 79},
    {"OA", 72}, {"OB", 80}, {"OC", 77}, {"OD", 75}, {"OH", 71}, {"OF", 79},
    {"[1~", 71}, {"[2~", 82}, {"[3~", 83}, {"[4~", 79}, {"[5~", 73}, {"[6~", 81},
    {"[7~", 71}, {"[8~", 79},
    {"OP", 59}, {"OQ", 60}, {"OR", 61}, {"OS", 62},
    {"[11~", 59}, {"[12~", 60}, {"[13~", 61}, {"[14~", 62},
    {"[[A", 59}, {"[[B", 60}, {"[[C", 61}, {"[[D", 62}, {"[[E", 63},
    {"[15~", 63}, {"[17~", 64}, {"[18~", 65}, {"[19~", 66}, {"[20~", 67}, {"[21~", 68},
    {"[23~", 133}, {"[24~", 134}, {"[Z", 15},
};

// The keys that also come held with Shift, Alt or Ctrl: a final letter as "[1;<m>A", a number
// as "[3;<m>~", with the modifier digit m from 2 to 8.
const std::vector<known_sequence> modifiable_keys = {
    {"A", 72}, {"B", 80}, {"C", 77}, {"D", 75}, {"H", 71}, {"F", 79}, {"Z", 15},
    {"P", 59}, {"Q", 60}, {"R", 61}, {"S", 62},
    {"1~", 71}, {"2~", 82}, {"3~", 83}, {"4~", 79}, {"5~", 73}, {"6~", 81}, {"7~", 71}, {"8~", 79},
    {"11~", 59}, {"12~", 60}, {"13~", 61}, {"14~", 62},
    {"15~", 63}, {"17~", 64}, {"18~", 65}, {"19~", 66}, {"20~", 67}, {"21~", 68},
    {"23~", 133}, {"24~", 134},
};
// clang-format on

std::vector<known_sequence> every_known_sequence() {
  std::vector<known_sequence> all = plain_sequences;
  for (const auto& key : modifiable_keys) {
    for (char modifier = '2'; modifier <= '8'; ++modifier) {
      // "3~" becomes "[3;5~", "A" becomes "[1;5A"
      const bool numbered = key.bytes.ends_with('~');
      std::string bytes = "[";
      bytes += numbered ? key.bytes.substr(0, key.bytes.size() - 1) : "1";
      bytes += ';';
      bytes += modifier;
      bytes += numbered ? "~" : key.bytes;
      all.push_back({bytes, key.scan_code});
    }
  }
  return all;
}

TEST(key_decoder, every_known_sequence_is_its_key) {
  const auto expected = every_known_sequence();
  for (const auto& entry : expected) {
    EXPECT_EQ(decode("\x1b" + entry.bytes), std::vector{ext(entry.scan_code)}) << entry.bytes;
  }
  // And the decoder knows no sequence beyond these.
  for (const auto& entry : console::known_key_sequences()) {
    EXPECT_TRUE(std::any_of(expected.begin(), expected.end(), [&](const known_sequence& known) {
      return known.bytes == entry.bytes;
    })) << entry.bytes;
  }
  EXPECT_EQ(decode("\x1b[A\x1bOP\x1b[21~\x1b[1;5C"),
            (std::vector{ext(scan_code::up), ext(scan_code::f1), ext(scan_code::f10),
                         ext(scan_code::right)}));
}

TEST(key_decoder, an_esc_that_starts_no_known_sequence_is_the_esc_key) {
  EXPECT_EQ(decode("\x1b"), std::vector{ch(key::escape)});
  EXPECT_EQ(decode("\x1bx"), (std::vector{ch(key::escape), ch('x')}));
  EXPECT_EQ(decode("\x1b[Y"), (std::vector{ch(key::escape), ch('['), ch('Y')}));
  EXPECT_EQ(decode("\x1b[1"), (std::vector{ch(key::escape), ch('['), ch('1')}));
  EXPECT_EQ(decode("\x1b\x1b[B"), (std::vector{ch(key::escape), ext(scan_code::down)}));
}

TEST(key_decoder, a_lone_esc_waits_for_its_sequence_only_briefly) {
  key_decoder decoder;
  std::vector<key_event> keys;
  decoder.feed(0x1B, 1000, keys);
  decoder.expire(1000 + key_decoder::escape_wait_ms - 1, keys);
  EXPECT_TRUE(keys.empty());
  decoder.expire(1000 + key_decoder::escape_wait_ms, keys);
  EXPECT_EQ(keys, std::vector{ch(key::escape)});
  keys.clear();
  decoder.feed(0x1B, 2000, keys);
  decoder.feed('[', 2000 + key_decoder::escape_wait_ms, keys);  // too late to belong to the ESC
  decoder.feed('A', 2000 + key_decoder::escape_wait_ms, keys);
  EXPECT_EQ(keys, (std::vector{ch(key::escape), ch('['), ch('A')}));
}

// A terminal's paste markers and mouse reports are dropped by its decoder alone; the text pasted
// counts as typed. The scripted decoder takes the same bytes as Esc and characters.
TEST(key_decoder, a_terminal_decoder_drops_paste_markers_and_mouse_reports) {
  constexpr key_decoder::options terminal{.drop_terminal_reports = true};
  struct report_case {
    const char* label;
    std::string bytes;
    std::vector<key_event> keys;
  };
  const report_case cases[] = {
      {"bracketed paste", "1\x1b[200~23\x1b[201~4", {ch('1'), ch('2'), ch('3'), ch('4')}},
      {"paste of lines",
       "\x1b[200~5\r6\n\x1b[201~",
       {ch('5'), ch(key::enter), ch('6'), ch(key::enter)}},
      {"paste of an arrow key", "\x1b[200~\x1b[A\x1b[201~", {ext(scan_code::up)}},
      {"X10 mouse", "7\x1b[M !!8", {ch('7'), ch('8')}},
      {"X10 mouse beyond column 95",
       "\x1b[M\x20\xff\xc8"
       "9",
       {ch('9')}},
      {"SGR mouse press and release", "\x1b[<0;12;5M\x1b[<0;12;5m0", {ch('0')}},
      {"SGR mouse wheel", "\x1b[<65;180;60M", {}},
      {"SGR mouse report with every digit", "\x1b[<0;1234;5679M\x1b[<2;890;9m", {}},
      // What only starts like a report is the Esc key and characters, and the keys stay.
      {"not an SGR report", "\x1b[<1x", {ch(key::escape), ch('['), ch('<'), ch('1'), ch('x')}},
      {"cut off", "\x1b[M!", {ch(key::escape), ch('['), ch('M'), ch('!')}},
      {"F9, Insert", "\x1b[20~\x1b[2~", {ext(scan_code::f9), ext(scan_code::insert)}},
      // A line feed is swallowed only right after a carriage return, not after a report.
      {"line feed after a report", "\x1b[<0;1;2M\n", {ch(key::enter)}},
      {"line feed after a key", "\x1b[20~\n", {ext(scan_code::f9), ch(key::enter)}},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(decode(c.bytes, terminal), c.keys) << c.label;
  }
  EXPECT_EQ(decode("\x1b[200~3\x1b[201~"),
            (std::vector{ch(key::escape), ch('['), ch('2'), ch('0'), ch('0'), ch('~'), ch('3'),
                         ch(key::escape), ch('['), ch('2'), ch('0'), ch('1'), ch('~')}));
  EXPECT_EQ(decode("\x1b[M !!"),
            (std::vector{ch(key::escape), ch('['), ch('M'), ch(' '), ch('!'), ch('!')}));
  EXPECT_EQ(decode("\x1b[<0;1;2M"), (std::vector{ch(key::escape), ch('['), ch('<'), ch('0'),
                                                 ch(';'), ch('1'), ch(';'), ch('2'), ch('M')}));
}

// A terminal's decoder takes Alt with a key (an ESC before it) and the keypad's own sequences
// as keys no program uses, or as the keypad's characters: none is an Esc that would erase a
// line or leave the menu. A lone Esc stays the Esc key. Scan codes written out: the PC's.
TEST(key_decoder, a_terminal_decoder_takes_alt_and_the_keypad_without_an_esc) {
  constexpr key_decoder::options terminal{.drop_terminal_reports = true, .alt_and_keypad = true};
  struct alt_case {
    const char* label;
    std::string bytes;
    std::vector<key_event> keys;
  };
  const alt_case cases[] = {
      {"Alt+3 in the menu",
       "\x1b"
       "3",
       {ext(122)}},
      {"Alt+5 after digits",
       "123\x1b"
       "5",
       {ch('1'), ch('2'), ch('3'), ext(124)}},
      {"Alt+1, Alt+0, Alt+-, Alt+=",
       "\x1b"
       "1\x1b"
       "0\x1b-\x1b=",
       {ext(120), ext(129), ext(130), ext(131)}},
      {"Alt+a, Alt+Shift+a, Alt+q, Alt+p, Alt+l",
       "\x1b"
       "a\x1b"
       "A\x1bq\x1bp\x1bl",
       {ext(30), ext(30), ext(16), ext(25), ext(38)}},
      {"Alt+z, Alt+m, Alt+/, Alt+\\",
       "\x1bz\x1bm\x1b/\x1b\\",
       {ext(44), ext(50), ext(53), ext(43)}},
      {"Alt+Backspace as DEL and BS, Alt+Enter, Alt+Tab",
       "\x1b\x7f\x1b\x08\x1b\r\x1b\t",
       {ext(14), ext(14), ext(28), ext(165)}},
      {"Alt with a sign or a control of no PC code", "\x1b!\x1b \x1b\x01", {}},
      {"Alt+a-umlaut in UTF-8", "\x1b\xc3\xa4x", {ch('x')}},
      {"keypad 5: xterm, application cursor mode, Linux console",
       "\x1b[E\x1bOE\x1b[G",
       {ext(76), ext(76), ext(76)}},
      {"keypad 5 with Ctrl, with Shift", "\x1b[1;5E\x1b[1;2E", {ext(76), ext(76)}},
      {"application keypad",
       "\x1bOq\x1bOy\x1bOp\x1bOM\x1bOk\x1bOm\x1bOn\x1bOj\x1bOo\x1bOl\x1bOX",
       {ch('1'), ch('9'), ch('0'), ch(key::enter), ch('+'), ch('-'), ch('.'), ch('*'), ch('/'),
        ch(','), ch('=')}},
      {"whole sequences of no known key", "\x1b[99~\x1b[1;2Y\x1bOz\x1b[?1u\x1b[ q", {}},
      {"known keys as before", "\x1b[A\x1b[23~\x1b[1;3A", {ext(72), ext(133), ext(72)}},
      {"a lone Esc", "\x1b", {ch(key::escape)}},
      {"Esc twice", "\x1b\x1b", {ch(key::escape), ch(key::escape)}},
      {"Esc, then an arrow", "\x1b\x1b[B", {ch(key::escape), ext(80)}},
      {"Esc before a Ctrl-Break", "\x1b\x03", {ch(key::escape), key_event{kind::ctrl_break, 0}}},
      {"a sequence cut off", "\x1b[1;5", {ch(key::escape), ch('['), ch('1'), ch(';'), ch('5')}},
      {"ESC [ and ESC O alone: Alt with the key", "\x1b[", {ext(26)}},
      {"ESC O alone", "\x1bO", {ext(24)}},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(decode(c.bytes, terminal), c.keys) << c.label;
  }
  // The scripted decoder takes the same bytes as Esc and characters.
  EXPECT_EQ(decode("\x1b"
                   "3\x1b[E"),
            (std::vector{ch(key::escape), ch('3'), ch(key::escape), ch('['), ch('E')}));
}

// In a Latin-1 locale a byte is a character: a typed umlaut is the program's, never dropped as
// a broken UTF-8 one; the C1 controls and what code page 437 lacks are dropped.
TEST(key_decoder, a_latin1_decoder_takes_one_byte_a_character) {
  constexpr key_decoder::options latin1{
      .drop_terminal_reports = true, .alt_and_keypad = true, .latin1 = true};
  EXPECT_EQ(decode("12\xe4\xf6"
                   "3",
                   latin1),
            (std::vector{ch('1'), ch('2'), ch(0x84), ch(0x94), ch('3')}));
  EXPECT_EQ(decode("\xc4\xd6\xdc\xdf\xfc", latin1),
            (std::vector{ch(0x8E), ch(0x99), ch(0x9A), ch(0xE1), ch(0x81)}));
  EXPECT_EQ(decode("\x80\x9b\xa4\x1b\xe4x", latin1), std::vector{ch('x')});
  EXPECT_EQ(decode("\xc3\xa4", latin1), std::vector<key_event>{});  // UTF-8's a-umlaut: A~ and ¤
}

}  // namespace
