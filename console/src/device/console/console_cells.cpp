/*
 * Turns the screen model into console cells and keeps a copy of what the console shows, so that a
 * frame writes only the differences. When the console's rows have moved, scroll_up() must shift
 * that copy before changes() compares against it.
 */
#include "device/console/console_cells.hpp"

#include <algorithm>

#include "console/cp437.hpp"

namespace console::detail {

console_cell console_cell_of(cell model, bool blink_visible) {
  const auto foreground = static_cast<std::uint16_t>(model.attribute & 0x0F);
  const auto background = static_cast<std::uint16_t>((model.attribute >> 4) & 0x07);
  // Attribute 0x9E gives 0x1E while visible and 0x11 while hidden, blue on blue.
  const bool hidden = (model.attribute & 0x80) != 0 && !blink_visible;
  const char32_t glyph = model.character == 0 ? U' ' : cp437_to_unicode(model.character);
  // Every glyph of code page 437 lies in the Basic Multilingual Plane.
  return {static_cast<char16_t>(glyph),
          static_cast<std::uint16_t>((hidden ? background : foreground) | (background << 4))};
}

std::vector<cell_run> console_cells::changes(const screen_model& screen, bool blink_visible) {
  std::vector<cell_run> runs;
  for (int row = 1; row <= screen_model::rows; ++row) {
    auto& shown_row = shown_[static_cast<std::size_t>(row - 1)];
    const bool known = known_[static_cast<std::size_t>(row - 1)];
    const auto& model_row = screen.row_cells(row);
    int first = 0;
    int last = 0;
    for (int column = 1; column <= screen_model::columns; ++column) {
      const auto index = static_cast<std::size_t>(column - 1);
      const console_cell wanted = console_cell_of(model_row[index], blink_visible);
      if (!known || shown_row[index] != wanted) {
        shown_row[index] = wanted;
        // Columns count from 1, so 0 means no change yet; changes at 3 and 7 give one run, 3 to 7.
        first = first == 0 ? column : first;
        last = column;
      }
    }
    if (first != 0) {
      runs.push_back({row, first, last});
    }
  }
  // The copy now equals the model, so the caller must write every run returned.
  known_.fill(true);
  return runs;
}

std::vector<std::optional<console_row>> console_cells::scroll_up(int lines) {
  const auto shift = static_cast<std::size_t>(std::clamp(lines, 0, screen_model::rows));
  std::vector<std::optional<console_row>> left;
  // Copied out before the loop below overwrites them.
  for (std::size_t row = 0; row < shift; ++row) {
    left.push_back(known_[row] ? std::optional<console_row>(shown_[row]) : std::nullopt);
  }
  // Ascending order reads each source row before it is overwritten.
  for (std::size_t row = 0; row < shown_.size(); ++row) {
    const bool stays = row + shift < shown_.size();
    shown_[row] = stays ? shown_[row + shift] : console_row{};
    // Testing stays first keeps the index within the array.
    known_[row] = stays && known_[row + shift];
  }
  return left;
}

}  // namespace console::detail
