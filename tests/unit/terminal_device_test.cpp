#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <string>

#include "device/terminal/terminal.hpp"

namespace {

using namespace console::detail;

// Keys from a pipe or /dev/null: no terminal to take over. The set-up refuses before it
// writes a byte or leaves a descriptor open.
TEST(terminal_device, refuses_an_input_that_is_not_a_terminal) {
  int keys[2];
  int screen[2];
  ASSERT_EQ(pipe(keys), 0);
  ASSERT_EQ(pipe(screen), 0);
  const int null_input = open("/dev/null", O_RDONLY);
  ASSERT_GE(null_input, 0);
  const int lowest_free = dup(null_input);
  close(lowest_free);
  for (const int input : {keys[0], null_input}) {
    try {
      terminal_device terminal(input, screen[1], {});
      ADD_FAILURE() << "a device on descriptor " << input;
    } catch (const terminal_unavailable& refusal) {
      EXPECT_EQ(std::string(refusal.what())
                    .rfind("the terminal cannot be set up: reading its "
                           "modes: ",
                           0),
                0u)
          << refusal.what();
    }
  }
  const int next = dup(null_input);
  EXPECT_EQ(next, lowest_free);  // the set-up left no descriptor of its own open
  close(screen[1]);
  char byte = 0;
  EXPECT_EQ(read(screen[0], &byte, 1), 0);  // nothing was drawn
  for (const int fd : {keys[0], keys[1], screen[0], null_input, next}) {
    close(fd);
  }
}

}  // namespace
