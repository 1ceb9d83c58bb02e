// The cells a Windows console shows for the screen model, and which of them changed since the
// last frame: whole runs within a row, one write each. Pure: the console's cells as plain
// numbers, so that its tables run on every platform.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <vector>

#include "console/screen_model.hpp"

namespace console::detail {

// A console cell: its UTF-16 character and its attributes, the colours in the attribute byte's
// own layout (foreground in bits 0-3, background in bits 4-6); no bit for blinking.
struct console_cell {
  char16_t character = u' ';
  std::uint16_t attributes = 0x07;
  friend bool operator==(const console_cell&, const console_cell&) = default;
};

// The console cell for a model cell: the glyph of code page 437 (0x00 a blank), the colours of
// the attribute byte, and a blinking cell in its hidden phase with its text in its background.
console_cell console_cell_of(cell model, bool blink_visible);

// Columns first to last (1-based) of a row changed.
struct cell_run {
  int row = 1;
  int first_column = 1;
  int last_column = 1;
  friend bool operator==(const cell_run&, const cell_run&) = default;
};

using console_row = std::array<console_cell, screen_model::columns>;
using console_rows = std::array<console_row, screen_model::rows>;

// What the console shows, and the runs that bring it to the model.
class console_cells {
 public:
  // The runs to write so that the console shows the model in this blink phase, each from the
  // first to the last changed cell of its row; after forget() every row whole. The shown cells
  // are then the model's.
  std::vector<cell_run> changes(const screen_model& screen, bool blink_visible);
  // The console showed something else: the next changes() covers every cell.
  void forget() { known_.fill(false); }
  // The console's rows moved up by `lines`: the shown rows follow them, the rows below them are
  // not known. Gives the rows that left the top, first to last, as far as they were known.
  std::vector<std::optional<console_row>> scroll_up(int lines);
  [[nodiscard]] const console_rows& shown() const { return shown_; }

 private:
  console_rows shown_{};
  std::array<bool, screen_model::rows> known_{};
};

}  // namespace console::detail
