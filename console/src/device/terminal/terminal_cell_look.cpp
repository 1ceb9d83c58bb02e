/*
 * Sorts a drawn cell into a glyph or a blank; a blank's foreground and blink are dropped, so that
 * two blanks compare without them.
 */
#include "device/terminal/terminal_cell_look.hpp"

#include "console/colour.hpp"

namespace console::detail {

cell_look cell_looks::of(const cell& value) const {
  if (!is_blank(value)) {
    return glyph_look{value.character, value.attribute};
  }
  if (in_native_colours(value.attribute)) {
    return blank_look{};
  }
  if (no_colours_) {
    return blank_look{0};  // reversed: alike in every background
  }
  return blank_look{background_of(value.attribute)};
}

}  // namespace console::detail
