// Keys typed ahead into the menu on a terminal: those after the Enter that starts a program are
// that program's, in order, also when they all come in one burst (a paste, a slow link).
#include <gtest/gtest.h>

#include <string>

#include "pane_run.hpp"
#include "tmux_test.hpp"

namespace terminal_test {
namespace {

class menu_burst : public tmux_test, public testing::WithParamInterface<const char*> {};

TEST_P(menu_burst, after_the_enter_reaches_the_program_started) {
  ASSERT_TRUE(program_built(SUITE_MENU_NAME));
  pane_run run({.program = SUITE_MENU_NAME});
  ASSERT_EQ(run.await_scripted_screen(), "");
  run.paste(GetParam());
  // The scripted run hands its program the keys after the menu's; its first dump is the
  // program's screen as it waits for the next key.
  const auto dumps = suite_test::dumps_in(
      suite_test::run_raw(SUITE_MENU_NAME, run.typed(), {{"CONSOLE_DUMP", "json"}})
          .standard_output);
  ASSERT_EQ(dumps.size(), 2U);
  std::string difference;
  wait_until([&] {
    difference = screen_difference(run.screen(), dumps.front(), run.looks());
    return difference.empty();
  });
  EXPECT_EQ(difference, "") << "after pasting " << testing::PrintToString(GetParam());
}

// Both answers of gcd_recursive, and only the first.
INSTANTIATE_TEST_SUITE_P(bursts, menu_burst, testing::Values("10\r12\r18\r", "10\r3\r"),
                         [](const testing::TestParamInfo<const char*>& burst) {
                           return burst.index == 0 ? std::string("both_answers")
                                                   : std::string("one_answer");
                         });

}  // namespace
}  // namespace terminal_test
