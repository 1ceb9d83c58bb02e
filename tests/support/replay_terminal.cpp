#include "replay_terminal.hpp"

#include <algorithm>
#include <cctype>

#include "console/cp437.hpp"
#include "device/terminal/terminal_glyph_width.hpp"

namespace suite_test {

namespace {

// The parameters of a control sequence from at, which ends on the first byte that is neither
// a digit nor ';'. An empty parameter is 0.
std::vector<int> parameters_from(std::string_view bytes, std::size_t& at) {
  std::vector<int> parameters;
  bool have_digit = false;
  int value = 0;
  for (; at < bytes.size() &&
         (std::isdigit(static_cast<unsigned char>(bytes[at])) || bytes[at] == ';');
       ++at) {
    if (bytes[at] == ';') {
      parameters.push_back(value);
      value = 0;
      have_digit = false;
    } else {
      value = value * 10 + (bytes[at] - '0');
      have_digit = true;
    }
  }
  if (have_digit || !parameters.empty()) {
    parameters.push_back(value);
  }
  return parameters;
}

// The parameter at i where it is given and not 0, else the default.
int parameter(const std::vector<int>& parameters, std::size_t i, int otherwise) {
  return i < parameters.size() && parameters[i] != 0 ? parameters[i] : otherwise;
}

// A 24-bit colour from "2;r;g;b" after the parameter at i, which then stands on its last part.
int colour_from(const std::vector<int>& parameters, std::size_t& i) {
  if (i + 4 < parameters.size() && parameters[i + 1] == 2) {
    const int rgb = parameters[i + 2] << 16 | parameters[i + 3] << 8 | parameters[i + 4];
    i += 4;
    return 0x1000000 | rgb;
  }
  return default_colour;
}

}  // namespace

bool written(const replayed_cell& value) {
  return value.glyph != U' ' || value.background != default_colour;
}

replay_terminal::replay_terminal(int columns, int rows, bool erase_paints, bool ambiguous_wide)
    : columns_(columns),
      rows_(rows),
      erase_paints_(erase_paints),
      ambiguous_wide_(ambiguous_wide),
      cells_(static_cast<std::size_t>(rows), replayed_row(static_cast<std::size_t>(columns))),
      region_bottom_(rows) {}

void replay_terminal::feed(std::string_view bytes) {
  for (std::size_t at = 0; at < bytes.size();) {
    const auto byte = static_cast<unsigned char>(bytes[at]);
    if (byte == 0x1B) {
      escape(bytes, at);
      continue;
    }
    ++at;
    if (byte == '\r') {
      column_ = 1;
    } else if (byte == '\n') {
      line_feed();
    } else if (byte == '\a') {
      ++bells_;
    } else if (byte < 0x20) {
      fail() << "control byte " << int{byte};
    } else {
      --at;
      glyph(console::next_code_point(bytes, at));
    }
  }
}

const replayed_cell& replay_terminal::at(int column, int row) const {
  return cells_[static_cast<std::size_t>(row - 1)][static_cast<std::size_t>(column - 1)];
}

void replay_terminal::resize(int columns, int rows, bool pulls_back) {
  for (auto& row : cells_) {  // cut only from view: the cells stay, as in a row pulled back
    row.resize(std::max(row.size(), static_cast<std::size_t>(columns)));
  }
  if (rows < rows_) {
    shrink(rows, pulls_back);
  } else if (rows > rows_) {
    grow(columns, rows, pulls_back);
  }
  columns_ = columns;
  rows_ = rows;
  column_ = std::min(column_, columns);
  if (pulls_back) {
    const auto& line = cells_[static_cast<std::size_t>(row_ - 1)];
    const auto last_written = std::find_if(line.rbegin(), line.rend(), written);
    column_ = std::min(column_, static_cast<int>(line.rend() - last_written) + 1);
  }
  region_top_ = 1;
  region_bottom_ = rows;
}

void replay_terminal::shrink(int rows, bool pulls_back) {
  const int below = std::min(rows_ - row_, rows_ - rows);
  cells_.resize(cells_.size() - static_cast<std::size_t>(below));
  const int pushed = static_cast<int>(cells_.size()) - rows;
  for (int row = 0; row < pushed; ++row) {
    if (pulls_back) {
      history_.push_back(cells_.front());
    }
    cells_.erase(cells_.begin());
  }
  row_ = std::max(row_ - pushed, 1);
}

void replay_terminal::grow(int columns, int rows, bool pulls_back) {
  const int pulled = pulls_back ? std::min(rows - rows_, static_cast<int>(history_.size())) : 0;
  for (int row = 0; row < pulled; ++row) {
    cells_.insert(cells_.begin(), history_.back());
    cells_.front().resize(std::max(cells_.front().size(), static_cast<std::size_t>(columns)));
    history_.pop_back();
  }
  row_ += pulled;
  cells_.resize(static_cast<std::size_t>(rows), replayed_row(static_cast<std::size_t>(columns)));
}

std::ostream& replay_terminal::fail() {
  errors_ << "; ";
  return errors_;
}

replayed_cell& replay_terminal::cell(int column, int row) {
  return cells_[static_cast<std::size_t>(row - 1)][static_cast<std::size_t>(column - 1)];
}

replayed_cell replay_terminal::blank() const {
  return {U' ', default_colour, erase_paints_ ? pen_.background : default_colour, false};
}

// ESC 7 and ESC 8 save and restore the cursor and the pen; else a control sequence.
void replay_terminal::escape(std::string_view bytes, std::size_t& at) {
  const char next = at + 1 < bytes.size() ? bytes[at + 1] : '\0';
  if (next == '7') {
    saved_ = {column_, row_, pen_};
    at += 2;
  } else if (next == '8') {
    std::tie(column_, row_, pen_) = saved_;
    at += 2;
  } else {
    at = control_sequence(bytes, at);
  }
}

// On the region's last row the region scrolls, and a region from the top row gives the row
// scrolled off to the scrollback; elsewhere the cursor goes down, never below the last row.
void replay_terminal::line_feed() {
  if (row_ != region_bottom_) {
    row_ = std::min(row_ + 1, rows_);
    return;
  }
  if (region_top_ == 1) {
    history_.push_back(cells_.front());
  }
  for (int row = region_top_; row < region_bottom_; ++row) {
    cells_[static_cast<std::size_t>(row - 1)] = cells_[static_cast<std::size_t>(row)];
  }
  for (int column = 1; column <= columns_; ++column) {
    cell(column, region_bottom_) = blank();
  }
}

// Writing over half of a glyph drawn two wide blanks its other half.
void replay_terminal::put(int column, const replayed_cell& value) {
  if (column < 1 || column > columns_) {
    return;
  }
  if (cell(column, row_).glyph == covered && column > 1) {
    cell(column - 1, row_) = blank();
  }
  if (column < columns_ && cell(column + 1, row_).glyph == covered) {
    cell(column + 1, row_) = blank();
  }
  cell(column, row_) = value;
}

void replay_terminal::glyph(char32_t code_point) {
  if (autowrap_) {
    fail() << "a glyph drawn with autowrap on";
  }
  const auto code = console::unicode_to_cp437(code_point);
  const bool wide =
      ambiguous_wide_ && code && !console::detail::has_certain_width(*code) && column_ < columns_;
  put(column_, {code_point, pen_.foreground, pen_.background, pen_.blink});
  if (wide) {
    put(column_ + 1, {covered, pen_.foreground, pen_.background, pen_.blink});
  }
  column_ = std::min(column_ + (wide ? 2 : 1), columns_);
}

std::size_t replay_terminal::control_sequence(std::string_view bytes, std::size_t at) {
  if (at + 1 >= bytes.size() || bytes[at + 1] != '[') {
    fail() << "ESC not followed by [";
    return at + 1;
  }
  at += 2;
  const bool is_private = at < bytes.size() && bytes[at] == '?';
  at += is_private ? 1 : 0;
  const std::vector<int> parameters = parameters_from(bytes, at);
  if (at >= bytes.size()) {
    fail() << "cut-off sequence";
    return at;
  }
  const char final_byte = bytes[at];
  if (is_private) {
    private_mode(final_byte, parameters);
  } else if (final_byte == 'm') {
    select_graphic_rendition(parameters.empty() ? std::vector<int>{0} : parameters);
  } else if (final_byte == 'r') {
    set_region(parameters);
  } else if (final_byte == 'J' && parameters == std::vector<int>{2}) {
    clear_screen();
  } else if (final_byte == 'K' || final_byte == 'X') {
    erase(final_byte, parameters);
  } else {
    move(final_byte, parameters);
  }
  return at + 1;
}

void replay_terminal::private_mode(char final_byte, const std::vector<int>& parameters) {
  const bool set = final_byte == 'h';
  if ((set || final_byte == 'l') && parameters == std::vector<int>{25}) {
    cursor_visible_ = set;
  } else if ((set || final_byte == 'l') && parameters == std::vector<int>{7}) {
    autowrap_ = set;
  } else {
    fail() << "private mode " << final_byte;
  }
}

void replay_terminal::select_graphic_rendition(const std::vector<int>& p) {
  for (std::size_t i = 0; i < p.size(); ++i) {
    if (p[i] == 0) {
      pen_ = {};
    } else if (p[i] == 5) {
      pen_.blink = true;
    } else if (p[i] >= 30 && p[i] <= 37) {
      pen_.foreground = p[i] - 30;
    } else if (p[i] >= 90 && p[i] <= 97) {
      pen_.foreground = p[i] - 90 + 8;
    } else if (p[i] >= 40 && p[i] <= 47) {
      pen_.background = p[i] - 40;
    } else if (p[i] == 38) {
      pen_.foreground = colour_from(p, i);
    } else if (p[i] == 48) {
      pen_.background = colour_from(p, i);
    } else {
      fail() << "SGR " << p[i];
    }
  }
}

// Up to the region's top or down to its bottom when within it, else to the screen's edge.
void replay_terminal::move(char final_byte, const std::vector<int>& parameters) {
  const int count = parameter(parameters, 0, 1);
  if (final_byte == 'H') {
    row_ = std::min(count, rows_);
    column_ = std::min(parameter(parameters, 1, 1), columns_);
  } else if (final_byte == 'A') {
    row_ = std::max(row_ - count, row_ >= region_top_ ? region_top_ : 1);
  } else if (final_byte == 'B') {
    row_ = std::min(row_ + count, row_ <= region_bottom_ ? region_bottom_ : rows_);
  } else if (final_byte == 'G') {
    column_ = std::min(count, columns_);
  } else {
    fail() << "sequence " << final_byte;
  }
}

// K erases to the row's end (only in its plain form), X so many cells from the cursor.
void replay_terminal::erase(char final_byte, const std::vector<int>& parameters) {
  if (final_byte == 'K' && !parameters.empty()) {
    fail() << "sequence K with parameters";
    return;
  }
  const int end =
      final_byte == 'K' ? columns_ : std::min(column_ + parameter(parameters, 0, 1) - 1, columns_);
  for (int column = column_; column <= end; ++column) {
    cell(column, row_) = blank();
  }
}

// As tmux does by default (scroll-on-clear): the rows down to the last one written go to the
// scrollback.
void replay_terminal::clear_screen() {
  const auto row_written = [](const replayed_row& row) {
    return std::any_of(row.begin(), row.end(), written);
  };
  const auto last = std::find_if(cells_.rbegin(), cells_.rend(), row_written);
  history_.insert(history_.end(), cells_.begin(), last.base());
  for (int row = 1; row <= rows_; ++row) {
    for (int column = 1; column <= columns_; ++column) {
      cell(column, row) = blank();
    }
  }
}

// A region of at least two rows; it homes the cursor. Else ignored.
void replay_terminal::set_region(const std::vector<int>& parameters) {
  const int top = parameter(parameters, 0, 1);
  const int bottom = std::min(parameter(parameters, 1, rows_), rows_);
  if (top < bottom) {
    region_top_ = top;
    region_bottom_ = bottom;
    row_ = 1;
    column_ = 1;
  }
}

}  // namespace suite_test
