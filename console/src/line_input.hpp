// The keyboard's line input: a line typed with echo and simple editing.
#pragma once

#include <string>

namespace console::detail {

// At most 126 characters a line.
inline constexpr std::size_t line_capacity = 126;

// Takes one line from the keyboard and returns its text followed by CR LF. Characters from 32
// up are stored and echoed; Backspace or Ctrl-S erases the last one, Esc or Ctrl-A the whole
// line; Ctrl-D copies one character, Ctrl-F the rest, of the previous line from the same
// position; Enter echoes CR LF. Other control keys and keys without a character are ignored.
std::string read_line();

}  // namespace console::detail
