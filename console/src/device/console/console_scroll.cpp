#include "device/console/console_scroll.hpp"

#include <algorithm>

#include "console/screen_model.hpp"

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

}  // namespace console::detail
