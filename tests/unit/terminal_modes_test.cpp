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

// The restore after a crash leaves the shell the start of a clean row after the last row the
// screen used, whatever the number of its digits, or the top left corner of a screen that used
// none; and it writes only once per arming: a second crash or a disarmed terminal gets nothing
// more. Its input is no terminal here, so the modes it sets back are refused harmlessly.
TEST(emergency_restore, leaves_the_shell_its_row_once_per_arming) {
  int screen[2];
  ASSERT_EQ(pipe(screen), 0);
  ASSERT_EQ(fcntl(screen[0], F_SETFL, O_NONBLOCK), 0);
  const int no_terminal = open("/dev/null", O_RDONLY);
  ASSERT_GE(no_terminal, 0);
  const termios modes{};
  struct row_case {
    int last_row;
    const char* placed;
  };
  for (const auto& c : {row_case{0, "H"}, row_case{1, "1H\r\n\x1b[J"}, row_case{7, "7H\r\n\x1b[J"},
                        row_case{25, "25H\r\n\x1b[J"}}) {
    arm_emergency_restore(no_terminal, screen[1], modes);
    note_emergency_last_row(c.last_row);
    restore_in_emergency();
    EXPECT_EQ(written(screen[0]),
              std::string("\x18\x1b[0m\x1b[r\x1b[?7h\x1b[") + c.placed + "\x1b[?25h\x1b]112\a")
        << c.last_row;
    restore_in_emergency();
    EXPECT_EQ(written(screen[0]), "") << c.last_row;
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
