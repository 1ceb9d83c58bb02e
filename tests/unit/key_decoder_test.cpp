#include "console/key_decoder.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "console/keys.hpp"

namespace {

using console::key_decoder;
using console::key_event;
using kind = key_event::kind;
namespace key = console::key;
namespace scan_code = console::scan_code;

// Decodes a whole byte stream as the scripted device does: no clock, then the end.
std::vector<key_event> decode(const std::string& bytes) {
  key_decoder decoder;
  std::vector<key_event> keys;
  for (const char byte : bytes) {
    decoder.feed(static_cast<std::uint8_t>(byte), 0, keys);
  }
  decoder.finish(keys);
  return keys;
}

key_event ch(int code) {
  return {kind::character, static_cast<std::uint8_t>(code)};
}
key_event ext(int scan) {
  return {kind::extended, static_cast<std::uint8_t>(scan)};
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
}

TEST(key_decoder, every_table_sequence_is_its_key) {
  for (const auto& entry : console::known_key_sequences()) {
    EXPECT_EQ(decode("\x1b" + entry.bytes), std::vector{ext(entry.scan_code)}) << entry.bytes;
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
  decoder.feed('[', 2040, keys);  // too late to belong to the ESC
  decoder.feed('A', 2041, keys);
  EXPECT_EQ(keys, (std::vector{ch(key::escape), ch('['), ch('A')}));
}

}  // namespace
