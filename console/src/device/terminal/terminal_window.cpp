#include "device/terminal/terminal_window.hpp"

#include <algorithm>
#include <string_view>

namespace console::detail {

namespace {

// The cursor saved (ESC 7) around a change of the region, which homes it, and restored
// (ESC 8). In octal, so that the digit after the escape stays a character of its own.
constexpr std::string_view save_cursor = "\0337";
constexpr std::string_view restore_cursor = "\0338";

}  // namespace

void terminal_window::set_size(terminal_size size, cursor_tracker& cursor, std::string& out) {
  columns_ = std::max(size.columns, 1);
  rows_ = std::max(size.rows, 1);
  visible_columns_ = std::min(columns_, screen_model::columns);
  visible_rows_ = std::min(rows_, screen_model::rows);
  cursor.set_last_row(visible_rows_);
  if (region_set_) {
    free_scrolling_keep_cursor(out);
  }
  visible_.reset();
  for (int column = 0; column < visible_columns_; ++column) {
    visible_.set(static_cast<std::size_t>(column));
  }
}

void terminal_window::set_region(std::string& out) {
  out += "\x1b[1;";
  out += std::to_string(visible_rows_);
  out += 'r';
  region_set_ = true;
}

// Frames place the cursor absolutely only while its place is unknown, so that the region's
// home must not count as known.
void terminal_window::confine_scrolling(std::string& out) {
  if (fills_terminal()) {
    return;
  }
  out += save_cursor;
  set_region(out);
  out += restore_cursor;
}

void terminal_window::free_region(std::string& out) {
  if (region_set_) {
    out += "\x1b[r";
    region_set_ = false;
  }
}

void terminal_window::free_scrolling_keep_cursor(std::string& out) {
  out += save_cursor;
  out += "\x1b[r";
  out += restore_cursor;
  region_set_ = false;
}

void terminal_window::erase_beyond_screen(cursor_tracker& cursor, std::string& out) {
  for (int row = 1; row <= rows_; ++row) {
    if (row > visible_rows_ || wider_than_screen()) {
      cursor.move_to(row > visible_rows_ ? 1 : visible_columns_ + 1, row, out);
      out += "\x1b[K";
    }
  }
}

// A terminal that shrinks below its cursor moves its top rows into the scrollback (or drops
// them), and its cursor to its new last row.
void terminal_window::follow_height(int rows, cursor_tracker& cursor, std::string& out) {
  rows = std::max(rows, 1);
  if (rows > rows_) {
    push_back_pulled_rows(rows, cursor, out);
  } else if (const auto row = cursor.row(); row && *row > rows) {
    rows_pushed_by_shrinking_ += *row - rows;
    cursor.stand_on_row(rows);
  }
}

// A terminal that grows may pull rows back from its scrollback onto its top, the cursor moving
// down with them. Line feeds from the cursor to the new last row, the whole screen scrolling,
// send exactly those rows back, the copies it moved there when it shrank first: frames move the
// cursor only relatively once its place is known. Held by resizes.leave_the_scrollback_as_it_was.
void terminal_window::push_back_pulled_rows(int rows, cursor_tracker& cursor, std::string& out) {
  const int pulled_copies = std::min(rows_pushed_by_shrinking_, rows - rows_);
  rows_pushed_by_shrinking_ -= pulled_copies;
  const auto row = cursor.row();
  if (!row) {
    return;
  }
  free_scrolling_keep_cursor(out);
  cursor.use_default_colours(out);
  out.append(static_cast<std::size_t>(rows - *row - pulled_copies), '\n');
  // On the last row where the terminal pulled back at least the copies, else maybe above it.
  cursor.stand_on_row(pulled_copies == 0 ? std::optional<int>(rows) : std::nullopt);
}

}  // namespace console::detail
