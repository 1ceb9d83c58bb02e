// The menu's list of programs as a window of rows onto the catalogue: when there are more
// programs than rows, it scrolls as little as it takes to keep the highlighted one in view.
#pragma once

namespace menu {

struct program_window {
  int top = 1;  // the number (1-based) of the program in the window's first row
  int rows = 1;

  // Whether the program of this number has a row in the window.
  [[nodiscard]] constexpr bool shows(int number) const {
    return number >= top && number < top + rows;
  }
  // Its row, counted from the window's first (0).
  [[nodiscard]] constexpr int row_of(int number) const { return number - top; }
};

// The window moved the least that shows `selected`: not at all when it shows it already.
[[nodiscard]] constexpr program_window scrolled_to(program_window window, int selected) {
  if (selected < window.top) {
    window.top = selected;
  } else if (selected >= window.top + window.rows) {
    window.top = selected - window.rows + 1;
  }
  return window;
}

}  // namespace menu
