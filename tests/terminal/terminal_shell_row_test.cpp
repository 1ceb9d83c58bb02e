// Every end leaves the shell a clean row: the start of the row after the last row the screen
// uses, scrolled up once where that is the pane's last row, it and the rows below in the
// terminal's own colours, in an 80x25 pane and in a 20x5 one. What the shell writes next mixes with
// no row of the screen.
#include <gtest/gtest.h>
#include <signal.h>

#include <string>
#include <tuple>

#include "pane_run.hpp"
#include "tmux_test.hpp"

namespace terminal_test {
namespace {

struct ending {
  const char* name;
  std::string end_keys;  // typed after "12\r"; they count for the scripted run when `scripted`
  bool scripted;
  int signal;  // sent instead, when not 0
  int status;
};

const ending endings[] = {
    {"normal", "18\r\r", true, 0, 0},
    {"ctrl_c", "1\x03", true, 0, 255},
    {"ctrl_backslash", "\x1c", false, 0, 128 + SIGQUIT},
    {"fatal", "0\r", true, 0, 200},
    {"sigterm", "", false, SIGTERM, 128 + SIGTERM},
};

struct pane_size {
  int columns;
  int rows;
};

class terminal_shell_row : public tmux_test,
                           public testing::WithParamInterface<std::tuple<ending, pane_size>> {};

TEST_P(terminal_shell_row, is_the_start_of_a_clean_row_after_the_screen) {
  const auto& [end, size] = GetParam();
  pane_run run({.program = "gcd_recursive", .columns = size.columns, .rows = size.rows});
  run.type("12\r");
  ASSERT_EQ(run.await_scripted_screen(), "");
  if (size.rows < 6) {
    // The cursor stands on row 6, beyond the pane: hidden, not drawn inside another row.
    EXPECT_TRUE(wait_until([&] { return !run.screen().cursor_visible; }));
  }
  if (end.signal != 0) {
    run.send_signal(end.signal);
  } else {
    run.type(end.end_keys, end.scripted);
  }
  ASSERT_EQ(run.await_exit(), end.status);
  const auto expected = run.scripted();
  EXPECT_EQ(screen_difference(run.screen_after_end(expected), expected, run.looks()), "");
  const int shell_row = run.shell_row_after(expected);
  const auto left = run.screen();
  EXPECT_TRUE(left.cursor_visible);
  EXPECT_EQ(left.cursor_column, 1);
  EXPECT_EQ(left.cursor_row, shell_row);

  run.print_marker();
  ASSERT_TRUE(wait_until([&] { return run.screen().at(1, shell_row).glyph == U'X'; }));
  const auto after = run.screen();
  for (int row = shell_row; row <= size.rows; ++row) {
    for (int column = 1; column <= size.columns; ++column) {
      const auto& cell = after.at(column, row);
      EXPECT_EQ(cell.glyph, column == 1 && row == shell_row ? U'X' : U' ') << column << "," << row;
      EXPECT_EQ(cell.background, colour{}) << column << "," << row;
      EXPECT_EQ(cell.foreground, colour{}) << column << "," << row;
    }
  }
}

const pane_size pane_sizes[] = {{80, 25}, {20, 5}};

std::string case_name(const testing::TestParamInfo<terminal_shell_row::ParamType>& param) {
  const auto& end = std::get<0>(param.param);
  const auto& size = std::get<1>(param.param);
  return std::string(end.name) + "_" + std::to_string(size.columns) + "x" +
         std::to_string(size.rows);
}

INSTANTIATE_TEST_SUITE_P(each, terminal_shell_row,
                         testing::Combine(testing::ValuesIn(endings),
                                          testing::ValuesIn(pane_sizes)),
                         case_name);

}  // namespace
}  // namespace terminal_test
