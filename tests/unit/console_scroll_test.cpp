// Where a console's buffer takes the rows that scrolled off the screen.
#include "device/console/console_scroll.hpp"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

namespace {

using console::cell;
using console::screen_model;
using console::detail::console_cells;
using console::detail::plan_console_scroll;
using console::detail::row_above;
using console::detail::rows_above_screen;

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

// A screen of 25 rows "row 1" to "row 25", shown by the console's cells, in a blink phase.
struct shown_screen {
  screen_model screen;
  console_cells cells;
  explicit shown_screen(bool blink_visible) {
    for (int row = 1; row <= 25; ++row) {
      screen.move_cursor(1, row);
      screen.write("row " + std::to_string(row));
    }
    screen.put(20, 2, {'*', 0x87});
    cells.changes(screen, blink_visible);
  }
  // Scrolls the screen by `lines` and gives the writes above a screen at the buffer's top.
  std::vector<row_above> scrolled(int lines) {
    for (int i = 0; i < lines; ++i) {
      screen.write("\n");
    }
    const auto plan = plan_console_scroll(static_cast<std::uint64_t>(lines), 0, 300);
    return rows_above_screen(plan, screen, static_cast<std::uint64_t>(lines),
                             cells.scroll_up(lines), 0x1E);
  }
};

TEST(console_scroll, rows_above_are_written_where_they_differ_from_what_was_shown) {
  {
    SCOPED_TRACE("shown as they left: nothing to write");
    shown_screen shown(true);
    EXPECT_TRUE(shown.scrolled(3).empty());
  }
  {
    SCOPED_TRACE("a blinking cell shown hidden comes visible, alone");
    shown_screen shown(false);
    const auto writes = shown.scrolled(3);
    ASSERT_EQ(writes.size(), 1u);
    EXPECT_EQ(writes[0].buffer_row, 1);
    EXPECT_EQ(writes[0].first_column, 20);
    EXPECT_EQ(writes[0].last_column, 20);
    EXPECT_EQ(writes[0].cells[19].attributes, 0x07);
  }
  {
    SCOPED_TRACE("changed after the last frame, then scrolled off");
    shown_screen shown(true);
    shown.screen.put(5, 3, {'#', 0x07});
    shown.screen.put(9, 3, {'#', 0x07});
    const auto writes = shown.scrolled(3);
    ASSERT_EQ(writes.size(), 1u);
    EXPECT_EQ(writes[0].buffer_row, 2);
    EXPECT_EQ(writes[0].first_column, 5);
    EXPECT_EQ(writes[0].last_column, 9);
  }
  {
    SCOPED_TRACE(
        "more than a screen: the rows never shown whole, those not held blank, the rows "
        "shown kept as they were");
    shown_screen shown(true);
    const auto writes = shown.scrolled(200);
    ASSERT_EQ(writes.size(), 200u - 25u);  // the screen's 25 rows as they were shown
    EXPECT_EQ(writes[0].buffer_row, 25);
    EXPECT_EQ(writes.back().buffer_row, 199);
    for (const auto& write : writes) {
      EXPECT_EQ(write.first_column, 1);
      EXPECT_EQ(write.last_column, 80);
    }
    // The first 97 rows after the screen's are no longer held.
    EXPECT_EQ(writes[0].cells[0].attributes, 0x1E);
    EXPECT_EQ(writes.back().cells[0].attributes, 0x07);
  }
}

}  // namespace
