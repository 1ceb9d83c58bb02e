/*
 * Passes the web device's page and clock calls on to the C functions of the page's glue, turning
 * spans, optional values and 64-bit numbers into the pointers, ints and doubles those take.
 */
#include "device/web/web_page_glue.hpp"

#include <algorithm>
#include <climits>

#include "device/web/web_imports.hpp"

namespace console::detail {

void glue_page::show(const web_frame& frame) {
  const screen_place start = frame.line_start.value_or(screen_place{0, 0});
  // As doubles, the 64-bit numbers stay exact up to 2^53.
  web_show(frame.cells.data(), static_cast<int>(frame.cells.size()), frame.cursor_column,
           frame.cursor_row, frame.text_attribute, frame.beeps,
           static_cast<double>(frame.elapsed_ms), static_cast<double>(frame.scroll_count),
           start.column, start.row, frame.scrolled_cells.data(),
           static_cast<int>(frame.scrolled_cells.size()));
}

void glue_page::finish(int exit_code) {
  web_finish(exit_code);
}

std::size_t glue_page::take_input(std::span<char> buffer) {
  const int count = web_take_input(buffer.data(),
                                   static_cast<int>(std::min<std::size_t>(buffer.size(), INT_MAX)));
  // A negative count must not reach the cast, where it would become a huge size.
  return count > 0 ? static_cast<std::size_t>(count) : 0;
}

bool glue_page::wait_for_input(std::optional<std::uint64_t> timeout_ms, bool settled) {
  // Clamped before the cast: a timeout above INT_MAX could otherwise turn negative and be taken
  // for no limit.
  const int timeout =
      timeout_ms ? static_cast<int>(std::min<std::uint64_t>(*timeout_ms, INT_MAX)) : -1;
  return web_wait_for_input(timeout, settled);
}

void glue_page::sleep(std::uint16_t milliseconds) {
  web_sleep(milliseconds);
}

void glue_page::yield() {
  web_yield();
}

std::uint64_t glue_clock::now_ms() {
  return static_cast<std::uint64_t>(web_now_ms());
}

}  // namespace console::detail
