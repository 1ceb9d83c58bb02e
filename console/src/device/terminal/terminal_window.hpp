// The terminal's window as the frames see it: its size and the part of the screen it shows,
// the scrolling region confined to the screen's rows on a taller terminal, and the rows the
// terminal moved into its scrollback on its own when it shrank.
#pragma once

#include <string>

#include "console/screen_model.hpp"
#include "device/terminal/terminal_cursor.hpp"
#include "device/terminal/terminal_shown_cells.hpp"

namespace console::detail {

struct terminal_size {
  int columns = screen_model::columns;
  int rows = screen_model::rows;
};

class terminal_window {
 public:
  // At this size (at least 1x1), the whole screen scrolling; tells the cursor its last row.
  void set_size(terminal_size size, cursor_tracker& cursor, std::string& out);

  [[nodiscard]] int columns() const { return columns_; }
  [[nodiscard]] int rows() const { return rows_; }
  [[nodiscard]] int visible_columns() const { return visible_columns_; }
  [[nodiscard]] int visible_rows() const { return visible_rows_; }
  [[nodiscard]] const column_set& visible() const { return visible_; }
  [[nodiscard]] bool wider_than_screen() const { return columns_ > visible_columns_; }
  // Whether the screen's rows are all the terminal has (80x25 or smaller): it then scrolls
  // without a region.
  [[nodiscard]] bool fills_terminal() const { return rows_ == visible_rows_; }

  // Scrolling confined to the screen's rows; the terminal homes the cursor.
  void set_region(std::string& out);
  // The same where the terminal is taller than the screen, the cursor kept where it stands.
  void confine_scrolling(std::string& out);
  // The whole screen scrolling as usual again at the end; the terminal homes the cursor.
  void free_region(std::string& out);
  // Erases what the terminal shows beyond the screen, in the colours in force.
  void erase_beyond_screen(cursor_tracker& cursor, std::string& out);

  // Before a redraw in a terminal that grows or shrinks to this many rows.
  void follow_height(int rows, cursor_tracker& cursor, std::string& out);
  // Rows the terminal moved into its scrollback are no longer pulled back: a scroll put rows
  // above them, or their count is unknown.
  void forget_pushed_rows() { rows_pushed_by_shrinking_ = 0; }

 private:
  void free_scrolling_keep_cursor(std::string& out);
  void push_back_pulled_rows(int rows, cursor_tracker& cursor, std::string& out);

  int columns_ = screen_model::columns;
  int rows_ = screen_model::rows;
  int visible_columns_ = screen_model::columns;
  int visible_rows_ = screen_model::rows;
  column_set visible_{};
  bool region_set_ = false;
  // Copies of the screen's top rows, the latest last, which the terminal pulls back first
  // when it grows again.
  int rows_pushed_by_shrinking_ = 0;
};

}  // namespace console::detail
