#include "device/terminal/terminal_frame.hpp"

#include <algorithm>
#include <string_view>

#include "console/colour.hpp"

namespace console::detail {

namespace {

constexpr std::string_view hide_cursor = "\x1b[?25l";
constexpr std::string_view show_cursor = "\x1b[?25h";
// The cursor in the light grey of the text, so that it shows on the screen's dark cells also
// where the terminal's own foreground is dark; and the terminal's own colour again.
constexpr std::string_view light_grey_cursor = "\x1b]12;rgb:aa/aa/aa\x07";
constexpr std::string_view own_cursor_colour = "\x1b]112\x07";

}  // namespace

frame_writer::frame_writer(std::uint8_t start_attribute, colour_mode colours, bool erase_paints,
                           terminal_charset charset)
    : start_attribute_(start_attribute),
      cursor_coloured_(colours != colour_mode::no_colour),
      looks_(start_attribute, colours, erase_paints),
      cursor_(looks_, start_attribute, colours),
      painter_(looks_, charset, window_, cursor_, shown_),
      scroll_(looks_, window_, cursor_, shown_, painter_) {}

void frame_writer::set_up(terminal_size size, std::string& out) {
  out += "\x1b[?7l";
  if (cursor_coloured_) {
    out += light_grey_cursor;
  }
  window_.set_size(size, cursor_, out);
  cursor_.use_default_colours(out);
  dirty_ = true;
}

void frame_writer::open(terminal_size size, std::string& out) {
  set_up(size, out);
  out += "\x1b[H\x1b[2J";
  cursor_.stand_at(1, 1);
  window_.confine_scrolling(out);
  // Cleared in the terminal's own colours: with colours, every cell is drawn in its own.
  if (const std::uint8_t cleared = looks_.native_attribute(); looks_.in_native_colours(cleared)) {
    shown_.fill(cell{' ', cleared}, window_.visible(), window_.visible_rows());
  } else {
    shown_.forget_all();
  }
  window_.forget_pushed_rows();
}

void frame_writer::reopen(terminal_size size, std::string& out) {
  cursor_.stand_at(std::nullopt, std::nullopt);  // anywhere: the next move is absolute
  window_.forget_pushed_rows();  // unknown, and never pulled back over rows drawn since
  draw_in_place(size, out);
}

void frame_writer::resize(terminal_size size, std::string& out) {
  window_.follow_height(size.rows, cursor_, out);
  cursor_.forget_column();  // where a narrower terminal put it
  draw_in_place(size, out);
}

void frame_writer::draw_in_place(terminal_size size, std::string& out) {
  set_up(size, out);
  window_.erase_beyond_screen(cursor_, out);
  window_.confine_scrolling(out);
  shown_.forget_all();
}

bool frame_writer::shows_already(const screen_model& screen) const {
  return !dirty_ && screen.version() == version_ && screen.beeps() == beeps_ &&
         scroll_.behind(screen) == 0;
}

// A frame that follows one not yet sent drops that one's showing of the cursor; one that
// changes nothing sends nothing.
void frame_writer::draw(const screen_model& screen, std::string& out) {
  if (shows_already(screen)) {
    return;
  }
  const bool follows_a_frame = out.ends_with(show_cursor);
  if (follows_a_frame) {
    out.erase(out.size() - show_cursor.size());
  } else {
    out += hide_cursor;
  }
  const std::size_t body = out.size();
  draw_changes(screen, out);
  // A cursor beyond a smaller terminal's edge stays hidden: drawn at the edge, it would stand
  // in another cell's text.
  const bool cursor_shown = shows_cell(screen.cursor_column(), screen.cursor_row());
  if (out.size() == body && !follows_a_frame && cursor_shown) {
    out.erase(body - hide_cursor.size());
  } else if (cursor_shown) {
    out += show_cursor;
  }
  version_ = screen.version();
  dirty_ = false;
}

// The column where the last frame left the cursor is placed again: between frames, tmux's
// rewrapping at a width change moves a cursor that stands past a row's trailing blanks back
// to them.
void frame_writer::draw_changes(const screen_model& screen, std::string& out) {
  cursor_.forget_column();
  scroll_.follow(screen, out);
  for (int row = 1; row <= window_.visible_rows(); ++row) {
    painter_.draw_row(row, screen.row_cells(row), out);
  }
  for (; beeps_ < screen.beeps(); ++beeps_) {
    out += '\a';
  }
  note_last_used_row(screen);
  place_cursor(screen.cursor_column(), screen.cursor_row(), out);
}

void frame_writer::note_last_used_row(const screen_model& screen) {
  const auto in_use = [&](const cell& value) {
    return !cell_looks::is_blank(drawn_form(value)) ||
           background_of(value.attribute) != background_of(start_attribute_);
  };
  last_used_row_ = 0;
  for (int row = window_.visible_rows(); row >= 1 && last_used_row_ == 0; --row) {
    const auto& cells = screen.row_cells(row);
    if (std::any_of(cells.begin(), cells.begin() + window_.visible_columns(), in_use)) {
      last_used_row_ = row;
    }
  }
}

void frame_writer::close(std::string& out) {
  out += "\x1b[0m";
  if (cursor_coloured_) {
    out += own_cursor_colour;
  }
  window_.free_region(out);
  out += "\x1b[?7h";
  cursor_.stand_on_row(std::nullopt);  // placed absolutely, wherever the reset left it
  if (last_used_row_ == 0) {
    place_cursor(1, 1, out);
  } else {
    // Down from the last row in use, in the terminal's own colours: a line feed on the
    // terminal's last row scrolls, and the rows from there down, blank, are erased of the
    // screen's colours, the shell's from now on.
    place_cursor(1, last_used_row_, out);
    out += "\r\n\x1b[J";
    cursor_.stand_at(std::nullopt, std::nullopt);
  }
  out += show_cursor;
  cursor_.forget_attribute();
}

void frame_writer::place_cursor(int column, int row, std::string& out) {
  cursor_.move_to(std::min(column, window_.visible_columns()),
                  std::min(row, window_.visible_rows()), out);
}

}  // namespace console::detail
