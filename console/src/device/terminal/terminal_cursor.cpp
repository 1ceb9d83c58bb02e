/*
 * Keeps a model of the cursor's place and the colours in force, and appends to the output only the
 * bytes that lead from there to what the caller wants. Moves and colour changes update the model
 * along with the bytes, so the caller must report whatever else moves the cursor. An unknown
 * column, row or attribute equals no target, so it is sent anew.
 */
#include "device/terminal/terminal_cursor.hpp"

#include <cstdlib>

namespace console::detail {

namespace {

void append_number(std::string& out, int value) {
  out += std::to_string(value);
}

}  // namespace

cursor_tracker::cursor_tracker(const cell_looks& looks, std::uint8_t start_attribute,
                               colour_mode colours)
    : looks_(looks) {
  for (std::size_t code = 0; code < sequences_.size(); ++code) {
    sequences_[code] =
        attribute_sequence(static_cast<std::uint8_t>(code), start_attribute, colours);
  }
}

void cursor_tracker::step_past_glyph(int column, bool certain_width, int last_column) {
  if (column < last_column && certain_width) {
    column_ = column + 1;
  } else {
    column_.reset();
  }
}

void cursor_tracker::move_to(int column, int row, std::string& out) {
  if (is_at(column, row)) {
    return;
  }
  if (row_ == row) {
    move_within_row(column, out);
  } else if (row_ && row == *row_ + 1 && row <= last_row_ && column == 1) {
    out += "\r\n";  // never from the screen's last row, so it never scrolls
  } else if (row_) {
    // The vertical move keeps the column, so the column is set afterwards, and only if it differs
    // or is unknown.
    move_between_rows(row, out);
    move_within_row(column, out);
  } else {
    move_absolutely(column, row, out);
  }
  row_ = row;
  column_ = column;
}

void cursor_tracker::move_within_row(int column, std::string& out) {
  if (column_ == column) {
    return;
  }
  if (column == 1) {
    out += '\r';
  } else {
    out += "\x1b[";
    append_number(out, column);
    out += 'G';
  }
  column_ = column;
}

// Up or down from where the cursor stands, never absolutely: frames that reach a terminal
// after it grew by pulling rows onto its top then stay in line with what it shows
// (frame_writer.frames_read_after_a_resize_lose_no_scrolled_row).
void cursor_tracker::move_between_rows(int row, std::string& out) {
  out += "\x1b[";
  // A missing count means one: from row 5 to 6 this sends ESC [ B, from row 5 to 3 ESC [ 2 A.
  if (const int rows = std::abs(row - *row_); rows > 1) {
    append_number(out, rows);
  }
  out += row < *row_ ? 'A' : 'B';
  row_ = row;
}

void cursor_tracker::move_absolutely(int column, int row, std::string& out) {
  out += "\x1b[";
  append_number(out, row);
  if (column > 1) {
    out += ';';
    append_number(out, column);
  }
  out += 'H';
}

void cursor_tracker::set_attribute(std::uint8_t attribute, bool blank, std::string& out) {
  if (attribute_ == attribute) {
    return;
  }
  // attribute_ keeps its old value here, since no SGR was sent: a glyph that follows in the new
  // attribute still gets its colours.
  if (blank && attribute_ && looks_.blanks_alike(*attribute_, attribute)) {
    return;
  }
  out += sequences_[attribute];
  attribute_ = attribute;
}

void cursor_tracker::use_default_colours(std::string& out) {
  const auto native = looks_.native_attribute();
  out += sequences_[native];
  attribute_ = native;
}

}  // namespace console::detail
