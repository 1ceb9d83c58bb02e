// What a terminal sends besides keys: a bracketed paste and mouse reports into a line input
// give the text pasted and nothing else.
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

}  // namespace
}  // namespace terminal_test
