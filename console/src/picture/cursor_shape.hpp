// The cursor in a picture of the screen: a bar over the two lowest pixel rows of its cell, in
// the cell's text colour. The SVG dump draws it so, and the page's canvas, which gets these
// numbers from the web build's facts module (web/facts/site_facts.cpp).
#pragma once

#include "picture/box_glyph_shapes.hpp"

namespace console::detail {

inline constexpr int cursor_top = 14;  // the bar's first pixel row, counted from the cell's top
inline constexpr int cursor_height = 2;

static_assert(cursor_top + cursor_height == glyph_cell_height, "the bar ends at the cell's foot");

}  // namespace console::detail
