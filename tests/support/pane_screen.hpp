// The screen of a tmux pane, cell by cell, and its comparison with a scripted run's dump.
#pragma once

#include <cstdint>
#include <ostream>
#include <string>
#include <vector>

#include "console/colour.hpp"
#include "scripted_run.hpp"

namespace terminal_test {

struct colour {
  enum class kind { terminal_default, indexed, rgb };
  kind type = kind::terminal_default;
  int value = 0;  // palette index, or 0xRRGGBB
  friend bool operator==(const colour&, const colour&) = default;
  friend void PrintTo(const colour& value, std::ostream* out);
};

struct pane_cell {
  char32_t glyph = U' ';
  colour foreground;
  colour background;
  bool blink = false;
  bool reverse = false;
  // capture-pane leaves out a row's erased cells after its last written one: those are
  // blanks whose background it does not tell.
  bool reported = false;
};

struct pane_screen {
  int columns = 0;
  int rows = 0;
  std::vector<std::vector<pane_cell>> cells;  // [row][column], 0-based
  int cursor_column = 0;                      // 1-based
  int cursor_row = 0;
  bool cursor_visible = false;
  bool autowrap = false;
  int region_top = 0;  // 1-based
  int region_bottom = 0;
  bool bell = false;

  [[nodiscard]] const pane_cell& at(int column, int row) const {
    return cells.at(static_cast<std::size_t>(row - 1)).at(static_cast<std::size_t>(column - 1));
  }
  // A row's glyphs as UTF-8, trailing blanks removed.
  [[nodiscard]] std::string row_text(int row) const;
  // Whether some row shows the text.
  [[nodiscard]] bool shows(const std::string& text) const;
};

// The tmux format that reads what pane_screen holds besides the cells.
extern const char* const pane_state_format;

// Parses `capture-pane -p -e` output followed by one line of pane_state_format.
pane_screen parse_capture(const std::string& captured);

// How a program's attributes should look: every cell in the palette, as 16 ANSI colours or as
// 24-bit values; the start attribute tells which background a cell in use differs from.
struct look_rules {
  bool truecolor = false;
  std::uint8_t start_attribute = console::plain_attribute;
};

// Parses `capture-pane -p -e` lines alone, as many as there are.
std::vector<std::vector<pane_cell>> parse_lines(const std::string& captured, int columns);

// Empty when the cell shows the glyph in the attribute by the rules; else what it shows and
// what was wanted.
std::string cell_difference(const pane_cell& got, char32_t glyph, int attribute,
                            const look_rules& rules);

// Empty when the pane shows the dump's screen (within the pane's size, which may be smaller
// than 80x25): glyphs, colours, blink and cursor. Otherwise what differs, readably.
std::string screen_difference(const pane_screen& pane, const suite_test::run_result& expected,
                              const look_rules& rules);

}  // namespace terminal_test
