// Every name for a colour or a key against the number the programs' screens and scripts use.
#include <gtest/gtest.h>

#include <cstdint>

#include "console/colour.hpp"
#include "console/keys.hpp"

namespace {

namespace colour = console::colour;
namespace key = console::key;
namespace scan_code = console::scan_code;

// The value is what the headers define, the number is written out by hand, and the name is there
// for the failure message.
struct pinned_name {
  const char* name;
  int value;
  int number;
};

TEST(console_names, every_name_has_its_fixed_number) {
  // Colours, keys and scan codes are separate sets, so a number may occur twice: 15 is both white
  // and shift_tab. Scan codes have gaps, as from f10 at 68 to f11 at 133, so none can be worked
  // out from its neighbour. The ctrl rows use both cases, and each gives the letter's place in the
  // alphabet, 19 for S.
  const pinned_name names[] = {
      {"black", colour::black, 0},
      {"blue", colour::blue, 1},
      {"green", colour::green, 2},
      {"cyan", colour::cyan, 3},
      {"red", colour::red, 4},
      {"magenta", colour::magenta, 5},
      {"brown", colour::brown, 6},
      {"light_grey", colour::light_grey, 7},
      {"dark_grey", colour::dark_grey, 8},
      {"light_blue", colour::light_blue, 9},
      {"light_green", colour::light_green, 10},
      {"light_cyan", colour::light_cyan, 11},
      {"light_red", colour::light_red, 12},
      {"light_magenta", colour::light_magenta, 13},
      {"yellow", colour::yellow, 14},
      {"white", colour::white, 15},
      {"blinking_colours", console::blinking_colours, 16},
      {"blink_bit", console::blink_bit, 0x80},
      {"backspace", key::backspace, 8},
      {"tab", key::tab, 9},
      {"enter", key::enter, 13},
      {"escape", key::escape, 27},
      {"ctrl A", key::ctrl('A'), 1},
      {"ctrl c", key::ctrl('c'), 3},
      {"ctrl S", key::ctrl('S'), 19},
      {"shift_tab", scan_code::shift_tab, 15},
      {"f1", scan_code::f1, 59},
      {"f2", scan_code::f2, 60},
      {"f3", scan_code::f3, 61},
      {"f4", scan_code::f4, 62},
      {"f5", scan_code::f5, 63},
      {"f6", scan_code::f6, 64},
      {"f7", scan_code::f7, 65},
      {"f8", scan_code::f8, 66},
      {"f9", scan_code::f9, 67},
      {"f10", scan_code::f10, 68},
      {"home", scan_code::home, 71},
      {"up", scan_code::up, 72},
      {"page_up", scan_code::page_up, 73},
      {"left", scan_code::left, 75},
      {"right", scan_code::right, 77},
      {"end", scan_code::end, 79},
      {"down", scan_code::down, 80},
      {"page_down", scan_code::page_down, 81},
      {"insert", scan_code::insert, 82},
      {"del", scan_code::del, 83},
      {"f11", scan_code::f11, 133},
      {"f12", scan_code::f12, 134},
  };
  // EXPECT_EQ lets the loop go on, so one run names every mismatch.
  for (const auto& pinned : names) {
    EXPECT_EQ(pinned.value, pinned.number) << pinned.name;
  }
}

// These checks run at compile time, so a wrong value stops the build. The foreground is the low
// four bits, the background the next three and blink the top one: yellow 14 on blue 1 gives 0x1E.
// In the last check light_cyan 11 is cut to 3, which with white 15 gives 0x3F.
TEST(console_names, an_attribute_is_foreground_background_and_blink) {
  static_assert(console::attribute_of(colour::yellow, colour::blue) == 0x1E);
  // Blink adds 0x80 to light_red 12 on black 0.
  static_assert(console::attribute_of(colour::light_red, colour::black, true) == 0x8C);
  static_assert(console::plain_attribute == 0x07);
  // Only the low three bits of a background count, as set_background takes it mod 8.
  static_assert(console::attribute_of(colour::white, colour::light_cyan) == 0x3F);
}

}  // namespace
