#include "device/terminal/terminal_modes.hpp"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <string>

namespace {

using namespace console::detail;

// What the emergency restore wrote so far; the pipe does not block when it is empty.
std::string written(int fd) {
  std::string bytes;
  char buffer[256];
  for (ssize_t count = read(fd, buffer, sizeof buffer); count > 0;
       count = read(fd, buffer, sizeof buffer)) {
    bytes.append(buffer, static_cast<std::size_t>(count));
  }
  return bytes;
}

// The restore after a crash puts the cursor where the last frame left it, whatever the number
// of its digits, and writes only once per arming: a second crash or a disarmed terminal gets
// nothing more. Its input is no terminal here, so the modes it sets back are refused harmlessly.
TEST(emergency_restore, puts_the_cursor_back_once_per_arming) {
  int screen[2];
  ASSERT_EQ(pipe(screen), 0);
  ASSERT_EQ(fcntl(screen[0], F_SETFL, O_NONBLOCK), 0);
  const int no_terminal = open("/dev/null", O_RDONLY);
  ASSERT_GE(no_terminal, 0);
  const termios modes{};
  struct cursor_case {
    int column;
    int row;
    const char* placed;
  };
  for (const auto& c : {cursor_case{1, 1, "1;1"}, cursor_case{9, 10, "10;9"},
                        cursor_case{20, 21, "21;20"}, cursor_case{80, 25, "25;80"}}) {
    arm_emergency_restore(no_terminal, screen[1], modes);
    note_emergency_cursor(c.column, c.row);
    restore_in_emergency();
    EXPECT_EQ(written(screen[0]),
              std::string("\x18\x1b[0m\x1b[r\x1b[?7h\x1b[") + c.placed + "H\x1b[?25h")
        << c.placed;
    restore_in_emergency();
    EXPECT_EQ(written(screen[0]), "") << c.placed;
  }
  arm_emergency_restore(no_terminal, screen[1], modes);
  disarm_emergency_restore();
  restore_in_emergency();
  EXPECT_EQ(written(screen[0]), "");
  for (const int fd : {screen[0], screen[1], no_terminal}) {
    close(fd);
  }
}

}  // namespace
