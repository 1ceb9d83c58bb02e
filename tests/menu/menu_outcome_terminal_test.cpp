// The menu on a terminal: a program started from it has the terminal to itself, and when it
// ends, however it ends, the menu takes the terminal back and draws itself again, with the
// program's outcome.
#include <gtest/gtest.h>
#include <signal.h>

#include <string>

#include "console/colour.hpp"
#include "pane_run.hpp"
#include "tmux_test.hpp"

namespace terminal_test {
namespace {

using console::attribute_of;
namespace colours = console::colour;

class menu_terminal : public tmux_test {};

const std::string menu = SUITE_MENU_NAME;

// Waits until the pane shows the menu's screen after the keys typed so far, as its scripted run
// leaves it (the last dump printed); empty when it does.
std::string await_menu(pane_run& run) {
  const auto dumps = suite_test::dumps_in(
      suite_test::run_raw(menu, run.typed(), {{"CONSOLE_DUMP", "json"}}).standard_output);
  const auto expected = dumps.empty() ? suite_test::run_result{} : dumps.back();
  std::string difference;
  wait_until([&] {
    difference = screen_difference(run.screen(), expected, run.looks());
    return difference.empty();
  });
  return difference;
}

TEST_F(menu_terminal, the_menu_is_drawn_again_after_each_program_with_its_outcome) {
  pane_run run({.program = menu});
  ASSERT_EQ(await_menu(run), "");
  // Each program's keys are typed once it asks for them: what is typed before it has started
  // is not its own.
  const auto start_gcd = [&](const std::string& choice) {
    run.type(choice);
    ASSERT_TRUE(wait_until([&] {
      const auto screen = run.screen();
      return screen.row_text(1) == "Berechnung des ggT [REKURSIV]" &&
             screen.row_text(4) == "Bitte a eingeben:";
    }));
  };
  ASSERT_NO_FATAL_FAILURE(start_gcd("10\r"));
  run.type("12\r18\r");
  ASSERT_TRUE(wait_until([&] { return run.screen().row_text(8) == "ggT = 6"; }));
  run.type("\r");
  ASSERT_EQ(await_menu(run), "") << "after a program that ended well";
  const auto well = run.screen();
  EXPECT_EQ(well.row_text(1), "Schulmathematik - Programmauswahl");
  EXPECT_EQ(well.row_text(23), " gcd_recursive ist beendet.");
  EXPECT_EQ(cell_difference(well.at(2, 23), U'g',
                            attribute_of(colours::light_green, colours::black), run.looks()),
            "");

  // The same program again, ended by a division by zero.
  ASSERT_NO_FATAL_FAILURE(start_gcd("\r"));
  run.type("7\r0\r");
  ASSERT_EQ(await_menu(run), "") << "after a program that failed";
  const auto failed = run.screen();
  EXPECT_EQ(failed.row_text(23), " gcd_recursive endete: Eine Division durch null. (Code 200)");
  EXPECT_EQ(cell_difference(failed.at(2, 23), U'g',
                            attribute_of(colours::light_red, colours::black), run.looks()),
            "");

  run.type("\x1b", false);
  ASSERT_EQ(run.await_exit(), 0);
  EXPECT_EQ(run.screen().row_text(22), " Auf Wiedersehen!");
  EXPECT_EQ(run.file("after"), run.file("before"));
}

// A program ended by a signal is reported with 128 + the signal, as a shell would.
TEST_F(menu_terminal, a_program_ended_by_a_signal_is_reported_with_its_code) {
  pane_run run({.program = menu});
  ASSERT_EQ(await_menu(run), "");
  run.type("10\r", false);
  const int child = run.started_program();
  ASSERT_GT(child, 0);
  ASSERT_TRUE(wait_until([&] { return run.screen().row_text(4) == "Bitte a eingeben:"; }));
  kill(child, SIGTERM);
  ASSERT_TRUE(wait_until([&] {
    return run.screen().row_text(23) == " gcd_recursive endete mit Code 143.";
  })) << run.screen().row_text(23);
  const auto screen = run.screen();
  EXPECT_EQ(screen.row_text(1), "Schulmathematik - Programmauswahl");
  EXPECT_EQ(cell_difference(screen.at(2, 23), U'g',
                            attribute_of(colours::light_red, colours::black), run.looks()),
            "");
  run.type("0", false);
  ASSERT_EQ(run.await_exit(), 0);
  EXPECT_EQ(run.file("after"), run.file("before"));
}

}  // namespace
}  // namespace terminal_test
