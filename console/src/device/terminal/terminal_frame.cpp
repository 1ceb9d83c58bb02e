#include "device/terminal/terminal_frame.hpp"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <string_view>
#include <type_traits>

#include "console/colour.hpp"
#include "console/cp437.hpp"
#include "device/terminal/terminal_charset.hpp"
#include "device/terminal/terminal_glyph_width.hpp"

namespace console::detail {

namespace {

// Moving the cursor costs a few bytes; a run of at most this many unchanged plain cells is
// cheaper to draw again.
constexpr int bridge_limit = 3;

// Rows are compared as bytes: a cell is its two bytes and nothing else.
static_assert(sizeof(cell) == 2 && std::has_unique_object_representations_v<cell>);

constexpr std::string_view hide_cursor = "\x1b[?25l";
constexpr std::string_view show_cursor = "\x1b[?25h";
// The whole screen scrolls again, the cursor kept where it is: saved (ESC 7) around the
// region's reset, which homes it, and restored (ESC 8). In octal, so that the digit after the
// escape stays a character of its own.
constexpr std::string_view free_scrolling_keep_cursor = "\0337\x1b[r\0338";

cell drawn_form(const cell& value) {
  return value.character == 0 ? cell{' ', value.attribute} : value;
}

void append_number(std::string& out, int value) {
  out += std::to_string(value);
}

}  // namespace

frame_writer::frame_writer(std::uint8_t start_attribute, colour_mode colours, bool erase_paints,
                           terminal_charset charset)
    : start_attribute_(start_attribute),
      no_colours_(colours == colour_mode::no_colour),
      erase_paints_(erase_paints) {
  lost_row_.fill(cell{' ', without_blink(start_attribute)});
  for (std::size_t code = 0; code < 256; ++code) {
    const auto byte = static_cast<std::uint8_t>(code);
    sequences_[code] = attribute_sequence(byte, start_attribute, colours);
    if (charset == terminal_charset::utf8) {
      append_utf8(glyphs_[code], cp437_to_unicode(byte));
      certain_width_[code] = has_certain_width(byte);
    } else {
      glyphs_[code] = ascii_replacement(byte);
      certain_width_[code] = true;
    }
  }
}

bool frame_writer::in_native_colours(std::uint8_t attribute) const {
  return no_colours_ || uses_default_colours(attribute, start_attribute_);
}

bool frame_writer::is_blank(const cell& value) const {
  return value.character == ' ';
}

int frame_writer::look(const cell& value) const {
  if (is_blank(value)) {
    const bool native = in_native_colours(value.attribute);
    return 0x10000 | (native ? 8 : (value.attribute >> 4) & 7);
  }
  return value.character << 8 | value.attribute;
}

bool frame_writer::can_erase(std::uint8_t attribute) const {
  return erase_paints_ || in_native_colours(attribute);
}

void frame_writer::set_up(terminal_size size, std::string& out) {
  terminal_columns_ = std::max(size.columns, 1);
  terminal_rows_ = std::max(size.rows, 1);
  visible_columns_ = std::min(terminal_columns_, screen_model::columns);
  visible_rows_ = std::min(terminal_rows_, screen_model::rows);
  out += "\x1b[?7l";
  if (region_set_) {
    out += free_scrolling_keep_cursor;
    region_set_ = false;
  }
  use_default_colours(out);
  visible_.reset();
  for (int column = 0; column < visible_columns_; ++column) {
    visible_.set(static_cast<std::size_t>(column));
  }
  dirty_ = true;
}

void frame_writer::use_default_colours(std::string& out) {
  const auto native = without_blink(start_attribute_);
  out += sequences_[native];
  attribute_ = native;
}

void frame_writer::set_region(std::string& out) {
  out += "\x1b[1;";
  append_number(out, visible_rows_);
  out += 'r';
  region_set_ = true;
}

void frame_writer::confine_scrolling(std::string& out) {
  // The cursor saved before the region, which homes it, and restored after: no frame places
  // the cursor absolutely once its place is known (see push_back_pulled_rows).
  out += "\0337";
  set_region(out);
  out += "\0338";
}

void frame_writer::open(terminal_size size, std::string& out) {
  set_up(size, out);
  out += "\x1b[H\x1b[2J";
  column_ = 1;
  row_ = 1;
  if (!fills_terminal()) {
    confine_scrolling(out);
  }
  const auto native = without_blink(start_attribute_);
  for (int row = 0; row < screen_model::rows; ++row) {
    const auto index = static_cast<std::size_t>(row);
    shown_[index].fill(cell{' ', native});
    unknown_[index] = row < visible_rows_ ? ~visible_ : ~std::bitset<screen_model::columns>{};
  }
  rows_pushed_by_shrinking_ = 0;
}

void frame_writer::reopen(terminal_size size, std::string& out) {
  column_ = 0;  // anywhere: the next move places the cursor absolutely
  row_ = 0;
  rows_pushed_by_shrinking_ = 0;  // unknown, and never pulled back over rows drawn since
  draw_in_place(size, out);
}

void frame_writer::resize(terminal_size size, std::string& out) {
  const int rows = std::max(size.rows, 1);
  if (rows > terminal_rows_) {
    push_back_pulled_rows(rows, out);
  } else if (row_ > rows) {
    // A terminal that shrinks below its cursor moves its top rows into the scrollback (or
    // drops them), and its cursor to its new last row.
    rows_pushed_by_shrinking_ += row_ - rows;
    row_ = rows;
  }
  column_ = 0;  // where a narrower terminal put it
  draw_in_place(size, out);
}

void frame_writer::draw_in_place(terminal_size size, std::string& out) {
  set_up(size, out);
  erase_beyond_screen(out);
  if (!fills_terminal()) {
    confine_scrolling(out);
  }
  for (auto& unknown : unknown_) {
    unknown.set();
  }
}

void frame_writer::push_back_pulled_rows(int rows, std::string& out) {
  // A terminal that grows may pull as many rows back from its scrollback onto the screen's
  // top as it grew, moving what it shows and the cursor down by as many (tmux does, as do
  // many others). Line feeds from the cursor to the new last row, with the whole screen
  // scrolling, scroll exactly those rows back, and none where it pulled none: the screen's
  // top is the terminal's again, and the cursor on its last row. This holds because frames
  // move the cursor only relatively once its place is known, so that those that reach the
  // terminal after it grew stay in line with what it shows. (On a taller terminal a scroll
  // still needs a region, which stays where it was set: the rows pulled back onto a terminal
  // already taller than the screen while it scrolled may be drawn over.) Rows the terminal
  // moved into its scrollback itself when it shrank come back first: copies of the screen's
  // rows, which are drawn over.
  const int pulled_copies = std::min(rows_pushed_by_shrinking_, rows - terminal_rows_);
  rows_pushed_by_shrinking_ -= pulled_copies;
  if (row_ == 0) {
    return;
  }
  out += free_scrolling_keep_cursor;
  region_set_ = false;
  use_default_colours(out);
  out.append(static_cast<std::size_t>(rows - row_ - pulled_copies), '\n');
  // On the last row where the terminal pulled back at least the copies (else it may stand
  // above it).
  row_ = pulled_copies == 0 ? rows : 0;
}

void frame_writer::erase_beyond_screen(std::string& out) {
  for (int row = 1; row <= terminal_rows_; ++row) {
    if (row > visible_rows_ || terminal_columns_ > visible_columns_) {
      move_to(row > visible_rows_ ? 1 : visible_columns_ + 1, row, nullptr, out);
      out += "\x1b[K";
    }
  }
}

void frame_writer::draw(const screen_model& screen, std::string& out) {
  if (!dirty_ && screen.version() == version_ && screen.beeps() == beeps_ &&
      screen.scroll_count() == scrolls_) {
    return;
  }
  // Right after a frame not yet sent, the cursor need not show in between.
  const bool follows_a_frame = out.ends_with(show_cursor);
  if (follows_a_frame) {
    out.erase(out.size() - show_cursor.size());
  } else {
    out += hide_cursor;
  }
  const std::size_t body = out.size();
  // The column where the last frame left the cursor is placed again: between frames, tmux's
  // rewrapping at a width change moves a cursor that stands past a row's trailing blanks back
  // to them.
  column_ = 0;
  complete_rows_before_scrolling(screen, out);
  follow_scroll(screen, out);
  for (int row = 1; row <= visible_rows_; ++row) {
    draw_row(row, screen.row_cells(row), out);
  }
  for (; beeps_ < screen.beeps(); ++beeps_) {
    out += '\a';
  }
  cursor_column_ = screen.cursor_column();
  cursor_row_ = screen.cursor_row();
  place_cursor(cursor_column_, cursor_row_, out);
  if (out.size() == body && !follows_a_frame) {
    out.erase(body - hide_cursor.size());  // nothing to change: nothing to send
  } else {
    out += show_cursor;
  }
  version_ = screen.version();
  dirty_ = false;
}

void frame_writer::close(std::string& out) {
  out += "\x1b[0m";
  if (region_set_) {
    out += "\x1b[r";  // this homes the cursor
    region_set_ = false;
  }
  out += "\x1b[?7h";
  row_ = 0;  // placed absolutely, wherever the reset left it
  place_cursor(cursor_column_, cursor_row_, out);
  out += show_cursor;
  attribute_ = -1;
}

void frame_writer::complete_rows_before_scrolling(const screen_model& screen, std::string& out) {
  const std::uint64_t behind = scrolls_behind(screen);
  if (behind == 0 || behind >= static_cast<std::uint64_t>(visible_rows_)) {
    return;
  }
  const int shift = static_cast<int>(behind);
  for (int row = 1; row + shift <= visible_rows_; ++row) {
    draw_row(row + shift, screen.row_cells(row), out);
  }
}

void frame_writer::follow_scroll(const screen_model& screen, std::string& out) {
  const std::uint64_t target = screen.scroll_count();
  // The terminal's scrollback gets every row that left the model's top, in order: a batch of
  // them is drawn into the top rows, then scrolled off, as many times as it takes.
  while (scrolls_ < target) {
    const std::uint64_t batch =
        std::min(target - scrolls_, static_cast<std::uint64_t>(visible_rows_));
    for (std::uint64_t i = 0; i < batch; ++i) {
      const auto* row = screen.scrolled_row(scrolls_ + i + 1);
      draw_row(static_cast<int>(i) + 1, row != nullptr ? *row : lost_row_, out);
    }
    scroll_terminal(screen, static_cast<int>(batch), out);
    scrolls_ += batch;
  }
}

void frame_writer::scroll_terminal(const screen_model& screen, int lines, std::string& out) {
  // The terminal fills the new rows in the current background: the one the model's bottom row
  // most likely ends in, where the terminal's erasing gives it and stays within the screen.
  const cell corner = drawn_form(screen.at(visible_columns_, visible_rows_));
  const bool fill_in_corner =
      is_blank(corner) && can_erase(corner.attribute) &&
      (terminal_columns_ <= visible_columns_ || in_native_colours(corner.attribute));
  const auto fill = fill_in_corner ? corner.attribute : without_blink(start_attribute_);
  // On a taller terminal, the region again before every scroll: frames written before a
  // resize may reach the terminal after it, which then scrolls the whole screen. Confined to
  // the screen's rows, the scroll takes the same rows into the scrollback whatever height the
  // terminal has now. The cursor goes to the region's last row absolutely, as the region is
  // set: where a terminal grew by pulling rows onto its top meanwhile, a relative move would
  // end below the region, and nothing would scroll. A terminal the screen fills needs no
  // region: its last row is the screen's, also after it grew by pulling rows onto its top.
  if (!fills_terminal()) {
    set_region(out);
    column_ = 0;  // homed, where the terminal took the region
    row_ = 0;
  }
  rows_pushed_by_shrinking_ = 0;  // those are deeper in the scrollback from now on
  if (row_ != visible_rows_) {
    move_to(1, visible_rows_, nullptr, out);
  }
  set_attribute(fill, true, out);
  out.append(static_cast<std::size_t>(lines), '\n');
  const auto shift = static_cast<std::size_t>(lines);
  const auto bottom = static_cast<std::size_t>(visible_rows_);
  for (std::size_t row = 0; row < bottom; ++row) {
    if (row + shift < bottom) {
      shown_[row] = shown_[row + shift];
      unknown_[row] = unknown_[row + shift];
    } else {
      shown_[row].fill(cell{' ', fill});
      unknown_[row] = ~visible_;
    }
  }
}

void frame_writer::draw_row(int row, const row_cells& wanted, std::string& out) {
  auto [first, last] = changed_span(row, wanted);
  int blank_end = 0;  // where the row's end of like blanks begins; 0 until it is needed
  for (int column = first; column <= last; ++column) {
    const auto index = static_cast<std::size_t>(column - 1);
    if (shows(row, index, wanted[index])) {
      continue;
    }
    if (may_erase_from(column, wanted, blank_end)) {
      erase_to_end(column, row, wanted, out);
      return;
    }
    move_to(column, row, &wanted, out);
    draw_cell(column, row, drawn_form(wanted[index]), out);
    column = draw_glyph_run(column, last, row, wanted, out);
    if (may_cover_next(row, column, last)) {
      ++last;  // the glyph may cover the next cell, which is drawn again
    }
  }
}

std::pair<int, int> frame_writer::changed_span(int row, const row_cells& wanted) const {
  const auto& shown = shown_[static_cast<std::size_t>(row - 1)];
  int first = 1;
  int last = visible_columns_;
  // Where a cell is unknown, every visible cell needs a closer look.
  if ((unknown_[static_cast<std::size_t>(row - 1)] & visible_).any()) {
    return {first, last};
  }
  if (std::memcmp(shown.data(), wanted.data(), sizeof wanted) == 0) {
    return {1, 0};  // the common case of a listing: the row only moved, or did not change
  }
  const auto same = [&](int column) {
    const auto index = static_cast<std::size_t>(column - 1);
    return shown[index] == wanted[index];
  };
  while (first <= last && same(first)) {
    ++first;
  }
  while (last > first && same(last)) {
    --last;
  }
  return {first, last};
}

bool frame_writer::may_erase_from(int column, const row_cells& wanted, int& blank_end) const {
  const auto blank_at = [&](int at) {
    return is_blank(drawn_form(wanted[static_cast<std::size_t>(at - 1)]));
  };
  const int rest = visible_columns_ - column + 1;
  if (rest < 3 || !blank_at(column) || !blank_at(column + 1) || !blank_at(column + 2)) {
    return false;
  }
  if (blank_end == 0) {
    blank_end = blank_end_of(wanted);
  }
  return column >= blank_end && can_erase(wanted[static_cast<std::size_t>(column - 1)].attribute);
}

void frame_writer::erase_to_end(int column, int row, const row_cells& wanted, std::string& out) {
  const cell value = drawn_form(wanted[static_cast<std::size_t>(column - 1)]);
  move_to(column, row, &wanted, out);
  set_attribute(value.attribute, true, out);
  if (terminal_columns_ <= visible_columns_ || in_native_colours(value.attribute)) {
    out += "\x1b[K";
  } else {
    out += "\x1b[";
    append_number(out, visible_columns_ - column + 1);
    out += 'X';
  }
  auto& shown = shown_[static_cast<std::size_t>(row - 1)];
  auto& unknown = unknown_[static_cast<std::size_t>(row - 1)];
  for (int erased = column; erased <= visible_columns_; ++erased) {
    shown[static_cast<std::size_t>(erased - 1)] = value;
    unknown.reset(static_cast<std::size_t>(erased - 1));
  }
}

int frame_writer::draw_glyph_run(int column, int last, int row, const row_cells& wanted,
                                 std::string& out) {
  auto& shown = shown_[static_cast<std::size_t>(row - 1)];
  auto& unknown = unknown_[static_cast<std::size_t>(row - 1)];
  while (column < last && column_ == column + 1) {
    const auto next = static_cast<std::size_t>(column);
    const cell& following = wanted[next];
    if (following.attribute != attribute_ || following.character == 0 ||
        !certain_width_[following.character] || following == shown[next]) {
      break;
    }
    out += glyphs_[following.character];
    shown[next] = following;
    unknown.reset(next);
    ++column;
    column_ = column < visible_columns_ ? column + 1 : 0;
  }
  return column;
}

bool frame_writer::may_cover_next(int row, int column, int last) const {
  return column == last && column < visible_columns_ &&
         unknown_[static_cast<std::size_t>(row - 1)].test(static_cast<std::size_t>(column));
}

int frame_writer::blank_end_of(const row_cells& wanted) const {
  const cell last = wanted[static_cast<std::size_t>(visible_columns_ - 1)];
  const int end_look = look(drawn_form(last));
  int start = visible_columns_ + 1;
  while (start > 1) {
    const cell value = wanted[static_cast<std::size_t>(start - 2)];
    if (!(value == last) && (!is_blank(drawn_form(value)) || look(drawn_form(value)) != end_look)) {
      break;
    }
    --start;
  }
  return start;
}

void frame_writer::draw_cell(int column, int row, const cell& value, std::string& out) {
  set_attribute(value.attribute, is_blank(value), out);
  out += glyphs_[value.character];
  auto& shown = shown_[static_cast<std::size_t>(row - 1)];
  auto& unknown = unknown_[static_cast<std::size_t>(row - 1)];
  shown[static_cast<std::size_t>(column - 1)] = value;
  unknown.reset(static_cast<std::size_t>(column - 1));
  // Past the last column, or past a glyph some terminals draw two wide, the cursor's column
  // is not sure: the next cell places it absolutely. That glyph may also cover the next cell,
  // which is drawn again.
  const bool certain = certain_width_[value.character];
  if (!certain && column < visible_columns_) {
    unknown.set(static_cast<std::size_t>(column));
  }
  column_ = column < visible_columns_ && certain ? column + 1 : 0;
}

void frame_writer::set_attribute(std::uint8_t attribute, bool blank, std::string& out) {
  if (attribute_ == attribute) {
    return;
  }
  if (blank && attribute_ >= 0 &&
      look(cell{' ', static_cast<std::uint8_t>(attribute_)}) == look(cell{' ', attribute})) {
    return;  // a blank shows only its background, and that one is in force
  }
  out += sequences_[attribute];
  attribute_ = attribute;
}

bool frame_writer::can_bridge(const row_cells& wanted, int row, int from, int to) const {
  if (to - from > bridge_limit) {
    return false;
  }
  for (int column = from; column < to; ++column) {
    const auto index = static_cast<std::size_t>(column - 1);
    const cell value = drawn_form(wanted[index]);
    const bool plain = value.character >= 0x20 && value.character < 0x7F;
    const bool same_colours =
        value.attribute == attribute_ ||
        (is_blank(value) && look(value) == look(cell{' ', static_cast<std::uint8_t>(attribute_)}));
    if (!plain || !same_colours || !shows(row, index, value)) {
      return false;
    }
  }
  return true;
}

bool frame_writer::shows(int row, std::size_t index, const cell& wanted) const {
  const auto row_index = static_cast<std::size_t>(row - 1);
  if (unknown_[row_index].test(index)) {
    return false;
  }
  const cell& shown = shown_[row_index][index];
  return shown == wanted || look(shown) == look(drawn_form(wanted));
}

void frame_writer::move_to(int column, int row, const row_cells* wanted, std::string& out) {
  if (row_ == row && column_ == column) {
    return;
  }
  if (wanted != nullptr && attribute_ >= 0) {
    // Drawing the unchanged cells between is cheaper than moving over them.
    const bool same_row = row_ == row && column_ > 0 && column > column_;
    const bool next_row =
        row_ > 0 && row == row_ + 1 && row <= visible_rows_ && column <= bridge_limit + 1;
    const int from = same_row ? column_ : 1;
    if ((same_row || next_row) && can_bridge(*wanted, row, from, column)) {
      if (next_row) {
        out += "\r\n";
        row_ = row;
      }
      for (int between = from; between < column; ++between) {
        out += static_cast<char>(
            drawn_form((*wanted)[static_cast<std::size_t>(between - 1)]).character);
      }
      column_ = column;
      return;
    }
  }
  if (row_ == row) {
    move_within_row(column, out);
  } else if (row_ > 0 && row == row_ + 1 && row <= visible_rows_ && column == 1) {
    out += "\r\n";  // never from the screen's last row, so it never scrolls
  } else if (row_ > 0) {
    // Up or down from where the cursor stands, so that frames that reach the terminal after
    // it grew by pulling rows onto its top stay in line with what it shows.
    out += "\x1b[";
    if (const int rows = std::abs(row - row_); rows > 1) {
      append_number(out, rows);
    }
    out += row < row_ ? 'A' : 'B';
    row_ = row;
    move_within_row(column, out);
  } else {
    out += "\x1b[";
    append_number(out, row);
    if (column > 1) {
      out += ';';
      append_number(out, column);
    }
    out += 'H';
  }
  row_ = row;
  column_ = column;
}

void frame_writer::move_within_row(int column, std::string& out) {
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

void frame_writer::place_cursor(int column, int row, std::string& out) {
  move_to(std::min(column, visible_columns_), std::min(row, visible_rows_), nullptr, out);
}

}  // namespace console::detail
