// A run's surroundings: the terminal's size and its changes, job control, standard input or
// output redirected, the bell.
#include <gtest/gtest.h>
#include <signal.h>

#include "pane_run.hpp"
#include "tmux_test.hpp"

namespace terminal_test {
namespace {

// The setup is tmux_test's: without tmux each test here is skipped, or fails in CI.
class terminal_session : public tmux_test {};

TEST_F(terminal_session, a_resize_redraws_what_fits_and_then_everything) {
  pane_run run({"gcd_recursive"});
  run.type("12\r");
  ASSERT_EQ(run.await_scripted_screen(), "");
  // 60x20 is smaller than the 80x25 screen both ways, so part of it has to be left out; 100x30
  // then has room for all of it and a margin.
  run.resize(60, 20);
  ASSERT_EQ(run.await_scripted_screen(), "") << "at 60x20";
  run.resize(100, 30);
  ASSERT_EQ(run.await_scripted_screen(), "") << "at 100x30";
  const auto wide = run.screen();
  EXPECT_EQ(wide.region_bottom, 25) << "rows below the screen do not scroll";
  for (int row = 1; row <= 30; ++row) {
    // Looks only at the margin outside the 80x25 screen: row 25 is checked from column 81, row 26
    // from column 1. A glyph left there would come from drawing at the wrong size.
    for (int column = row > 25 ? 1 : 81; column <= 100; ++column) {
      ASSERT_EQ(wide.at(column, row).glyph, U' ') << column << "," << row;
    }
  }
  run.resize(80, 25);
  ASSERT_EQ(run.await_scripted_screen(), "") << "at 80x25";
  run.type("18\r\r");
  ASSERT_EQ(run.await_exit(), 0);
  EXPECT_EQ(run.file("after"), run.file("before"));
}

TEST_F(terminal_session, a_small_terminal_shows_what_fits) {
  pane_run run({.program = "terminal_probe", .columns = 50, .rows = 12});
  run.type("l");
  ASSERT_EQ(run.await_scripted_screen(), "");
  run.type("30\r");  // scrolls, in twelve rows
  ASSERT_EQ(run.await_scripted_screen(), "");
  run.type("\r");
  ASSERT_EQ(run.await_exit(), 0);
  EXPECT_EQ(screen_difference(run.screen_after_end(), run.scripted(), run.looks()), "");
  EXPECT_EQ(run.file("after"), run.file("before"));
}

TEST_F(terminal_session, ctrl_z_gives_the_terminal_back_and_fg_redraws_the_screen) {
  pane_run run({.program = "gcd_recursive", .interactive_shell = true});
  run.type("12\r");
  ASSERT_EQ(run.await_scripted_screen(), "");
  // The false keeps Ctrl-Z out of the scripted run's input, so the screen expected after fg is
  // still the one after "12\r".
  run.type("\x1a", false);
  // The shell line must wait for the stop: until then the program, not the shell, reads what is
  // typed.
  ASSERT_TRUE(wait_until([&] { return run.stopped(); }));
  run.shell_line("stty -g > suspended");
  // The shell creates the file before stty writes to it, so the wait is for its content, not its
  // existence.
  ASSERT_TRUE(wait_until([&] { return !run.file("suspended").empty(); }));
  EXPECT_EQ(run.file("suspended"), run.file("before"));
  EXPECT_TRUE(run.screen().autowrap);
  // The pane is cleared first, so a matching screen after fg must have been drawn anew.
  run.shell_line("clear; fg");
  ASSERT_EQ(run.await_scripted_screen(), "") << "after fg";
  run.type("18\r\r");
  run.note_end_in_shell();
  ASSERT_EQ(run.await_exit(), 0);
  EXPECT_EQ(run.file("after"), run.file("before"));
}

// A stopped program killed from the shell (which sends the stop's continue after the ending
// signal) ends without taking the terminal again: the shell holds it.
TEST_F(terminal_session, a_stopped_program_killed_from_the_shell_leaves_the_terminal_to_it) {
  pane_run run({.program = "gcd_recursive", .interactive_shell = true});
  run.type("12\r");
  ASSERT_EQ(run.await_scripted_screen(), "");
  run.type("\x1a", false);
  ASSERT_TRUE(wait_until([&] { return run.stopped(); }));
  // A wait for the job while it is still stopped says so (148): waited for again until it ends.
  run.shell_line("clear; kill %1; s=148; while [ $s = 148 ]; do wait %1; s=$?; done; (exit $s)");
  run.note_end_in_shell();
  // A plain kill sends SIGTERM, so the loop ends with s at 128 + 15 = 143, and the subshell's exit
  // makes that the status of the whole line.
  ASSERT_EQ(run.await_exit(), 128 + SIGTERM);
  EXPECT_EQ(run.file("after"), run.file("before"));
  // The line cleared the pane before the kill, so this text could only come from a later redraw.
  EXPECT_FALSE(run.screen().shows("Bitte a eingeben")) << "the screen drawn again after the kill";
}

TEST_F(terminal_session, redirected_output_draws_and_dumps_the_last_screen) {
  pane_run run({.program = "gcd_recursive", .output = "> dump"});
  run.type("12\r");
  ASSERT_EQ(run.await_scripted_screen(), "");
  run.type("18\r\r");
  ASSERT_EQ(run.await_exit(), 0);
  EXPECT_EQ(screen_difference(run.screen_after_end(), run.scripted(), run.looks()), "");
  // The dump expected is all 25 rows in order, each ended by a newline.
  std::string dump;
  for (int row = 1; row <= 25; ++row) {
    dump += run.scripted().row(row) + "\n";
  }
  EXPECT_EQ(run.file("dump"), dump);
  EXPECT_EQ(run.file("after"), run.file("before"));
}

TEST_F(terminal_session, input_redirected_runs_scripted_and_leaves_the_terminal_alone) {
  pane_run run({.program = "gcd_recursive", .rows = 30, .input = "<<< $'12\\r18\\r\\r'"});
  ASSERT_EQ(run.await_exit(), 0);
  // The shell's <<< adds a newline to its string, so the scripted run gets one too.
  const auto scripted = suite_test::run_scripted("gcd_recursive", "12\r18\r\r\n");
  const auto screen = run.screen();
  for (int row = 1; row <= 25; ++row) {
    EXPECT_EQ(screen.row_text(row), scripted.row(row)) << "row " << row;
    EXPECT_EQ(screen.at(1, row).foreground, colour{}) << "row " << row;
  }
  // The 25 rows end on row 25, and a pane of 30 rows has room for the cursor below them without
  // scrolling.
  EXPECT_EQ(screen.cursor_row, 26);
  EXPECT_EQ(run.file("after"), run.file("before"));
}

TEST_F(terminal_session, a_beep_rings_the_terminal_bell) {
  pane_run run({"terminal_probe"});
  run.type("b");
  ASSERT_EQ(run.await_scripted_screen(), "");
  EXPECT_TRUE(run.screen().bell);
  // Enter comes after the check, so the bell is read before the program is told to end.
  run.type("\r");
  ASSERT_EQ(run.await_exit(), 0);
}

}  // namespace
}  // namespace terminal_test
