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

// True when the attribute draws in the terminal's own default colours: the start attribute,
// blink aside, so a program that never sets a colour looks native.
inline bool uses_default_colours(std::uint8_t attribute, std::uint8_t start_attribute) {
  return (attribute & 0x7F) == (start_attribute & 0x7F);
}

// Without colours, a cell whose background is not the start attribute's shows in reverse video:
// a selection bar, a coloured box or a field stays apart from the text around it.
inline bool reversed_without_colours(std::uint8_t attribute, std::uint8_t start_attribute) {
  return ((attribute ^ start_attribute) & 0x70) != 0;
}

// The SGR sequence that draws an attribute from a reset: colours (unless they are the
// defaults or the mode has none), blink, and without colours reverse video.
std::string attribute_sequence(std::uint8_t attribute, std::uint8_t start_attribute,
                               colour_mode mode);

}  // namespace console::detail
