// The 16 text colours by name, and how they make up a cell's attribute byte.
#pragma once

#include <cstdint>

namespace console {

// The text colours 0-15; the first eight are also the backgrounds.
namespace colour {
inline constexpr std::uint8_t black = 0;
inline constexpr std::uint8_t blue = 1;
inline constexpr std::uint8_t green = 2;
inline constexpr std::uint8_t cyan = 3;
inline constexpr std::uint8_t red = 4;
inline constexpr std::uint8_t magenta = 5;
inline constexpr std::uint8_t brown = 6;
inline constexpr std::uint8_t light_grey = 7;
inline constexpr std::uint8_t dark_grey = 8;
inline constexpr std::uint8_t light_blue = 9;
inline constexpr std::uint8_t light_green = 10;
inline constexpr std::uint8_t light_cyan = 11;
inline constexpr std::uint8_t light_red = 12;
inline constexpr std::uint8_t light_magenta = 13;
inline constexpr std::uint8_t yellow = 14;
inline constexpr std::uint8_t white = 15;
}  // namespace colour

// set_text_colour's blinking colours: 16 and up, the colour taken mod 16.
inline constexpr std::uint8_t blinking_colours = 16;

// The attribute byte: bits 0-3 foreground, bits 4-6 background, bit 7 blink. The web build
// gives these four to the page through its facts module (web/facts/site_facts.cpp).
inline constexpr std::uint8_t foreground_mask = 0x0F;
inline constexpr std::uint8_t background_mask = 0x70;
inline constexpr std::uint8_t blink_bit = 0x80;
inline constexpr int background_shift = 4;

constexpr std::uint8_t attribute_of(std::uint8_t foreground, std::uint8_t background,
                                    bool blinks = false) {
  return static_cast<std::uint8_t>((foreground & foreground_mask) |
                                   ((background << background_shift) & background_mask) |
                                   (blinks ? blink_bit : 0));
}

// The parts of an attribute byte.
constexpr std::uint8_t foreground_of(std::uint8_t attribute) {
  return attribute & foreground_mask;
}
constexpr std::uint8_t background_of(std::uint8_t attribute) {
  return static_cast<std::uint8_t>((attribute & background_mask) >> background_shift);
}
constexpr bool blinks(std::uint8_t attribute) {
  return (attribute & blink_bit) != 0;
}
constexpr std::uint8_t without_blink(std::uint8_t attribute) {
  return static_cast<std::uint8_t>(attribute & ~blink_bit);
}

// Light grey on black: a cell no program has coloured.
inline constexpr std::uint8_t plain_attribute = attribute_of(colour::light_grey, colour::black);

}  // namespace console
