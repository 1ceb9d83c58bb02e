// The box-drawing and block glyphs of code page 437 (0xB3-0xDF) as rectangles of a 9 by 16
// cell, so that rows and columns of them join without gaps in any picture of the screen.
#pragma once

#include <cstdint>
#include <vector>

namespace console::detail {

inline constexpr int glyph_cell_width = 9;
// The page's canvas has cells as high, from the web build (web/facts/site_facts.cpp).
inline constexpr int glyph_cell_height = 16;

struct cell_rect {
  int x = 0;
  int y = 0;
  int width = 0;
  int height = 0;
  friend bool operator==(const cell_rect&, const cell_rect&) = default;
};

// True for 0xB3-0xDF: lines, corners, crossings and blocks.
bool is_box_glyph(std::uint8_t code);

// The glyph's strokes in cell coordinates (origin top left); empty for any other code.
std::vector<cell_rect> box_glyph_shapes(std::uint8_t code);

}  // namespace console::detail
