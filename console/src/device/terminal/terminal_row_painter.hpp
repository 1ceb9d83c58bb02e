// Turns the differences between a row of the model and what the terminal shows there into
// bytes: an erase for a blank end, else glyphs and runs of them, the unchanged cells between
// drawn again where that is cheaper than moving over them.
#pragma once

#include <array>
#include <bitset>
#include <cstdint>
#include <string>
#include <utility>

#include "device/terminal/terminal_cell_look.hpp"
#include "device/terminal/terminal_charset.hpp"
#include "device/terminal/terminal_cursor.hpp"
#include "device/terminal/terminal_shown_cells.hpp"
#include "device/terminal/terminal_window.hpp"

namespace console::detail {

class row_painter {
 public:
  row_painter(const cell_looks& looks, terminal_charset charset, const terminal_window& window,
              cursor_tracker& cursor, shown_cells& shown);

  // Sends the row's changed cells and notes them as shown.
  void draw_row(int row, const row_cells& wanted, std::string& out);

 private:
  // The first and last columns that differ from what is shown; every visible column where the
  // row has cells the terminal may show anything in.
  [[nodiscard]] std::pair<int, int> changed_span(int row, const row_cells& wanted) const;
  // Whether the terminal's cell already looks like the wanted one.
  [[nodiscard]] bool shows(int column, int row, const cell& wanted) const;
  // Whether the row's rest from this column is one blank end that an erase draws.
  [[nodiscard]] bool may_erase_from(int column, const row_cells& wanted, int& blank_end) const;
  // The column where the row's end of like blanks begins: from there one erase draws it.
  [[nodiscard]] int blank_end_of(const row_cells& wanted) const;
  void erase_to_end(int column, int row, const row_cells& wanted, std::string& out);
  void draw_cell(int column, int row, const cell& value, std::string& out);
  // Sends the changed cells that follow in the colours in force as they are; returns the last
  // column drawn.
  int draw_glyph_run(int column, int last, int row, const row_cells& wanted, std::string& out);
  // Whether the glyph just drawn at the span's end may cover the next, unknown, cell.
  [[nodiscard]] bool may_cover_next(int row, int column, int last) const;
  void move_to(int column, int row, const row_cells& wanted, std::string& out);
  // Moves by drawing the unchanged cells on the way, where that is cheaper.
  bool bridge_to(int column, int row, const row_cells& wanted, std::string& out);
  [[nodiscard]] bool can_bridge(const row_cells& wanted, int row, int from, int to) const;

  cell_looks looks_;
  const terminal_window& window_;
  cursor_tracker& cursor_;
  shown_cells& shown_;
  std::array<std::string, 256> glyphs_;  // every byte's glyph as UTF-8, or its ASCII stand-in
  std::array<bool, 256> certain_width_{};
};

}  // namespace console::detail
