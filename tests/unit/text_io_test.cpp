// The read and write statements on the scripted device, with the line input that feeds them.
#include "console/text_io.hpp"

#include <gtest/gtest.h>

#include "console/keyboard.hpp"
#include "console/screen.hpp"
#include "session_fixture.hpp"

namespace {

using namespace console;
using suite_test::dump_row;
using suite_test::run_session;

// Runs read_integer in a session of its own over the scripted keys. The value is static so that a
// lambda without captures can reach it, and it is reset to -99 each time so that a run stopped
// before the assignment can't return the result of an earlier call.
std::int32_t read_one(const std::string& keys, int* exit_code = nullptr) {
  static std::int32_t value;
  value = -99;
  const auto result = run_session(keys, [] { value = read_integer(); });
  if (exit_code != nullptr) {
    *exit_code = result.exit_code;
  }
  return value;
}

TEST(read_integer, skips_blanks_and_empty_lines_before_the_token) {
  EXPECT_EQ(read_one("   42\r"), 42);
  EXPECT_EQ(read_one("\r\r  \r -5 9\r"), -5);
}

TEST(read_integer, unreadable_tokens_stop_with_106_after_the_enter) {
  // 2147483648 is one past the largest 32-bit integer, $100000000 needs 33 bits as hexadecimal,
  // and a sign or $ alone has no digits. The last token is worth only 1, so it is its length that
  // fails.
  for (const char* keys : {"12a\r", "2147483648\r", "$100000000\r", "+\r", "$\r",
                           "000000000000000000000000000000001\r"}) {  // 33 characters
    int exit_code = 0;
    read_one(keys, &exit_code);
    EXPECT_EQ(exit_code, 106) << keys;
  }
  int exit_code = 0;
  EXPECT_EQ(read_one("00000000000000000000000000000001\r", &exit_code), 1);  // 32 are fine
  EXPECT_EQ(exit_code, 0);
  // The message lands on row 2 because the Enter was echoed before the error stopped the program.
  const auto result = run_session("x1\r", [] { (void)read_integer(); });
  EXPECT_EQ(dump_row(result.dump, 1), "x1");
  EXPECT_EQ(dump_row(result.dump, 2), "Runtime error 106 at read_integer in test_program.");
}

TEST(read_integer, what_follows_stays_pending_until_skip_line) {
  static std::int32_t first, second, third;
  run_session("1 2\r3\r", [] {
    first = read_integer();
    second = read_integer();
    skip_line();
    third = read_integer();
  });
  EXPECT_EQ(first, 1);
  EXPECT_EQ(second, 2);
  EXPECT_EQ(third, 3);
  // Here skip_line runs while " 2" is still pending, so it drops that and the next read takes the
  // 3 of the second line.
  run_session("1 2\r3\r", [] {
    first = read_integer();
    skip_line();
    second = read_integer();
  });
  EXPECT_EQ(second, 3);
}

TEST(read_text, takes_up_to_the_limit_and_leaves_the_rest_pending) {
  static short_string text;
  static std::int32_t after;
  // The second call overwrites "abc" with what the first left behind, blank included.
  run_session("abcdef 5\r", [] {
    read_text(text, 3);
    read_text(text, 255);
    after = 0;
  });
  EXPECT_EQ(text.view(), "def 5");
  // A result of 7, not 8, shows that read_integer starts on the rest of the current line.
  run_session("abc7\r8\r", [] {
    read_text(text, 3);
    after = read_integer();
  });
  EXPECT_EQ(after, 7);
}

std::string typed_line(const std::string& keys) {
  static short_string text;
  const auto result = run_session(keys, [] {
    read_text(text, 255);
    skip_line();
  });
  EXPECT_EQ(result.exit_code, 0) << keys;
  return std::string(text.view());
}

TEST(line_input, editing_keys) {
  EXPECT_EQ(typed_line("ab\bc\r"), "ac");       // Backspace
  // DEL removes the b and Ctrl-S the a, which leaves the x.
  EXPECT_EQ(typed_line("ab\x7f\x13x\r"), "x");  // DEL is Backspace too, then Ctrl-S
  // The literal is split because \x takes every hex digit that follows, and d is one.
  EXPECT_EQ(typed_line("abc\x1b"
                       "d\r"),
            "d");  // Esc erases the line
  EXPECT_EQ(typed_line("abc\x01"
                       "d\r"),
            "d");                                     // so does Ctrl-A
  EXPECT_EQ(typed_line("a\tb\x1b[Ac\x02\r"), "abc");  // other controls and cursor keys ignored
  // A line holds at most 126 characters; the four beyond that are dropped, and Enter still ends
  // it.
  EXPECT_EQ(typed_line(std::string(130, '7') + "\r"), std::string(126, '7'));
  EXPECT_EQ(typed_line("\xc3\xa4\xc3\x9f\r"), "\x84\xe1");  // UTF-8 arrives as code page 437
}

TEST(line_input, ctrl_d_and_ctrl_f_copy_from_the_previous_line) {
  static short_string first, second, third;
  // Each Ctrl-D copies the one character at the current position, so "he" grows by two l's; Ctrl-F
  // copies all that remains.
  run_session("hello world\rhe\x04\x04\r\x06\r", [] {
    read_text(first, 255);
    skip_line();
    read_text(second, 255);
    skip_line();
    read_text(third, 255);
  });
  EXPECT_EQ(second.view(), "hell");
  EXPECT_EQ(third.view(), "hell");  // the previous line is now "hell"
}

TEST(line_input, erasing_blanks_the_echo_and_enter_echoes_cr_lf) {
  const auto result = run_session("abc\b\b\r", [] {
    write_text("> ");
    skip_line();
    write_text("next");
  });
  EXPECT_EQ(dump_row(result.dump, 1), "> a");
  EXPECT_EQ(dump_row(result.dump, 2), "next");
}

TEST(line_input, erasing_a_character_that_wrapped_goes_back_to_its_row) {
  // The x's fall on columns 79 and 80 and, after the wrap, on column 1 of row 2. The first
  // Backspace clears row 2, the second must step back up to column 80.
  const auto result = run_session(std::string(3, 'x') + "\b\b\r", [] {
    move_cursor(79, 1);
    skip_line();
  });
  EXPECT_EQ(dump_row(result.dump, 1), std::string(78, ' ') + "x");
  EXPECT_EQ(dump_row(result.dump, 2), "");
}

TEST(writes, widths_pad_in_front_and_never_cut) {
  const auto result = run_session("", [] {
    write_integer(42, 5);
    write_char('|');
    write_integer(-123456, 2);
    // The width counts characters, not UTF-8 bytes: "ä" is two bytes but gets two blanks.
    write_text("ä", 3);
    write_text(short_string::from_text("ok"), 0);
    end_line();
    write_integer(-2147483647 - 1);
  });
  EXPECT_EQ(dump_row(result.dump, 1), "   42|-123456  äok");
  EXPECT_EQ(dump_row(result.dump, 2), "-2147483648");
}

TEST(ctrl_break, acts_at_the_next_output_after_the_keys_before_it) {
  static bool pressed_seen;
  const auto result = run_session("5\r\x03", [] {
    (void)read_integer();
    skip_line();
    // The poll reports the pending Ctrl-C as a key without acting on it; the write after it ends
    // the run.
    pressed_seen = key_pressed();
    write_text("never shown");
  });
  EXPECT_TRUE(pressed_seen);
  EXPECT_EQ(result.exit_code, 255);
  EXPECT_EQ(dump_row(result.dump, 1), "5");
  EXPECT_EQ(dump_row(result.dump, 2), "^C");
}

TEST(ctrl_break, read_key_acts_on_it_and_two_part_keys_come_in_two_calls) {
  static std::uint8_t keys[3];
  // The cursor key arrives as 0 and then its scan code 75. The fourth read_key meets the Ctrl-C
  // and does not return.
  const auto result = run_session("\x1b[Dq\x03", [] {
    keys[0] = read_key();
    keys[1] = read_key();
    keys[2] = read_key();
    (void)read_key();
  });
  EXPECT_EQ(keys[0], 0);
  EXPECT_EQ(keys[1], 75);
  EXPECT_EQ(keys[2], 'q');
  EXPECT_EQ(result.exit_code, 255);
  EXPECT_EQ(dump_row(result.dump, 1), "^C");
}

TEST(input_exhausted, any_wait_for_a_key_ends_with_255_and_a_message) {
  const auto polling = run_session("", [] {
    write_text("waiting");
    // The loop has no other way out, so key_pressed itself must end the run once the script is
    // used up.
    while (!key_pressed()) {
    }
  });
  EXPECT_EQ(polling.exit_code, 255);
  EXPECT_EQ(dump_row(polling.dump, 1), "waiting");
  // One line, led by the program's name.
  EXPECT_EQ(polling.errors, "test_program: input ended while the program was waiting for a key\n");
  // Without an Enter the line is never complete, so read_integer still waits for a key when the
  // input ends.
  EXPECT_EQ(run_session("12", [] { (void)read_integer(); }).exit_code, 255);
}

TEST(key_pressed, never_takes_the_key) {
  static std::uint8_t key;
  run_session("k", [] {
    while (!key_pressed()) {
    }
    // Had the poll taken the k, this call would find no input and key would stay 0.
    key = read_key();
  });
  EXPECT_EQ(key, 'k');
}

}  // namespace
