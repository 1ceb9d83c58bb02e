// The screen operations a program calls.
#pragma once

#include <cstdint>

namespace console {

// All cells blank in text_attribute; cursor to 1,1.
void clear_screen();
// Outside 1-80 or 1-25 (0 included) the cursor stays.
void move_cursor(std::uint8_t column, std::uint8_t row);
[[nodiscard]] std::uint8_t cursor_column();
[[nodiscard]] std::uint8_t cursor_row();
// 0-15: that foreground, blink off; 16 and up: foreground colour mod 16, blinking.
void set_text_colour(std::uint8_t colour);
// Background colour mod 8; foreground and blink stay.
void set_background(std::uint8_t colour);
// Rows from the cursor row down move one down, row 25 is lost, the cursor row turns blank.
void insert_line();
void delay_ms(std::uint16_t milliseconds);
// 80x25 colour mode: screen cleared, cursor 1,1, text_attribute back to its start value.
void set_text_mode(std::uint16_t mode);

}  // namespace console
