#include "device/console/console_scroll.hpp"

#include <algorithm>

namespace console::detail {

console_scroll_plan plan_console_scroll(std::uint64_t scrolls, int origin_row, int buffer_rows) {
  const int rows = std::max(buffer_rows, 1);
  // A buffer smaller than it was keeps the screen's bottom within it.
  const int origin = std::clamp(origin_row, 0, std::max(rows - screen_model::rows, 0));
  const auto room_below =
      static_cast<std::uint64_t>(std::max(rows - screen_model::rows - origin, 0));
  const std::uint64_t down = std::min(scrolls, room_below);
  const std::uint64_t up = std::min(scrolls - down, static_cast<std::uint64_t>(rows));
  const int new_origin = origin + static_cast<int>(down);
  const auto above = static_cast<int>(std::min(scrolls, static_cast<std::uint64_t>(new_origin)));
  return {static_cast<int>(down), static_cast<int>(up), new_origin, above};
}

std::vector<row_above> rows_above_screen(const console_scroll_plan& plan,
                                         const screen_model& screen, std::uint64_t scrolls,
                                         const std::vector<std::optional<console_row>>& left,
                                         std::uint8_t lost_attribute) {
  std::vector<row_above> writes;
  const std::uint64_t total = screen.scroll_count();
  const cell lost{' ', lost_attribute};
  for (int i = 0; i < plan.rows_above; ++i) {
    const std::uint64_t number = total - static_cast<std::uint64_t>(plan.rows_above - i) + 1;
    const auto* model_row = screen.scrolled_row(number);
    row_above write{plan.origin_row - plan.rows_above + i};
    for (std::size_t column = 0; column < write.cells.size(); ++column) {
      write.cells[column] =
          console_cell_of(model_row != nullptr ? (*model_row)[column] : lost, true);
    }
    const std::uint64_t among = number - (total - scrolls);  // 1 for the first to leave
    const auto index = static_cast<std::size_t>(among - 1);
    const bool was_shown = among >= 1 && among <= left.size() && left[index].has_value();
    if (was_shown && model_row == nullptr) {
      continue;  // as the console showed it last: better than blank
    }
    if (was_shown) {
      const console_row& shown = *left[index];
      const auto at = [](int column) { return static_cast<std::size_t>(column - 1); };
      while (write.first_column <= write.last_column &&
             shown[at(write.first_column)] == write.cells[at(write.first_column)]) {
        ++write.first_column;
      }
      while (write.last_column >= write.first_column &&
             shown[at(write.last_column)] == write.cells[at(write.last_column)]) {
        --write.last_column;
      }
    }
    if (write.first_column <= write.last_column) {
      writes.push_back(write);
    }
  }
  return writes;
}

}  // namespace console::detail
