// Where the terminal's cursor stands and which colours are in force, as far as the bytes sent
// tell, and the bytes that move it or change the colours from there. A place or colour not
// known (after a resize, a region set, a glyph of uncertain width) is sent absolutely.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>

#include "device/terminal/terminal_cell_look.hpp"
#include "device/terminal/terminal_colours.hpp"

namespace console::detail {

class cursor_tracker {
 public:
  cursor_tracker(const cell_looks& looks, std::uint8_t start_attribute, colour_mode colours);

  // 1-based; none while unknown.
  [[nodiscard]] std::optional<int> column() const { return column_; }
  [[nodiscard]] std::optional<int> row() const { return row_; }
  // The attribute whose SGR is in force; none while unknown.
  [[nodiscard]] std::optional<std::uint8_t> attribute() const { return attribute_; }
  [[nodiscard]] bool is_at(int column, int row) const { return column_ == column && row_ == row; }

  // The screen's last row: a line feed there scrolls, so no move between rows uses one.
  void set_last_row(int row) { last_row_ = row; }
  // Where the terminal put the cursor on its own.
  void stand_at(std::optional<int> column, std::optional<int> row) {
    column_ = column;
    row_ = row;
  }
  void stand_on_row(std::optional<int> row) { row_ = row; }
  void forget_column() { column_.reset(); }
  void forget_attribute() { attribute_.reset(); }
  // After a glyph drawn at the column: one further, unless that is past the last column or
  // the glyph's width is uncertain.
  void step_past_glyph(int column, bool certain_width, int last_column);

  void move_to(int column, int row, std::string& out);
  // A blank shows only its background: where that one is in force, nothing is sent for it.
  void set_attribute(std::uint8_t attribute, bool blank, std::string& out);
  void use_default_colours(std::string& out);

 private:
  void move_within_row(int column, std::string& out);
  void move_between_rows(int row, std::string& out);
  void move_absolutely(int column, int row, std::string& out);

  cell_looks looks_;
  std::array<std::string, 256> sequences_;  // the SGR of every attribute
  int last_row_ = 1;
  std::optional<int> column_;
  std::optional<int> row_;
  std::optional<std::uint8_t> attribute_;
};

}  // namespace console::detail
