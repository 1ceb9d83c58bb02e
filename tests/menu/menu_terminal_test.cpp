// The menu and the program it starts on one terminal: Ctrl-Z and fg, or a stop sent to either
// of them, stop and continue them together; an ending signal to the menu ends its program too,
// and so does the menu's death; a key that ends the program does nothing in the menu.
#include <gtest/gtest.h>
#include <signal.h>

#include <chrono>
#include <thread>

#include "pane_run.hpp"
#include "tmux_test.hpp"

namespace terminal_test {
namespace {

using namespace std::chrono_literals;

const std::string menu = SUITE_MENU_NAME;

class menu_terminal : public tmux_test {
 protected:
  static bool shows(pane_run& run, int row, const std::string& text) {
    return wait_until([&] { return run.screen().row_text(row).find(text) != std::string::npos; });
  }
  static bool shows_anywhere(pane_run& run, const std::string& text) {
    return wait_until([&] { return run.screen().shows(text); });
  }

  // The menu's choice 10: gcd_recursive started and asking for a; `program` its process id.
  static void start_gcd_recursive(pane_run& run, int& program) {
    ASSERT_TRUE(shows(run, 22, "Ihre Wahl"));
    run.type("10\r", false);
    program = run.started_program();
    ASSERT_GT(program, 0);
    ASSERT_TRUE(shows(run, 4, "Bitte a eingeben:"));
  }

  // gcd_recursive answered with 12 and 18 and ended, then the menu left with Esc: the terminal
  // as the shell had it.
  static void finish_gcd_recursive_and_leave(pane_run& run) {
    run.type("12\r18\r", false);
    ASSERT_TRUE(shows(run, 8, "ggT = 6")) << "the keys do not reach the program";
    run.type("\r", false);
    ASSERT_TRUE(shows(run, 23, "gcd_recursive ist beendet."));
    run.type("\x1b", false);
    run.note_end_in_shell();
    ASSERT_EQ(run.await_exit(), 0);
    EXPECT_EQ(run.file("after"), run.file("before"));
  }

