// What the web device's page calls in the page's glue (web_imports.js); only web_page_glue.cpp
// includes it. The waits suspend the program until the page answers; the rest return at once.
#pragma once

#include <cstdint>

extern "C" {
// The screen: the cells' `size` bytes, character and attribute of each cell row by row, the
// rest of what the JSON dump tells, how often the screen has scrolled, and where the line being
// typed starts (row 0: no line input runs); and the `scrolled_size` bytes of the rows that left
// the top since the last screen, as the cells are.
void web_show(const std::uint8_t* cells, int size, int cursor_column, int cursor_row,
              int text_attribute, std::uint32_t beeps, double elapsed_ms, double scroll_count,
              int line_start_column, int line_start_row, const std::uint8_t* scrolled,
              int scrolled_size);
// The program has ended with the code.
void web_finish(int exit_code);
// A setting was refused before the program started: the variable's name, `size` bytes.
void web_refused_setting(const char* variable, int size);
// Copies up to `size` typed bytes into the buffer; the count.
int web_take_input(char* buffer, int size);
// Waits until bytes have been typed or the milliseconds have passed (-1: no limit); true when
// bytes wait. `settled`: the program waits for a key and has taken every key typed, none held
// back as the start of an escape sequence (program_worker.js tells the page's scripts).
bool web_wait_for_input(int timeout_ms, bool settled);
void web_sleep(int milliseconds);
// Lets the page's messages in and goes on at once.
void web_yield();
double web_now_ms();
}
