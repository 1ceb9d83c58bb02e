// What the terminal shows, cell by cell, as drawn (character 0 as a blank), except where a
// cell is unknown: the terminal may show anything there, and it is drawn again.
#pragma once

#include <array>
#include <bitset>
#include <cstddef>

#include "console/screen_model.hpp"

namespace console::detail {

using row_cells = std::array<cell, screen_model::columns>;
using column_set = std::bitset<screen_model::columns>;

class shown_cells {
 public:
  // Rows and columns 1-based.
  [[nodiscard]] const row_cells& row(int row) const { return cells_[index(row)]; }
  [[nodiscard]] const cell& at(int column, int row) const {
    return cells_[index(row)][index(column)];
  }
  [[nodiscard]] const column_set& unknown_in(int row) const { return unknown_[index(row)]; }
  [[nodiscard]] bool is_unknown(int column, int row) const {
    return unknown_[index(row)].test(index(column));
  }

  void record(int column, int row, const cell& value) {
    cells_[index(row)][index(column)] = value;
    unknown_[index(row)].reset(index(column));
  }
  void mark_unknown(int column, int row) { unknown_[index(row)].set(index(column)); }
  void forget_all();
  // Every cell a blank in this colour; known in the visible columns of the visible rows.
  void fill(const cell& blank, const column_set& visible, int visible_rows);
  // The rows up to the bottom one moved up by so many lines, the new ones blanks in the fill.
  void scroll_up(int lines, int bottom, const cell& fill, const column_set& visible);

 private:
  static std::size_t index(int one_based) { return static_cast<std::size_t>(one_based - 1); }

  std::array<row_cells, screen_model::rows> cells_{};
  std::array<column_set, screen_model::rows> unknown_{};
};

}  // namespace console::detail
