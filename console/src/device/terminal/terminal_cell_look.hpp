// What the eye sees of a cell the terminal draws, and which colours the terminal's own erase
// gives: two cells that look alike need not be drawn over each other.
#pragma once

#include <cstdint>
#include <optional>
#include <variant>

#include "console/screen_model.hpp"
#include "device/terminal/terminal_colours.hpp"

namespace console::detail {

// A cell as the terminal draws it: character 0 as a blank.
inline cell drawn_form(const cell& value) {
  return value.character == 0 ? cell{' ', value.attribute} : value;
}

// A glyph shows its character in its attribute's colours and blink.
struct glyph_look {
  std::uint8_t character = 0;
  std::uint8_t attribute = 0;
  friend bool operator==(const glyph_look&, const glyph_look&) = default;
};

// A blank shows only its background: none where that is the terminal's own.
struct blank_look {
  std::optional<std::uint8_t> background;
  friend bool operator==(const blank_look&, const blank_look&) = default;
};

using cell_look = std::variant<glyph_look, blank_look>;

class cell_looks {
 public:
  cell_looks(std::uint8_t start_attribute, colour_mode colours, bool erase_paints)
      : start_attribute_(start_attribute),
        no_colours_(colours == colour_mode::no_colour),
        erase_paints_(erase_paints) {}

  // The look of a drawn cell (drawn_form).
  [[nodiscard]] cell_look of(const cell& value) const;
  [[nodiscard]] static bool is_blank(const cell& value) { return value.character == ' '; }
  // Whether blanks in the two attributes look alike.
  [[nodiscard]] bool blanks_alike(std::uint8_t first, std::uint8_t second) const {
    return of(cell{' ', first}) == of(cell{' ', second});
  }
  // Whether cells in the attribute show in the terminal's own colours.
  [[nodiscard]] bool in_native_colours(std::uint8_t attribute) const {
    return no_colours_ || uses_default_colours(attribute, start_attribute_);
  }
  // Whether the terminal's erase leaves blanks in the attribute's colours.
  [[nodiscard]] bool can_erase(std::uint8_t attribute) const {
    return erase_paints_ || in_native_colours(attribute);
  }
  // The terminal's default colours: the start attribute without blink.
  [[nodiscard]] std::uint8_t native_attribute() const { return without_blink(start_attribute_); }

 private:
  std::uint8_t start_attribute_;
  bool no_colours_;
  bool erase_paints_;
};

}  // namespace console::detail
