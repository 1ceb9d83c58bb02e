// The ways a run ends besides its own: Ctrl-C, the ending signals and the crash signals. Each
// leaves the terminal's settings as they were, the modes reset (cursor shown, autowrap on,
// scrolling over the whole pane), and ends with the usual exit status.
#include <gtest/gtest.h>
#include <signal.h>

#include "pane_run.hpp"
#include "tmux_test.hpp"

namespace terminal_test {
namespace {

class terminal_ends : public tmux_test {
 protected:
  // The terminal as it was before the run, with the screen as the program left it.
  static void expect_given_back(pane_run& run) {
    EXPECT_EQ(run.file("after"), run.file("before")) << "stty settings changed";
    const auto screen = run.screen();
    EXPECT_TRUE(screen.cursor_visible);
    EXPECT_TRUE(screen.autowrap);
    EXPECT_EQ(screen.region_top, 1);
    EXPECT_EQ(screen.region_bottom, 25);
  }
};

TEST_F(terminal_ends, ctrl_c_while_waiting_for_a_line_writes_a_caret_c_and_ends_with_255) {
  pane_run run({"gcd_recursive"});
  run.type("12\r");
  ASSERT_EQ(run.await_scripted_screen(), "");
  run.type("1\x03");
  ASSERT_EQ(run.await_exit(), 255);
  const auto expected = run.scripted();
  const auto screen = run.screen_after_end(expected);
  EXPECT_EQ(screen.row_text(6), "Bitte b eingeben: 1^C");
  EXPECT_EQ(screen_difference(screen, expected, run.looks()), "");
  EXPECT_EQ(expected.cursor(), "1,7");
  expect_given_back(run);
}

TEST_F(terminal_ends, ctrl_c_during_a_computation_acts_at_the_next_output) {
  pane_run run({"terminal_probe"});
  run.type("c", false);
  ASSERT_TRUE(wait_until([&] { return run.screen().row_text(1) == "Rechnung..."; }));
  run.type("\x03", false);
  ASSERT_EQ(run.await_exit(), 255);
  EXPECT_EQ(run.screen().row_text(1), "Rechnung...^C");
  expect_given_back(run);
}

// The ending signals, and the crash signals whose handler restores on its own stack.
class ending_signals : public terminal_ends, public testing::WithParamInterface<int> {};

TEST_P(ending_signals, leave_the_screen_and_end_with_128_plus_it) {
  pane_run run({"gcd_recursive"});
  run.type("12\r");
  ASSERT_EQ(run.await_scripted_screen(), "");
  run.send_signal(GetParam());
  ASSERT_EQ(run.await_exit(), 128 + GetParam());
  EXPECT_EQ(screen_difference(run.screen_after_end(), run.scripted(), run.looks()), "");
  expect_given_back(run);
}

INSTANTIATE_TEST_SUITE_P(signals, ending_signals,
                         testing::Values(SIGTERM, SIGHUP, SIGQUIT, SIGSEGV, SIGABRT, SIGBUS,
                                         SIGFPE),
                         [](const testing::TestParamInfo<int>& signal) {
                           return std::string(sigabbrev_np(signal.param));
                         });

TEST_F(terminal_ends, sigterm_during_a_computation_ends_at_once) {
  pane_run run({"terminal_probe"});
  run.type("m", false);  // a computation longer than the wait for the end
  ASSERT_TRUE(wait_until([&] { return run.screen().row_text(1) == "Rechnung..."; }));
  run.send_signal(SIGTERM);
  ASSERT_EQ(run.await_exit(), 128 + SIGTERM);
  EXPECT_EQ(run.screen().row_text(1), "Rechnung...");
  expect_given_back(run);
}

TEST_F(terminal_ends, a_crash_in_the_middle_of_a_frame_gives_the_terminal_back) {
  pane_run run({"terminal_probe"});
  run.type("s", false);
  ASSERT_EQ(run.await_exit(), 128 + SIGSEGV);
  const auto screen = run.screen();
  EXPECT_EQ(screen.row_text(1), "Bild");
  EXPECT_EQ(screen.cursor_column, 1) << "the start of the row after the last in use";
  EXPECT_EQ(screen.cursor_row, 2);
  expect_given_back(run);
  // What the shell writes next comes in its own colours.
  run.print_marker();
  pane_cell marker;
  EXPECT_TRUE(wait_until([&] {
    marker = run.screen().at(1, 2);
    return marker.glyph == U'X';
  }));
  EXPECT_EQ(marker.foreground, colour{});
  EXPECT_EQ(marker.background, colour{});
}

}  // namespace
}  // namespace terminal_test
