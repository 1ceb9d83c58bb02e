// What the web device calls in the page's glue (web_imports.js). The waits suspend the
// program until the page answers; the rest return at once.
#pragma once

#include <cstdint>

extern "C" {
// The screen: character and attribute of each cell, row by row (4000 bytes), and the rest of
// what the JSON dump tells.
void web_show(const std::uint8_t* cells, int cursor_column, int cursor_row, int text_attribute,
              std::uint32_t beeps, double elapsed_ms);
// The program has ended with the code.
void web_finish(int exit_code);
// Copies up to `size` typed bytes into the buffer; the count.
int web_take_input(char* buffer, int size);
// Waits until bytes have been typed or the milliseconds have passed (-1: no limit); 1 when
// bytes wait. `idle`: the program has taken every key typed so far (no escape sequence held).
int web_wait_for_input(int timeout_ms, int idle);
void web_sleep(int milliseconds);
// Lets the page's messages in and goes on at once.
void web_yield();
double web_now_ms();
}
