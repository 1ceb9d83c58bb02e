// Where a console's buffer takes the rows that scrolled off the screen.
#include "device/console/console_scroll.hpp"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

namespace {

using console::detail::plan_console_scroll;

TEST(console_scroll, the_screen_moves_down_the_buffer_then_the_contents_move_up) {
  struct scroll_case {
    std::uint64_t scrolls;
    int origin_row;
    int buffer_rows;
    int window_down;
    int contents_up;
    int origin_after;
    int rows_above;
  };
  const std::vector<scroll_case> cases{
      {1, 0, 25, 0, 1, 0, 0},       // a buffer as high as the screen keeps nothing
      {3, 0, 300, 3, 0, 3, 3},      // room below: the window follows
      {40, 0, 300, 40, 0, 40, 40},  // more than a screen at once
      {2, 275, 300, 0, 2, 275, 2},  // at the bottom: the oldest rows drop off the top
      {5, 273, 300, 2, 3, 275, 5},  // the room used up on the way
      {1000, 0, 30, 5, 30, 5, 5},   // more than the buffer holds: nothing of it is left
      {1, 290, 300, 0, 1, 275, 1},  // a buffer made smaller: the screen stays within it
      {1, 0, 20, 0, 1, 0, 0},       // a buffer lower than the screen
  };
  for (const auto& c : cases) {
    const auto plan = plan_console_scroll(c.scrolls, c.origin_row, c.buffer_rows);
    EXPECT_EQ(plan.window_down, c.window_down) << c.scrolls << " " << c.origin_row;
    EXPECT_EQ(plan.contents_up, c.contents_up) << c.scrolls << " " << c.origin_row;
    EXPECT_EQ(plan.origin_row, c.origin_after) << c.scrolls << " " << c.origin_row;
    EXPECT_EQ(plan.rows_above, c.rows_above) << c.scrolls << " " << c.origin_row;
  }
}

}  // namespace
