// Follows the model's scrolling with the terminal's own: every row that scrolled off the
// model's top since the last frame reaches the terminal's scrollback, whole and in order, and
// the rows that stay move up with a line feed instead of being drawn again.
#pragma once

#include <cstdint>
#include <string>

#include "console/screen_model.hpp"
#include "device/terminal/terminal_cell_look.hpp"
#include "device/terminal/terminal_cursor.hpp"
#include "device/terminal/terminal_row_painter.hpp"
#include "device/terminal/terminal_shown_cells.hpp"
#include "device/terminal/terminal_window.hpp"

namespace console::detail {

class scroll_follower {
 public:
  scroll_follower(const cell_looks& looks, terminal_window& window, cursor_tracker& cursor,
                  shown_cells& shown, row_painter& painter);

  // Lines the model has scrolled since the terminal followed it last.
  [[nodiscard]] std::uint64_t behind(const screen_model& screen) const {
    return screen.scroll_count() - scrolls_;
  }
  // Scrolls the terminal as the model did since the last frame.
  void follow(const screen_model& screen, std::string& out);

 private:
  // Gives the rows that stay on the screen through the coming scroll their new content where
  // they stand before it, so that a scroll takes only whole rows into the scrollback, also
  // those a terminal that shrank below its cursor takes early
  // (resizes.leave_the_scrollback_as_it_was).
  void complete_rows_before_scrolling(const screen_model& screen, std::string& out);
  // Scrolls the visible rows up by this many lines with line feeds on the last row.
  void scroll_terminal(const screen_model& screen, int lines, std::string& out);
  // The background the terminal fills new rows with: the model's bottom row most likely ends
  // in it, where the terminal's erasing gives it and stays within the screen.
  [[nodiscard]] std::uint8_t fill_attribute(const screen_model& screen) const;

  cell_looks looks_;
  terminal_window& window_;
  cursor_tracker& cursor_;
  shown_cells& shown_;
  row_painter& painter_;
  row_cells lost_row_{};       // stands in for a scrolled row the model no longer keeps
  std::uint64_t scrolls_ = 0;  // the model's scrolls the terminal has followed
};

}  // namespace console::detail
