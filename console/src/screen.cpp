/*
 * Applies screen calls to the current session's screen model. Clearing and inserting lines run
 * between before_output and after_output, while cursor and colour calls only change the model.
 */
#include "console/screen.hpp"

#include "console/colour.hpp"
#include "session.hpp"

namespace console {

using detail::current;

void clear_screen() {
  detail::before_output();
  current().screen.clear();
  detail::after_output();
}

// The model ignores a position outside the screen.
void move_cursor(std::uint8_t column, std::uint8_t row) {
  current().screen.move_cursor(column, row);
}

std::uint8_t cursor_column() {
  return static_cast<std::uint8_t>(current().screen.cursor_column());
}

std::uint8_t cursor_row() {
  return static_cast<std::uint8_t>(current().screen.cursor_row());
}

void set_text_colour(std::uint8_t colour) {
  current().screen.set_text_colour(colour);
}

void set_background(std::uint8_t colour) {
  current().screen.set_background(colour);
}

void insert_line() {
  detail::before_output();
  current().screen.insert_line();
  detail::after_output();
}

void delay_ms(std::uint16_t milliseconds) {
  auto& s = current();
  // Shown before sleeping, so that earlier changes are visible during the pause.
  s.dev.show(s.screen, true);
  s.dev.sleep_ms(milliseconds);
}

void set_text_mode(std::uint16_t /*mode*/) {
  // Every mode is the 80x25 colour mode here.
  auto& s = current();
  // Must precede clear_screen, which fills the blank rows with the current attribute.
  s.screen.set_text_attribute(without_blink(s.dev.start_attribute()));
  clear_screen();
}

}  // namespace console
