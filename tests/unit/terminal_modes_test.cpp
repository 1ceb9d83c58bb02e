// The crash path's restore: the bytes it sends give the terminal back and leave the shell the
// start of a clean row after the last row the screen used, or the top left corner of a screen
// that used none.
#include "device/terminal/terminal_modes.hpp"

#include <gtest/gtest.h>
#include <unistd.h>

#include <string>

namespace console::detail {
namespace {

std::string restored_with_last_row(int last_row) {
  int screen[2];
  EXPECT_EQ(pipe(screen), 0);
  arm_emergency_restore(screen[0], screen[1], termios{});  // modes on a pipe: refused, unharmed
  note_emergency_last_row(last_row);
  restore_in_emergency();
  close(screen[1]);
  std::string sent;
  char buffer[256];
  for (ssize_t count = 0; (count = read(screen[0], buffer, sizeof buffer)) > 0;) {
    sent.append(buffer, static_cast<std::size_t>(count));
  }
  close(screen[0]);
  return sent;
}

TEST(emergency_restore, leaves_the_shell_the_row_after_the_last_in_use) {
  EXPECT_EQ(restored_with_last_row(7),
            "\x18\x1b[0m\x1b[r\x1b[?7h\x1b[7H\r\n\x1b[J\x1b[?25h\x1b]112\a");
  EXPECT_EQ(restored_with_last_row(0), "\x18\x1b[0m\x1b[r\x1b[?7h\x1b[H\x1b[?25h\x1b]112\a");
}

}  // namespace
}  // namespace console::detail
