// The terminal's colour decisions: which mode the environment asks for, the SGR of an
// attribute in each mode (the text-mode colours count blue, green, red; ANSI counts red,
// green, blue), and where erasing keeps its colour.
#include "device/terminal_colours.hpp"

#include <gtest/gtest.h>

namespace console::detail {
namespace {

TEST(terminal_colours, colorterm_chooses_the_mode) {
  EXPECT_EQ(colour_mode_for("truecolor"), colour_mode::truecolor);
  EXPECT_EQ(colour_mode_for("24bit"), colour_mode::truecolor);
  EXPECT_EQ(colour_mode_for(nullptr), colour_mode::ansi16);
  EXPECT_EQ(colour_mode_for(""), colour_mode::ansi16);
  EXPECT_EQ(colour_mode_for("yes"), colour_mode::ansi16);
}

struct sequence_case {
  int attribute;
  int start;
  colour_mode mode;
  const char* sequence;
};

TEST(terminal_colours, each_attribute_has_its_sequence) {
  const sequence_case cases[] = {
      {0x07, 0x07, colour_mode::ansi16, "\x1b[0m"},    // the start attribute: native colours
      {0x87, 0x07, colour_mode::ansi16, "\x1b[0;5m"},  // blinking, still native
      {0x0F, 0x07, colour_mode::ansi16, "\x1b[0;97;40m"},
      {0x01, 0x07, colour_mode::ansi16, "\x1b[0;34;40m"},  // blue
      {0x04, 0x07, colour_mode::ansi16, "\x1b[0;31;40m"},  // red
      {0x06, 0x07, colour_mode::ansi16, "\x1b[0;33;40m"},  // brown
      {0x0B, 0x07, colour_mode::ansi16, "\x1b[0;96;40m"},  // light cyan
      {0x1E, 0x07, colour_mode::ansi16, "\x1b[0;93;44m"},
      {0xCE, 0x07, colour_mode::ansi16, "\x1b[0;93;41;5m"},
      {0x07, 0x1E, colour_mode::ansi16, "\x1b[0;37;40m"},  // light grey is not native here
      {0x1E, 0x1E, colour_mode::ansi16, "\x1b[0m"},
      {0x1E, 0x07, colour_mode::truecolor, "\x1b[0;38;2;255;255;85;48;2;0;0;170m"},
      {0x60, 0x07, colour_mode::truecolor, "\x1b[0;38;2;0;0;0;48;2;170;85;0m"},
      {0x87, 0x07, colour_mode::truecolor, "\x1b[0;5m"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(attribute_sequence(static_cast<std::uint8_t>(c.attribute),
                                 static_cast<std::uint8_t>(c.start), c.mode),
              c.sequence)
        << "attribute " << c.attribute << " from " << c.start;
  }
}

TEST(terminal_colours, only_a_screen_session_erases_in_its_default_colours) {
  EXPECT_TRUE(erase_paints_background("xterm-256color", nullptr));
  EXPECT_TRUE(erase_paints_background("tmux-256color", nullptr));
  EXPECT_TRUE(erase_paints_background("screen", nullptr));  // tmux's default name
  EXPECT_TRUE(erase_paints_background(nullptr, nullptr));
  EXPECT_FALSE(erase_paints_background("screen.xterm-256color", "1234.pts-0.host"));
  EXPECT_TRUE(erase_paints_background("xterm", "1234.pts-0.host"));  // inside, but not its own
}

}  // namespace
}  // namespace console::detail
