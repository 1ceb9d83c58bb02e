#include "device/terminal/terminal_cell_look.hpp"

namespace console::detail {

cell_look cell_looks::of(const cell& value) const {
  if (!is_blank(value)) {
    return glyph_look{value.character, value.attribute};
  }
  if (in_native_colours(value.attribute)) {
    return blank_look{};
  }
  return blank_look{static_cast<std::uint8_t>((value.attribute >> 4) & 7)};
}

}  // namespace console::detail
