// The terminal's colour decisions: which mode the environment asks for, the SGR of an
// attribute in each mode (the text-mode colours count blue, green, red; ANSI counts red,
// green, blue), and where erasing keeps its colour.
#include "device/terminal/terminal_colours.hpp"

#include <gtest/gtest.h>

#include "console/colour.hpp"

namespace console::detail {
namespace {

TEST(terminal_colours, colorterm_chooses_the_mode) {
  EXPECT_EQ(colour_mode_for("truecolor"), colour_mode::truecolor);
  EXPECT_EQ(colour_mode_for("24bit"), colour_mode::truecolor);
  EXPECT_EQ(colour_mode_for(nullptr), colour_mode::ansi16);
  EXPECT_EQ(colour_mode_for(""), colour_mode::ansi16);
  EXPECT_EQ(colour_mode_for("yes"), colour_mode::ansi16);
  // NO_COLOR set and not empty wins over COLORTERM; set but empty counts as unset.
  EXPECT_EQ(colour_mode_for("truecolor", "1"), colour_mode::no_colour);
  EXPECT_EQ(colour_mode_for(nullptr, "no"), colour_mode::no_colour);
  EXPECT_EQ(colour_mode_for("truecolor", ""), colour_mode::truecolor);
}

struct sequence_case {
  int attribute;
  int start;
  colour_mode mode;
  const char* sequence;
};

constexpr std::uint8_t plain = plain_attribute;
constexpr std::uint8_t yellow_on_blue = attribute_of(colour::yellow, colour::blue);

TEST(terminal_colours, each_attribute_has_its_sequence) {
  const sequence_case cases[] = {
      // The start attribute in its colours too, on a light terminal as on a dark one.
      {plain, plain, colour_mode::ansi16, "\x1b[0;37;40m"},
      {attribute_of(colour::light_grey, colour::black, true), plain, colour_mode::ansi16,
       "\x1b[0;37;40;5m"},
      {attribute_of(colour::white, colour::black), plain, colour_mode::ansi16, "\x1b[0;97;40m"},
      {attribute_of(colour::blue, colour::black), plain, colour_mode::ansi16,
       "\x1b[0;34;40m"},  // blue
      {attribute_of(colour::red, colour::black), plain, colour_mode::ansi16,
       "\x1b[0;31;40m"},  // red
      {attribute_of(colour::brown, colour::black), plain, colour_mode::ansi16,
       "\x1b[0;33;40m"},  // brown
      {attribute_of(colour::light_cyan, colour::black), plain, colour_mode::ansi16,
       "\x1b[0;96;40m"},  // light cyan
      {attribute_of(colour::dark_grey, colour::black), plain, colour_mode::ansi16,
       "\x1b[0;90;40m"},  // the first bright colour
      {yellow_on_blue, plain, colour_mode::ansi16, "\x1b[0;93;44m"},
      {attribute_of(colour::yellow, colour::red, true), plain, colour_mode::ansi16,
       "\x1b[0;93;41;5m"},
      {plain, yellow_on_blue, colour_mode::ansi16, "\x1b[0;37;40m"},
      {yellow_on_blue, yellow_on_blue, colour_mode::ansi16, "\x1b[0;93;44m"},
      {yellow_on_blue, plain, colour_mode::truecolor, "\x1b[0;38;2;255;255;85;48;2;0;0;170m"},
      {attribute_of(colour::black, colour::brown), plain, colour_mode::truecolor,
       "\x1b[0;38;2;0;0;0;48;2;170;85;0m"},
      {attribute_of(colour::light_grey, colour::black, true), plain, colour_mode::truecolor,
       "\x1b[0;38;2;170;170;170;48;2;0;0;0;5m"},
      // Without colours a background other than the start's is reverse video; blink stays.
      {yellow_on_blue, plain, colour_mode::no_colour, "\x1b[0;7m"},
      {attribute_of(colour::white, colour::black), plain, colour_mode::no_colour, "\x1b[0m"},
      {attribute_of(colour::yellow, colour::red, true), plain, colour_mode::no_colour,
       "\x1b[0;5;7m"},
      {plain, yellow_on_blue, colour_mode::no_colour, "\x1b[0;7m"},
      {attribute_of(colour::white, colour::blue), yellow_on_blue, colour_mode::no_colour,
       "\x1b[0m"},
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
