// The menu on a terminal: Alt with a key and the keypad's sequences do not quit it as Esc does,
// and without colours its selection shows in reverse video.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "pane_run.hpp"
#include "tmux_test.hpp"

namespace terminal_test {
namespace {

// Types raw key sequences into the menu in a terminal pane and polls the screen until the expected
// text shows. One test follows each sequence with Down and counts along in the choice row, so a
// key that quit the menu or moved the selection breaks the count. The other sets NO_COLOR and
// checks both the cells and the bytes sent. Both leave with Esc and expect exit code 0.
const std::string menu = SUITE_MENU_NAME;
constexpr int choice_row = 22;
constexpr int first_program_row = 3;
constexpr int last_program_row = 18;

class menu_terminal_keys : public tmux_test {
 protected:
  static bool shows(pane_run& run, int row, const std::string& text) {
    return wait_until([&] { return run.screen().row_text(row).find(text) != std::string::npos; });
  }
};

TEST_F(menu_terminal_keys, alt_and_keypad_keys_do_not_quit) {
  pane_run run({.program = menu});
  ASSERT_TRUE(shows(run, choice_row, "Ihre Wahl:  1"));
  struct typed_key {
    const char* name;
    std::string bytes;
  };
  // Alt+3 is two literals because a hex escape takes in every hex digit after it: a 3 right behind
  // 1b would join the escape.
  const typed_key keys[] = {
      {"Alt+3",
       "\x1b"
       "3"},
      {"Alt+q", "\x1bq"},
      {"keypad 5, xterm", "\x1b[E"},
      {"keypad 5, application cursor mode", "\x1bOE"},
      {"keypad 5, the Linux console", "\x1b[G"},
      {"Shift with keypad 5", "\x1b[1;2E"},
      {"a sequence of no known key", "\x1b[99~"},
  };
  // Seven keys take this from 1 to 8, so the number stays one digit and the two blanks before it
  // in the expected text hold.
  int selected = 1;
  for (const auto& key : keys) {
    run.type(key.bytes, false);
    run.type("\x1b[B", false);  // Down: the menu still takes keys
    ++selected;
    ASSERT_TRUE(shows(run, choice_row, "Ihre Wahl:  " + std::to_string(selected)))
        << "after " << key.name << ": " << run.screen().row_text(choice_row);
  }
  run.type("\x1b", false);
  ASSERT_EQ(run.await_exit(), 0);
  EXPECT_TRUE(run.screen().shows(" Auf Wiedersehen!"));
}

// The program rows with a cell in reverse video.
std::set<int> reversed_rows(const pane_screen& screen) {
  std::set<int> rows;
  for (int row = first_program_row; row <= last_program_row; ++row) {
    for (int column = 1; column <= 80; ++column) {
      if (screen.at(column, row).reverse) {
        rows.insert(row);
        // One reversed cell is enough to count the row.
        break;
      }
    }
  }
  return rows;
}

TEST_F(menu_terminal_keys, without_colours_the_selection_is_reverse_video) {
  pane_run run({.program = menu, .environment = {{"NO_COLOR", "1"}}, .record_output = true});
  ASSERT_TRUE(shows(run, choice_row, "Ihre Wahl:  1"));
  EXPECT_EQ(reversed_rows(run.screen()), std::set{first_program_row});
  run.type("\x1b[B", false);
  ASSERT_TRUE(shows(run, choice_row, "Ihre Wahl:  2"));
  // Polled again, since the number in row 22 does not prove that the list rows are already
  // redrawn.
  EXPECT_TRUE(
      wait_until([&] { return reversed_rows(run.screen()) == std::set{first_program_row + 1}; }));
  const auto selected = run.screen().at(2, first_program_row + 1);
  EXPECT_EQ(selected.foreground, colour{});
  EXPECT_EQ(selected.background, colour{});
  // SGR 0 clears earlier attributes, 7 turns on reverse video.
  EXPECT_NE(run.file("sent").find("\x1b[0;7m"), std::string::npos);
  run.type("\x1b", false);
  ASSERT_EQ(run.await_exit(), 0);
}

}  // namespace
}  // namespace terminal_test
