/*
 * Brings one row of the terminal to the model in few bytes. draw_row narrows the row to the span
 * that differs, skips cells that already look right, and for the others either erases the row's
 * blank end or moves the cursor, draws a cell and extends it into a run. Steps that send new cells
 * record them in shown_ and keep cursor_ in step; later decisions rest on these two, so bytes sent
 * without updating them would put wrong cells on the screen.
 */
#include "device/terminal/terminal_row_painter.hpp"

#include <cstring>
#include <type_traits>

#include "console/cp437.hpp"
#include "device/terminal/terminal_glyph_width.hpp"

namespace console::detail {

namespace {

// Moving the cursor costs a few bytes; a run of at most this many unchanged plain cells is
// cheaper to draw again.
constexpr int bridge_limit = 3;

// Rows are compared as bytes: a cell is its two bytes and nothing else.
static_assert(sizeof(cell) == 2 && std::has_unique_object_representations_v<cell>);

// Columns count from 1, the array from 0.
const cell& cell_at(const row_cells& cells, int column) {
  return cells[static_cast<std::size_t>(column - 1)];
}

}  // namespace

row_painter::row_painter(const cell_looks& looks, terminal_charset charset,
                         const terminal_window& window, cursor_tracker& cursor, shown_cells& shown)
    : looks_(looks), window_(window), cursor_(cursor), shown_(shown) {
  for (std::size_t code = 0; code < glyphs_.size(); ++code) {
    const auto byte = static_cast<std::uint8_t>(code);
    if (charset == terminal_charset::utf8) {
      append_utf8(glyphs_[code], cp437_to_unicode(byte));
      certain_width_[code] = has_certain_width(byte);
    } else {
      glyphs_[code] = ascii_replacement(byte);
      certain_width_[code] = true;
    }
  }
}

void row_painter::draw_row(int row, const row_cells& wanted, std::string& out) {
  auto [first, last] = changed_span(row, wanted);
  int blank_end = 0;  // where the row's end of like blanks begins; 0 until it is needed
  for (int column = first; column <= last; ++column) {
    if (shows(column, row, cell_at(wanted, column))) {
      continue;
    }
    if (may_erase_from(column, wanted, blank_end)) {
      erase_to_end(column, row, wanted, out);
      return;
    }
    move_to(column, row, wanted, out);
    draw_cell(column, row, drawn_form(cell_at(wanted, column)), out);
    column = draw_glyph_run(column, last, row, wanted, out);
    if (may_cover_next(row, column, last)) {
      ++last;  // the glyph may cover the next cell, which is drawn again
    }
  }
}

std::pair<int, int> row_painter::changed_span(int row, const row_cells& wanted) const {
  const auto& shown = shown_.row(row);
  int first = 1;
  int last = window_.visible_columns();
  if ((shown_.unknown_in(row) & window_.visible()).any()) {
    return {first, last};
  }
  if (std::memcmp(shown.data(), wanted.data(), sizeof wanted) == 0) {
    return {1, 0};  // the common case of a listing: the row only moved, or did not change
  }
  const auto same = [&](int column) { return cell_at(shown, column) == cell_at(wanted, column); };
  // The rows may differ only beyond the visible columns. With 40 visible and a difference at
  // column 60, first ends at 41 and last stays 40: an empty span, and nothing is sent.
  while (first <= last && same(first)) {
    ++first;
  }
  while (last > first && same(last)) {
    --last;
  }
  return {first, last};
}

bool row_painter::shows(int column, int row, const cell& wanted) const {
  if (shown_.is_unknown(column, row)) {
    return false;
  }
  const cell& shown = shown_.at(column, row);
  // Different bytes still match where both cells look the same, which saves sending a change
  // nobody could see.
  return shown == wanted || looks_.of(shown) == looks_.of(drawn_form(wanted));
}

bool row_painter::may_erase_from(int column, const row_cells& wanted, int& blank_end) const {
  const auto blank_at = [&](int at) {
    return cell_looks::is_blank(drawn_form(cell_at(wanted, at)));
  };
  const int rest = window_.visible_columns() - column + 1;
  // The erase sequence takes three bytes at the least, so one or two blanks are no dearer sent as
  // spaces.
  if (rest < 3 || !blank_at(column) || !blank_at(column + 1) || !blank_at(column + 2)) {
    return false;
  }
  // Worked out at most once per row, and only after three blanks in a row turned up. The result is
  // at least 1, so 0 can stand for not yet known.
  if (blank_end == 0) {
    blank_end = blank_end_of(wanted);
  }
  return column >= blank_end && looks_.can_erase(cell_at(wanted, column).attribute);
}

// Walks left from the last visible column while cells equal the last one or are blanks of the same
// look. With 80 columns and like blanks from 11 on, it returns 11. A last cell that is not blank
// still gives a start; the three-blank test in may_erase_from then refuses the erase.
int row_painter::blank_end_of(const row_cells& wanted) const {
  const cell last = cell_at(wanted, window_.visible_columns());
  const cell_look end_look = looks_.of(drawn_form(last));
  int start = window_.visible_columns() + 1;
  while (start > 1) {
    const cell value = drawn_form(cell_at(wanted, start - 1));
    if (!(cell_at(wanted, start - 1) == last) &&
        (!cell_looks::is_blank(value) || looks_.of(value) != end_look)) {
      break;
    }
    --start;
  }
  return start;
}

void row_painter::erase_to_end(int column, int row, const row_cells& wanted, std::string& out) {
  const cell value = drawn_form(cell_at(wanted, column));
  move_to(column, row, wanted, out);
  // Set before the erase, because a terminal that paints what it erases uses the colours in force.
  cursor_.set_attribute(value.attribute, true, out);
  const int last = window_.visible_columns();
  // The first form erases to the edge of the terminal's line, so on a wider window it would carry
  // the colour past the screen. The second counts cells: from column 61 of 80 it erases 80 - 61 +
  // 1 = 20.
  if (!window_.wider_than_screen() || looks_.in_native_colours(value.attribute)) {
    out += "\x1b[K";
  } else {
    out += "\x1b[";
    out += std::to_string(last - column + 1);
    out += 'X';
  }
  for (int erased = column; erased <= last; ++erased) {
    shown_.record(erased, row, value);
  }
}

// Past the last column, or past a glyph some terminals draw two wide, the cursor's column is
// not sure, and that glyph may also cover the next cell, which is drawn again.
void row_painter::draw_cell(int column, int row, const cell& value, std::string& out) {
  cursor_.set_attribute(value.attribute, cell_looks::is_blank(value), out);
  out += glyphs_[value.character];
  shown_.record(column, row, value);
  const bool certain = certain_width_[value.character];
  if (!certain && column < window_.visible_columns()) {
    shown_.mark_unknown(column + 1, row);
  }
  cursor_.step_past_glyph(column, certain, window_.visible_columns());
}

// Goes on only while the cursor is known to stand right after the last cell drawn, so a glyph of
// uncertain width ends the run before it starts. It also stops at a cell that equals the recorded
// one, leaving draw_row to decide whether to skip it or draw it again.
int row_painter::draw_glyph_run(int column, int last, int row, const row_cells& wanted,
                                std::string& out) {
  while (column < last && cursor_.column() == column + 1) {
    const cell& following = cell_at(wanted, column + 1);
    if (following.attribute != cursor_.attribute() || following.character == 0 ||
        !certain_width_[following.character] || following == shown_.at(column + 1, row)) {
      break;
    }
    out += glyphs_[following.character];
    ++column;
    shown_.record(column, row, following);
    cursor_.step_past_glyph(column, true, window_.visible_columns());
  }
  return column;
}

// Inside the span the loop reaches the next cell anyway, so only the span's last column matters.
// If a span of 5 to 9 ends in an uncertain glyph, column 10 is unknown and last becomes 10;
// another uncertain glyph there extends it to 11.
bool row_painter::may_cover_next(int row, int column, int last) const {
  return column == last && column < window_.visible_columns() && shown_.is_unknown(column + 1, row);
}

void row_painter::move_to(int column, int row, const row_cells& wanted, std::string& out) {
  // bridge_to sends nothing when it refuses, so the absolute move can follow it.
  if (cursor_.is_at(column, row) || bridge_to(column, row, wanted, out)) {
    return;
  }
  cursor_.move_to(column, row, out);
}

bool row_painter::bridge_to(int column, int row, const row_cells& wanted, std::string& out) {
  const auto at_column = cursor_.column();
  const auto at_row = cursor_.row();
  const bool same_row = at_row == row && at_column && column > *at_column;
  // Needs only the row to be known, since the carriage return settles the column. The target row
  // must be visible, and with a limit of 3 the target column is at most 4.
  const bool next_row =
      at_row && row == *at_row + 1 && row <= window_.visible_rows() && column <= bridge_limit + 1;
  const int from = same_row ? *at_column : 1;
  // can_bridge reads the pen's attribute unchecked, so an unknown one must be refused first.
  if (!cursor_.attribute() || !(same_row || next_row) || !can_bridge(wanted, row, from, column)) {
    return false;
  }
  if (next_row) {
    out += "\r\n";
  }
  // From column 10 to 13 this sends cells 10, 11 and 12 again, which leaves the cursor on 13.
  // can_bridge admitted only printable ASCII, so one byte is one column in any charset here.
  for (int between = from; between < column; ++between) {
    out += static_cast<char>(drawn_form(cell_at(wanted, between)).character);
  }
  cursor_.stand_at(column, row);
  return true;
}

bool row_painter::can_bridge(const row_cells& wanted, int row, int from, int to) const {
  if (to - from > bridge_limit) {
    return false;
  }
  const std::uint8_t pen = *cursor_.attribute();
  for (int column = from; column < to; ++column) {
    const cell value = drawn_form(cell_at(wanted, column));
    const bool plain = value.character >= 0x20 && value.character < 0x7F;
    // A blank in another attribute passes if it looks the same in the pen's colours, so no colour
    // change is sent.
    const bool same_colours = value.attribute == pen || (cell_looks::is_blank(value) &&
                                                         looks_.blanks_alike(value.attribute, pen));
    if (!plain || !same_colours || !shows(column, row, value)) {
      return false;
    }
  }
  return true;
}

}  // namespace console::detail
