// The menu's number entry on a terminal: each correction shows as its scripted run shows it, and
// after the farewell whatever the shell writes next starts a row of its own, under it.
#include <gtest/gtest.h>

#include "pane_run.hpp"
#include "tmux_test.hpp"

namespace terminal_test {
namespace {

class menu_entry_terminal : public tmux_test {};

TEST_F(menu_entry_terminal, corrections_show_and_the_farewell_ends_its_line) {
  ASSERT_TRUE(program_built(SUITE_MENU_NAME));
  pane_run run({.program = SUITE_MENU_NAME});
  // A number beyond the list, Backspace, a digit more; an arrow and a digit begin anew.
  for (const char* keys : {"14", "\x7f", "2", "\x7f\x7f", "16", "\x1b[B", "7"}) {
    run.type(keys);
    ASSERT_EQ(run.await_scripted_screen(), "") << "after " << keys;
  }
  run.type("\x1b");
  ASSERT_EQ(run.await_exit(), 0);
  const auto expected = run.scripted();
  ASSERT_EQ(expected.cursor(), "1,23");
  EXPECT_EQ(screen_difference(run.screen(), expected, run.looks()), "") << "the last screen";
  run.print_marker();
  EXPECT_TRUE(wait_until([&] { return run.screen().row_text(23) == "X"; }))
      << "the shell's next text, as the pane shows it: " << run.screen().row_text(22) << " / "
      << run.screen().row_text(23);
  EXPECT_EQ(run.screen().row_text(22), " Auf Wiedersehen!");
}

}  // namespace
}  // namespace terminal_test
