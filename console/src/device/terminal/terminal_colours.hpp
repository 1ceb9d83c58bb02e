// How the 16 text colours and blink reach a terminal, and which colours its erasing leaves.
// Pure functions of the environment's strings, so tests need no terminal.
#pragma once

#include <cstdint>
#include <string>

namespace console::detail {

// no_colour: every cell in the terminal's own colours, only blink and reverse video sent.
enum class colour_mode { ansi16, truecolor, no_colour };

// No colours where NO_COLOR is set and not empty; else truecolor where COLORTERM says
// "truecolor" or "24bit", else the 16 ANSI colours.
colour_mode colour_mode_for(const char* colorterm, const char* no_color = nullptr);

// True when erasing and scrolling fill with the current background (what nearly every terminal
// does); false inside a screen session, which erases in its default colours unless told not to.
bool erase_paints_background(const char* term, const char* screen_session);

// Without colours, a cell whose background is not the start attribute's shows in reverse video:
// a selection bar, a coloured box or a field stays apart from the text around it.
inline bool reversed_without_colours(std::uint8_t attribute, std::uint8_t start_attribute) {
  return ((attribute ^ start_attribute) & 0x70) != 0;
}

// The SGR sequence that draws an attribute from a reset: its colours (unless the mode has none),
// blink, and without colours reverse video. The start attribute too has its colours: on a
// light terminal as on a dark one, every cell shows the program's colours, not the theme's.
std::string attribute_sequence(std::uint8_t attribute, std::uint8_t start_attribute,
                               colour_mode mode);

}  // namespace console::detail
