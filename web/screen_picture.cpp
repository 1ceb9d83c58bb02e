// The screen as a picture for the page's "Bild speichern": the page writes a frame's cells
// into the buffer and asks for the SVG document that CONSOLE_DUMP=svg makes of the same
// screen, by the same writer.
#include <array>
#include <cstdint>
#include <string>

#include "console/screen_model.hpp"
#include "picture/svg_dump.hpp"

namespace {

constexpr int cell_count = console::screen_model::columns * console::screen_model::rows;
std::array<std::uint8_t, 2 * cell_count> picture_cells{};
std::string picture_text;

}  // namespace

extern "C" {

// Where the page writes character and attribute of each cell, row by row.
std::uint8_t* suite_picture_cells() {
  return picture_cells.data();
}

// The module's program names (suite_main.cpp).
const char* suite_program_name(int index);

// The SVG of the cells in the buffer with the cursor and the text colours given, titled with
// the name of the program of that index (UTF-8, ended by a zero byte; valid until the next
// call).
const char* suite_picture_svg(int cursor_column, int cursor_row, int text_attribute,
                              int program_index) {
  console::screen_model screen;
  std::size_t i = 0;
  for (int row = 1; row <= console::screen_model::rows; ++row) {
    for (int column = 1; column <= console::screen_model::columns; ++column) {
      screen.put(column, row, {picture_cells[i], picture_cells[i + 1]});
      i += 2;
    }
  }
  screen.move_cursor(cursor_column, cursor_row);
  screen.set_text_attribute(static_cast<std::uint8_t>(text_attribute & 0xFF));
  picture_text = console::detail::svg_dump(screen, suite_program_name(program_index));
  return picture_text.c_str();
}

}  // extern "C"
