/*
 * Builds the SGR strings that carry a text attribute to the terminal, and reads the environment's
 * strings to choose the colour mode they are built for. A sequence starts with a reset and then
 * appends its parts, so its effect does not depend on what was in force before.
 */
#include "device/terminal/terminal_colours.hpp"

#include <string_view>

#include "console/colour.hpp"
#include "picture/palette.hpp"

namespace console::detail {

namespace {

// Text-mode colours count blue, green, red from bit 0; ANSI counts red, green, blue.
int ansi_index(int colour) {
  // Swaps bits 0 and 2 and keeps green in place: 1 (blue) becomes 4, and 6 (red and green) becomes
  // 3.
  return ((colour & 1) << 2) | (colour & 2) | ((colour & 4) >> 2);
}

void append_colour(std::string& out, int colour, bool background, colour_mode mode) {
  if (mode == colour_mode::truecolor) {
    const auto rgb = palette[static_cast<std::size_t>(colour)];
    out += background ? ";48;2;" : ";38;2;";
    out += std::to_string(rgb >> 16);
    out += ';';
    out += std::to_string((rgb >> 8) & 0xFF);
    out += ';';
    out += std::to_string(rgb & 0xFF);
    return;
  }
  // Foreground 12 is sent as 90 + 1 = 91; backgrounds have no bright range here, so background 4
  // is sent as 41.
  const int base = background ? 40 : (colour >= 8 ? 90 : 30);
  out += ';';
  out += std::to_string(base + ansi_index(colour & 7));
}

}  // namespace

colour_mode colour_mode_for(const char* colorterm, const char* no_color) {
  if (no_color != nullptr && *no_color != '\0') {
    return colour_mode::no_colour;
  }
  const std::string_view value = colorterm != nullptr ? colorterm : "";
  return value == "truecolor" || value == "24bit" ? colour_mode::truecolor : colour_mode::ansi16;
}

bool erase_paints_background(const char* term, const char* screen_session) {
  const std::string_view name = term != nullptr ? term : "";
  // Both signs are needed: a TERM starting with "screen" but without a session still counts as
  // painting.
  return !(screen_session != nullptr && name.starts_with("screen"));
}

std::string attribute_sequence(std::uint8_t attribute, std::uint8_t start_attribute,
                               colour_mode mode) {
  std::string out = "\x1b[0";
  if (mode != colour_mode::no_colour) {
    append_colour(out, foreground_of(attribute), false, mode);
    append_colour(out, background_of(attribute), true, mode);
  }
  if (blinks(attribute)) {
    out += ";5";
  }
  if (mode == colour_mode::no_colour && reversed_without_colours(attribute, start_attribute)) {
    out += ";7";
  }
  out += 'm';
  return out;
}

}  // namespace console::detail
