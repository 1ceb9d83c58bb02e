/*
 * Keeps the cell record and its unknown marks in step when the whole screen is forgotten, filled
 * or scrolled.
 */
#include "device/terminal/terminal_shown_cells.hpp"

namespace console::detail {

void shown_cells::forget_all() {
  for (auto& unknown : unknown_) {
    unknown.set();
  }
}

void shown_cells::fill(const cell& blank, const column_set& visible, int visible_rows) {
  for (int row = 1; row <= screen_model::rows; ++row) {
    cells_[index(row)].fill(blank);
    unknown_[index(row)] = row <= visible_rows ? ~visible : ~column_set{};
  }
}

void shown_cells::scroll_up(int lines, int bottom, const cell& fill, const column_set& visible) {
  const auto shift = static_cast<std::size_t>(lines);
  const auto rows = static_cast<std::size_t>(bottom);
  // Top down, so a row is copied before it is overwritten. With 2 lines and bottom 25, indexes 0
  // to 22 take 2 to 24, and 23 and 24 become blanks.
  for (std::size_t row = 0; row < rows; ++row) {
    if (row + shift < rows) {
      cells_[row] = cells_[row + shift];
      unknown_[row] = unknown_[row + shift];
    } else {
      cells_[row].fill(fill);
      unknown_[row] = ~visible;
    }
  }
}

}  // namespace console::detail
