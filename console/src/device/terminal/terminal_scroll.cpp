#include "device/terminal/terminal_scroll.hpp"

#include <algorithm>

namespace console::detail {

scroll_follower::scroll_follower(const cell_looks& looks, terminal_window& window,
                                 cursor_tracker& cursor, shown_cells& shown, row_painter& painter)
    : looks_(looks), window_(window), cursor_(cursor), shown_(shown), painter_(painter) {
  lost_row_.fill(cell{' ', looks.native_attribute()});
}

// A batch of the rows that left the model's top is drawn into the top rows, then scrolled off,
// as many times as it takes.
void scroll_follower::follow(const screen_model& screen, std::string& out) {
  complete_rows_before_scrolling(screen, out);
  const std::uint64_t target = screen.scroll_count();
  const auto rows = static_cast<std::uint64_t>(window_.visible_rows());
  while (scrolls_ < target) {
    const std::uint64_t batch = std::min(target - scrolls_, rows);
    for (std::uint64_t i = 0; i < batch; ++i) {
      const auto* row = screen.scrolled_row(scrolls_ + i + 1);
      painter_.draw_row(static_cast<int>(i) + 1, row != nullptr ? *row : lost_row_, out);
    }
    scroll_terminal(screen, static_cast<int>(batch), out);
    scrolls_ += batch;
  }
}

void scroll_follower::complete_rows_before_scrolling(const screen_model& screen, std::string& out) {
  const std::uint64_t lines = behind(screen);
  if (lines == 0 || lines >= static_cast<std::uint64_t>(window_.visible_rows())) {
    return;
  }
  const int shift = static_cast<int>(lines);
  for (int row = 1; row + shift <= window_.visible_rows(); ++row) {
    painter_.draw_row(row + shift, screen.row_cells(row), out);
  }
}

// On a taller terminal the region is set again before every scroll, the cursor placed
// absolutely after it: frames written before a resize may reach the terminal after it, and
// the scroll must still take the screen's rows only
// (frame_writer.frames_read_after_a_resize_lose_no_scrolled_row).
void scroll_follower::scroll_terminal(const screen_model& screen, int lines, std::string& out) {
  const auto fill = fill_attribute(screen);
  if (!window_.fills_terminal()) {
    window_.set_region(out);
    cursor_.stand_at(std::nullopt, std::nullopt);  // homed, where the terminal took the region
  }
  window_.forget_pushed_rows();  // those are deeper in the scrollback from now on
  const int bottom = window_.visible_rows();
  if (cursor_.row() != bottom) {
    cursor_.move_to(1, bottom, out);
  }
  cursor_.set_attribute(fill, true, out);
  out.append(static_cast<std::size_t>(lines), '\n');
  shown_.scroll_up(lines, bottom, cell{' ', fill}, window_.visible());
}

std::uint8_t scroll_follower::fill_attribute(const screen_model& screen) const {
  const cell corner = drawn_form(screen.at(window_.visible_columns(), window_.visible_rows()));
  const bool fill_in_corner =
      cell_looks::is_blank(corner) && looks_.can_erase(corner.attribute) &&
      (!window_.wider_than_screen() || looks_.in_native_colours(corner.attribute));
  return fill_in_corner ? corner.attribute : looks_.native_attribute();
}

}  // namespace console::detail
