// Keys a program left unread when it ended are not the menu's: the menu draws itself again with
// the choice it had, and reads only what is typed after.
#include <gtest/gtest.h>
#include <signal.h>

#include <chrono>
#include <string>
#include <thread>

#include "pane_run.hpp"
#include "tmux_test.hpp"

namespace terminal_test {
namespace {

class menu_type_ahead_terminal : public tmux_test {};

// square_numbers reads no key while its progress bar runs; killed then, it cannot take back
// what was typed meanwhile, so the keys wait in the terminal for whoever reads next.
TEST_F(menu_type_ahead_terminal, keys_a_killed_program_left_unread_do_not_reach_the_menu) {
  ASSERT_TRUE(program_built(SUITE_MENU_NAME));
  pane_run run({.program = SUITE_MENU_NAME});
  ASSERT_TRUE(wait_until([&] { return run.screen().row_text(22) == " Ihre Wahl:  1"; }));
  run.type("2\r", false);
  const int child = run.started_program();
  ASSERT_GT(child, 0);
  ASSERT_TRUE(wait_until([&] { return run.screen().shows("Bis zu welcher Zahl"); }));
  run.type("100\r", false);
  ASSERT_TRUE(wait_until([&] { return run.screen().shows("2%"); }));
  run.type("5", false);  // would choose binomial_coefficient in the menu
  std::this_thread::sleep_for(std::chrono::milliseconds(300));
  kill(child, SIGKILL);
  ASSERT_TRUE(wait_until([&] {
    return run.screen().row_text(23) == " square_numbers endete mit Code 137.";
  })) << run.screen().row_text(23);
  std::this_thread::sleep_for(std::chrono::milliseconds(500));
  EXPECT_EQ(run.screen().row_text(22), " Ihre Wahl:  2") << "the killed program's key reached it";
  // What is typed now is the menu's.
  run.type("3", false);
  EXPECT_TRUE(wait_until([&] { return run.screen().row_text(22) == " Ihre Wahl:  3"; }))
      << run.screen().row_text(22);
  run.type("\x1b", false);
  ASSERT_EQ(run.await_exit(), 0);
}

}  // namespace
}  // namespace terminal_test
