// Where a console's buffer takes the rows that scrolled off the screen: the screen moves down
// the buffer while there is room below it, and after that the buffer's contents move up, its
// oldest rows dropping off the top. Either way the rows that left sit right above the screen in
// the order they left, as a terminal's scrollback keeps them. Pure, for a table of cases.
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "console/screen_model.hpp"
#include "device/console/console_cells.hpp"

namespace console::detail {

struct console_scroll_plan {
  int window_down = 0;  // the window, and the screen in it, move down the buffer
  int contents_up = 0;  // then the buffer's contents move up; the whole buffer: nothing is left
  int origin_row = 0;   // the buffer's row (0-based) of the screen's first row afterwards
  int rows_above = 0;   // the last this many rows that left go right above the screen
};

// The plan for a screen scrolled up by `scrolls` rows, its first row at `origin_row` of a
// buffer `buffer_rows` rows high.
console_scroll_plan plan_console_scroll(std::uint64_t scrolls, int origin_row, int buffer_rows);

// A row to write above the screen: the buffer's row, its cells, the columns (1-based) to write.
struct row_above {
  int buffer_row = 0;
  console_row cells{};
  int first_column = 1;
  int last_column = screen_model::columns;
};

// The writes that put the rows that left the screen, the last `scrolls` of its scroll_count(),
// above it as the plan says: blinking cells visible; of a row the console showed (`left`: its
// top rows before the scroll, first to last, as far as known) only the columns that differ, or
// nothing if the screen no longer holds it; any other row the screen no longer holds blank in
// the lost attribute.
std::vector<row_above> rows_above_screen(const console_scroll_plan& plan,
                                         const screen_model& screen, std::uint64_t scrolls,
                                         const std::vector<std::optional<console_row>>& left,
                                         std::uint8_t lost_attribute);

}  // namespace console::detail
