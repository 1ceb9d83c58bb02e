/*
 * Turns console cells read back from Windows into an SVG document by copying them into a
 * screen_model, placing the cursor in it and letting svg_dump draw it.
 */
#include "console_picture.hpp"

#include "console/cp437.hpp"
#include "console/screen_model.hpp"
#include "picture/svg_dump.hpp"

namespace suite_windows_test {

std::string picture_of(const std::vector<std::vector<CHAR_INFO>>& cells, std::pair<int, int> cursor,
                       const std::string& name) {
  console::screen_model screen;
  // Rows past 25 and columns past 80 are ignored; the cell at index 0,0 goes to column 1, row 1.
  for (std::size_t row = 0; row < cells.size() && row < 25; ++row) {
    for (std::size_t column = 0; column < cells[row].size() && column < 80; ++column) {
      const CHAR_INFO& shown = cells[row][column];
      screen.put(static_cast<int>(column + 1), static_cast<int>(row + 1),
                 {console::text_char_to_cp437(static_cast<char32_t>(shown.Char.UnicodeChar)),
                  static_cast<std::uint8_t>(shown.Attributes & 0xFF)});
    }
  }
  screen.move_cursor(cursor.first, cursor.second);
  return console::detail::svg_dump(screen, name);
}

}  // namespace suite_windows_test
