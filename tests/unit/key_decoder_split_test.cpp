// The key decoder fed the way a terminal's reads come: every sequence of its table split at
// every point into two feeds, with injected time. Within the Esc wait the parts make the one
// key; from the wait's end on, the ESC is the Esc key and the rest are keys of their own.
// UTF-8 characters and CR LF put together across feeds too.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "console/cp437.hpp"
#include "console/key_decoder.hpp"
#include "key_events.hpp"

namespace console {
namespace {

using suite_test::ch;
using suite_test::ext;

constexpr std::uint64_t start_ms = 1000;
constexpr std::uint64_t wait_ms = key_decoder::escape_wait_ms;

void feed(key_decoder& decoder, std::string_view bytes, std::uint64_t now_ms,
          std::vector<key_event>& out) {
  for (const char byte : bytes) {
    decoder.feed(static_cast<std::uint8_t>(byte), now_ms, out);
  }
}

std::string readable(std::string_view bytes) {
  std::string text;
  for (const char byte : bytes) {
    text += byte == '\x1b' ? std::string("ESC ") : std::string(1, byte) + " ";
  }
  return text;
}

// The device's loop between two reads: it may look at the clock and expire at any moment.
std::vector<key_event> split_feed(std::string_view first, std::string_view second,
                                  std::uint64_t second_at_ms, key_decoder::options options = {}) {
  key_decoder decoder(options);
  std::vector<key_event> out;
  feed(decoder, first, start_ms, out);
  decoder.expire(second_at_ms, out);
  feed(decoder, second, second_at_ms, out);
  decoder.finish(out);
  return out;
}

TEST(key_decoder_split, a_sequence_split_anywhere_within_the_wait_is_its_key) {
  for (const auto& entry : known_key_sequences()) {
    const std::string bytes = "\x1b" + entry.bytes;
    for (std::size_t split = 1; split < bytes.size(); ++split) {
      const auto out =
          split_feed(bytes.substr(0, split), bytes.substr(split), start_ms + wait_ms - 1);
      const std::vector<key_event> expected{{key_event::kind::extended, entry.scan_code}};
      EXPECT_EQ(out, expected) << readable(bytes) << "split after " << split;
    }
  }
}

TEST(key_decoder_split, a_sequence_split_at_the_end_of_the_wait_is_esc_and_characters) {
  for (const auto& entry : known_key_sequences()) {
    const std::string bytes = "\x1b" + entry.bytes;
    std::vector<key_event> expected{ch(27)};
    for (const char byte : entry.bytes) {
      expected.push_back(ch(byte));
    }
    for (std::size_t split = 1; split < bytes.size(); ++split) {
      const auto out = split_feed(bytes.substr(0, split), bytes.substr(split), start_ms + wait_ms);
      EXPECT_EQ(out, expected) << readable(bytes) << "split after " << split;
    }
  }
}

TEST(key_decoder_split, a_lone_esc_is_the_esc_key_once_the_wait_is_over) {
  key_decoder decoder;
  std::vector<key_event> out;
  feed(decoder, "\x1b", start_ms, out);
  decoder.expire(start_ms + wait_ms - 1, out);
  EXPECT_TRUE(out.empty());
  EXPECT_TRUE(decoder.holding_escape());
  decoder.expire(start_ms + wait_ms, out);
  EXPECT_EQ(out, std::vector<key_event>{ch(27)});
  EXPECT_FALSE(decoder.holding_escape());
}

TEST(key_decoder_split, a_character_split_anywhere_waits_for_its_last_byte) {
  for (int code = 0x80; code <= 0xFF; ++code) {
    std::string bytes;
    append_utf8(bytes, cp437_to_unicode(static_cast<std::uint8_t>(code)));
    for (std::size_t split = 1; split < bytes.size(); ++split) {
      // However late the rest comes: only an escape sequence has a time limit.
      const auto out = split_feed(bytes.substr(0, split), bytes.substr(split), start_ms + 60000);
      EXPECT_EQ(out, std::vector<key_event>{ch(code)})
          << "character " << code << " split after " << split;
    }
  }
}

// A terminal's reports besides keys: paste markers and mouse reports in both forms.
const std::string terminal_reports[] = {"\x1b[200~",       "\x1b[201~",     "\x1b[M !!",
                                        "\x1b[M#\x7e\x30", "\x1b[<0;12;5M", "\x1b[<0;12;5m",
                                        "\x1b[<65;180;60M"};
constexpr key_decoder::options on_a_terminal{.drop_terminal_reports = true};

TEST(key_decoder_split, a_terminal_report_split_anywhere_within_the_wait_is_dropped) {
  for (const auto& report : terminal_reports) {
    for (std::size_t split = 1; split < report.size(); ++split) {
      const auto out = split_feed(report.substr(0, split), report.substr(split),
                                  start_ms + wait_ms - 1, on_a_terminal);
      EXPECT_EQ(out, std::vector<key_event>{}) << readable(report) << "split after " << split;
    }
  }
}

TEST(key_decoder_split, a_terminal_report_split_at_the_end_of_the_wait_is_esc_and_characters) {
  for (const auto& report : terminal_reports) {
    std::vector<key_event> expected{ch(27)};
    for (const char byte : report.substr(1)) {
      expected.push_back(ch(byte));
    }
    for (std::size_t split = 1; split < report.size(); ++split) {
      const auto out = split_feed(report.substr(0, split), report.substr(split), start_ms + wait_ms,
                                  on_a_terminal);
      EXPECT_EQ(out, expected) << readable(report) << "split after " << split;
    }
  }
}

TEST(key_decoder_split, a_bracketed_paste_split_anywhere_is_the_text_pasted) {
  const std::string paste = "\x1b[200~34\x1b[201~";
  for (std::size_t split = 1; split < paste.size(); ++split) {
    const auto out = split_feed(paste.substr(0, split), paste.substr(split), start_ms + wait_ms - 1,
                                on_a_terminal);
    EXPECT_EQ(out, (std::vector{ch('3'), ch('4')})) << "split after " << split;
  }
}

// A terminal's own keys: Alt with a key and the keypad's sequences, the key they stand for.
struct terminal_key_case {
  std::string bytes;
  key_event key;
};
const terminal_key_case terminal_keys[] = {
    {"\x1b"
     "3",
     ext(122)},
    {"\x1bq", ext(16)},
    {"\x1b\x7f", ext(14)},
    {"\x1b[E", ext(76)},
    {"\x1bOE", ext(76)},
    {"\x1b[G", ext(76)},
    {"\x1b[1;5E", ext(76)},
    {"\x1bOq", ch('1')},
    {"\x1bOM", ch(13)},
};
constexpr key_decoder::options a_terminal{.drop_terminal_reports = true, .alt_and_keypad = true};

TEST(key_decoder_split, a_terminal_key_split_anywhere_within_the_wait_is_its_key) {
  for (const auto& [bytes, key] : terminal_keys) {
    for (std::size_t split = 1; split < bytes.size(); ++split) {
      const auto out = split_feed(bytes.substr(0, split), bytes.substr(split),
                                  start_ms + wait_ms - 1, a_terminal);
      EXPECT_EQ(out, std::vector{key}) << readable(bytes) << "split after " << split;
    }
  }
}

// Once the wait is over, what came late is characters. What was held is the Esc key and
// characters, or one character held after the ESC, Alt with it.
TEST(key_decoder_split, a_terminal_key_split_at_the_end_of_the_wait_is_never_its_key) {
  for (const auto& [bytes, key] : terminal_keys) {
    for (std::size_t split = 1; split < bytes.size(); ++split) {
      std::vector<key_event> expected;
      if (split == 2) {
        expected.push_back(bytes[1] == '[' ? ext(26) : ext(24));
      } else {
        expected.push_back(ch(27));
        for (const char byte : bytes.substr(1, split - 1)) {
          expected.push_back(ch(byte));
        }
      }
      for (const char byte : bytes.substr(split)) {
        expected.push_back(byte == '\x7f' ? ch(8) : ch(byte));
      }
      const auto out =
          split_feed(bytes.substr(0, split), bytes.substr(split), start_ms + wait_ms, a_terminal);
      EXPECT_EQ(out, expected) << readable(bytes) << "split after " << split;
    }
  }
}

TEST(key_decoder_split, cr_and_lf_in_two_reads_are_one_enter) {
  EXPECT_EQ(split_feed("\r", "\n", start_ms + 500), std::vector<key_event>{ch(13)});
}

}  // namespace
}  // namespace console
