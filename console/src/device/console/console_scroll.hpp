// Where a console's buffer takes the rows that scrolled off the screen: the screen moves down
// the buffer while there is room below it, and after that the buffer's contents move up, its
// oldest rows dropping off the top. Either way the rows that left sit right above the screen in
// the order they left, as a terminal's scrollback keeps them. Pure, for a table of cases.
#pragma once

#include <cstdint>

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

}  // namespace console::detail
