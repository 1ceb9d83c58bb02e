// Which terminals can show the screen: all but a dumb one, and an unset TERM counts as ANSI.
#include "device/choose_device.hpp"

#include <gtest/gtest.h>

namespace {

using console::detail::terminal_can_show_screen;

TEST(choose_device, every_terminal_but_a_dumb_one_shows_the_screen) {
  EXPECT_TRUE(terminal_can_show_screen(nullptr));  // TERM unset
  for (const char* term :
       {"xterm", "xterm-256color", "screen", "tmux-256color", "linux", "vt100"}) {
    EXPECT_TRUE(terminal_can_show_screen(term)) << term;
  }
  EXPECT_FALSE(terminal_can_show_screen("dumb"));
}

}  // namespace
