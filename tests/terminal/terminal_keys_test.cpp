// What a terminal sends besides keys: a bracketed paste and mouse reports into a line input
// give the text pasted and nothing else; Alt with a key and the keypad's sequences are no Esc;
// in a Latin-1 locale a typed umlaut is the program's.
#include <gtest/gtest.h>

#include "pane_run.hpp"
#include "tmux_test.hpp"

namespace terminal_test {
namespace {

class terminal_keys : public tmux_test {};

TEST_F(terminal_keys, a_bracketed_paste_into_a_line_input_gives_the_text_pasted) {
  pane_run run({"gcd_recursive"});
  run.type("12");
  run.type_as("\x1b[200~34\x1b[201~", "34");
  run.type("\r");
  ASSERT_EQ(run.await_scripted_screen(), "") << "after 12, a paste of 34 and Enter";
  run.type_as("\x1b[200~18\r\x1b[201~", "18\r");  // a line pasted with its line end
  run.type("\r");
  ASSERT_EQ(run.await_exit(), 0);
  EXPECT_EQ(screen_difference(run.screen_after_end(), run.scripted(), run.looks()), "");
}

TEST_F(terminal_keys, mouse_reports_into_a_line_input_are_dropped) {
  pane_run run({"gcd_recursive"});
  run.type("5");
  run.type_as("\x1b[M !!", "");                   // a press at 1,1, in the X10 form
  run.type_as("\x1b[<0;10;5M\x1b[<0;10;5m", "");  // a press and a release, in the SGR form
  run.type("6\r");
  ASSERT_EQ(run.await_scripted_screen(), "") << "after 5, the reports, 6 and Enter";
  run.type_as("\x1b[<65;3;3M8\r\r", "8\r\r");  // the wheel
  ASSERT_EQ(run.await_exit(), 0);
  EXPECT_EQ(screen_difference(run.screen_after_end(), run.scripted(), run.looks()), "");
}

// Alt with a key and the keypad's sequences between the digits of a number: none erases the
// line as an Esc would, none leaves a character; the keypad's digits in application mode are
// digits, its Enter an Enter.
TEST_F(terminal_keys, alt_and_keypad_keys_in_a_line_input_leave_the_line_as_it_is) {
  struct typed_key {
    const char* name;
    std::string bytes;
    std::string as_scripted;
  };
  const typed_key keys[] = {
      {"Alt+5",
       "\x1b"
       "5",
       ""},
      {"Alt+a",
       "\x1b"
       "a",
       ""},
      {"Alt+Shift+a",
       "\x1b"
       "A",
       ""},
      {"Alt+Backspace", "\x1b\x7f", ""},
      {"Alt+a-umlaut", "\x1b\xc3\xa4", ""},
      {"keypad 5, xterm", "\x1b[E", ""},
      {"keypad 5, application cursor mode", "\x1bOE", ""},
      {"keypad 5, the Linux console", "\x1b[G", ""},
      {"Ctrl with keypad 5", "\x1b[1;5E", ""},
      {"a sequence of no known key", "\x1b[99~", ""},
      {"keypad 1 in application mode", "\x1bOq", "1"},
  };
  pane_run run({"gcd_recursive"});
  for (const auto& key : keys) {
    run.type("0");
    run.type_as(key.bytes, key.as_scripted);
    ASSERT_EQ(run.await_scripted_screen(), "") << "after " << key.name;
  }
  run.type("2");
  run.type_as("\x1bOM", "\r");  // the keypad's Enter
  ASSERT_EQ(run.await_scripted_screen(), "") << "after the keypad's Enter";
  run.type("7\x1b");  // a lone Esc still erases the line
  ASSERT_EQ(run.await_scripted_screen(), "") << "after 7 and Esc";
  run.type("18\r\r");
  ASSERT_EQ(run.await_exit(), 0);
  EXPECT_EQ(screen_difference(run.screen_after_end(), run.scripted(), run.looks()), "");
}

// In an ISO 8859-1 locale the umlauts come one byte each: "12äö3" is no number, as it is typed
// in UTF-8, not a 123 from the bytes left over.
TEST_F(terminal_keys, latin1_input_is_read_in_the_locale_s_character_set) {
  pane_run run({.program = "gcd_recursive",
                .environment = {{"LC_ALL", ""}, {"LC_CTYPE", ""}, {"LANG", "de_DE.ISO-8859-1"}}});
  run.type_as(
      "12\xe4\xf6"
      "3\r",
      "12\xc3\xa4\xc3\xb6"
      "3\r");
  ASSERT_EQ(run.await_exit(), 106);
  const auto screen = run.screen_after_end();
  EXPECT_EQ(screen.row_text(4), "Bitte a eingeben: 12ao3");  // drawn in ASCII
}

}  // namespace
}  // namespace terminal_test