  // Ctrl-Z stops the menu and its program; fg continues both, and the program draws its screen
  // (with `text`) again. `rounds` times.
  static void stop_and_continue(pane_run& run, int program, const std::string& text, int rounds) {
    const int menu_pid = run.pid();
    const auto both_running = [&] {
      return process_state(menu_pid) != 'T' && process_state(program) != 'T';
    };
    for (int round = 1; round <= rounds; ++round) {
      run.type("\x1a", false);
      ASSERT_TRUE(wait_until([&] {
        return process_state(menu_pid) == 'T' && process_state(program) == 'T';
      })) << "round "
          << round << ": not both stopped";
      run.shell_line("clear; fg");
      ASSERT_TRUE(wait_until([&] { return both_running() && run.screen().shows(text); }, 3s))
          << "round " << round << ": the program stays stopped";
      std::this_thread::sleep_for(50ms);
      ASSERT_TRUE(both_running()) << "round " << round << ": stopped again";
    }
  }
};

TEST_F(menu_terminal, ctrl_z_and_fg_during_a_listing_stop_and_continue_the_menu_and_program) {
  pane_run run({.program = menu, .interactive_shell = true});
  ASSERT_TRUE(shows(run, 22, "Ihre Wahl"));
  run.type("2\r", false);
  const int program = run.started_program();
  ASSERT_GT(program, 0);
  run.type("500000\r", false);
  ASSERT_TRUE(shows_anywhere(run, "² = ")) << "no listing";
  ASSERT_NO_FATAL_FAILURE(stop_and_continue(run, program, "² = ", 3));
  // The whole listing takes about half a minute under the sanitizers.
  ASSERT_TRUE(wait_until(
      [&] { return run.screen().shows("Dies waren die Quadratzahlen von 1 bis 500000"); }, 90s))
      << "no end";
  run.type("\r", false);
  ASSERT_TRUE(shows(run, 23, "square_numbers ist beendet."));
  run.type("\x1b", false);
  run.note_end_in_shell();
  ASSERT_EQ(run.await_exit(), 0);
  EXPECT_EQ(run.file("after"), run.file("before"));
}

TEST_F(menu_terminal, ctrl_z_and_fg_at_a_prompt_stop_and_continue_the_menu_and_program) {
  pane_run run({.program = menu, .interactive_shell = true});
  int program = 0;
  ASSERT_NO_FATAL_FAILURE(start_gcd_recursive(run, program));
  ASSERT_NO_FATAL_FAILURE(stop_and_continue(run, program, "Bitte a eingeben:", 10));
  finish_gcd_recursive_and_leave(run);
}

// A stop sent to the menu alone, or to its program alone, stops the two: the shell takes the
// terminal, and fg continues both.
class menu_stop : public menu_terminal, public testing::WithParamInterface<bool> {};

TEST_P(menu_stop, stops_the_menu_and_its_program_together) {
  const bool to_program = GetParam();
  pane_run run({.program = menu, .interactive_shell = true});
  int program = 0;
  ASSERT_NO_FATAL_FAILURE(start_gcd_recursive(run, program));
  const int menu_pid = run.pid();
  kill(to_program ? program : menu_pid, SIGTSTP);
  ASSERT_TRUE(wait_until([&] {
    return process_state(menu_pid) == 'T' && process_state(program) == 'T';
  })) << "menu "
      << process_state(menu_pid) << ", program " << process_state(program);
  // The shell reads the terminal: it runs what is typed.
  run.shell_line("clear; fg");
  ASSERT_TRUE(wait_until([&] {
    return process_state(menu_pid) != 'T' && process_state(program) != 'T' &&
           run.screen().shows("Bitte a eingeben:");
  })) << "not continued";
  finish_gcd_recursive_and_leave(run);
}

INSTANTIATE_TEST_SUITE_P(targets, menu_stop, testing::Bool(),
                         [](const testing::TestParamInfo<bool>& to_program) {
                           return std::string(to_program.param ? "to_the_program" : "to_the_menu");
                         });

// SIGTERM or SIGHUP to the menu alone: its program ends too, then the menu by the signal.
class menu_ending : public menu_terminal, public testing::WithParamInterface<int> {};

TEST_P(menu_ending, ends_the_program_it_runs) {
  pane_run run({menu});
  int program = 0;
  ASSERT_NO_FATAL_FAILURE(start_gcd_recursive(run, program));
  run.send_signal(GetParam());
  ASSERT_EQ(run.await_exit(), 128 + GetParam());
  EXPECT_TRUE(wait_until([&] { return process_state(program) == '\0'; }, 2s))
      << "the program goes on without the menu";
  EXPECT_EQ(run.file("after"), run.file("before"));
}

INSTANTIATE_TEST_SUITE_P(signals, menu_ending, testing::Values(SIGTERM, SIGHUP),
                         [](const testing::TestParamInfo<int>& signal) {
                           return std::string(sigabbrev_np(signal.param));
                         });

// The menu killed, its program ends at once by itself, and gives the terminal back as on a
// hang-up: the settings as found, the last screen left, the cursor shown on the shell's row.
TEST_F(menu_terminal, a_program_whose_menu_was_killed_ends_as_on_a_hang_up) {
  pane_run run({menu});
  int program = 0;
  ASSERT_NO_FATAL_FAILURE(start_gcd_recursive(run, program));
  run.send_signal(SIGKILL);
  ASSERT_EQ(run.await_exit(), 128 + SIGKILL);
  EXPECT_TRUE(wait_until(
      [&] {
        const char state = process_state(program);
        return state == '\0' || state == 'Z';
      },
      5s))
      << "the program lives on without its menu";
  EXPECT_EQ(run.terminal_settings(), run.file("before")) << "stty settings changed";
  // What the program wrote last may reach the pane a moment after it has ended.
  wait_until([&] { return run.screen().cursor_row == 25; });
  const auto screen = run.screen();
  // Scrolled once, its last row in use: the shell's row is the pane's last.
  EXPECT_EQ(screen.row_text(3), "Bitte a eingeben:");
  EXPECT_EQ(screen.cursor_row, 25);
  EXPECT_EQ(screen.cursor_column, 1);
  EXPECT_TRUE(screen.cursor_visible);
  EXPECT_TRUE(screen.autowrap);
  EXPECT_EQ(screen.region_bottom, 25);
}

// prime_count ends on any key and leaves it unread: an Enter does not start it again, and an
// Esc does not quit the menu.
class menu_last_key : public menu_terminal, public testing::WithParamInterface<const char*> {};

TEST_P(menu_last_key, is_not_taken_by_the_menu) {
  pane_run run({menu});
  ASSERT_TRUE(shows(run, 22, "Ihre Wahl"));
  run.type("8\r", false);
  ASSERT_TRUE(shows(run, 1, "Bis zu welcher Zahl"));
  run.type("20\r", false);
  ASSERT_TRUE(shows(run, 5, "gibt es 8 Primzahlen"));
  run.type(GetParam(), false);
  ASSERT_TRUE(shows(run, 23, "prime_count ist beendet."));
  std::this_thread::sleep_for(500ms);  // time for a key wrongly taken to act
  EXPECT_TRUE(run.children().empty()) << "started again";
  const auto screen = run.screen();
  EXPECT_EQ(screen.row_text(1), "Schulmathematik - Programmauswahl");
  EXPECT_EQ(screen.row_text(22), " Ihre Wahl:  8");
  EXPECT_FALSE(run.has_file("ready")) << "the menu has ended";
  run.type("0", false);
  ASSERT_EQ(run.await_exit(), 0);
}

INSTANTIATE_TEST_SUITE_P(keys, menu_last_key, testing::Values("\r", "\x1b"),
                         [](const testing::TestParamInfo<const char*>& key) {
                           return std::string(key.param[0] == '\r' ? "enter" : "esc");
                         });

}  // namespace
}  // namespace terminal_test
