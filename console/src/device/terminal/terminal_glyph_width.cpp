/*
 * Checks each of the 256 code page 437 bytes against a fixed list of ambiguous glyphs, once, and
 * answers later queries from the resulting table.
 */
#include "device/terminal/terminal_glyph_width.hpp"

#include <array>
#include <string_view>

#include "console/cp437.hpp"

namespace console::detail {

namespace {

// The glyphs of code page 437 whose East Asian width is ambiguous.
constexpr std::u32string_view ambiguous_glyphs =
    U"♥♣♠•○♂♀♪↕¶§↑↓→←∟↔▲▼üéàêèìæÆòùáíóúªº¿½¼¡▒"
    U"▓│┤╡╢╖╕╣║╗╝╜╛┐└┴┬├─┼╞╟╚╔╩╦╠═╬╧╨╤╥╙╘╒╓╫╪┘"
    U"┌█▄▌▀αßΓπΣστΦΘΩδ∞φε∩≡±≥≤÷≈°·√ⁿ²■";

std::array<bool, 256> certain_widths() {
  std::array<bool, 256> certain{};
  for (std::size_t code = 0; code < certain.size(); ++code) {
    const char32_t glyph = cp437_to_unicode(static_cast<std::uint8_t>(code));
    // A glyph absent from the list counts as certain, so leaving an ambiguous one out means no
    // absolute cursor placement after it.
    certain[code] = ambiguous_glyphs.find(glyph) == std::u32string_view::npos;
  }
  return certain;
}

}  // namespace

bool has_certain_width(std::uint8_t code) {
  static const std::array<bool, 256> certain = certain_widths();
  return certain[code];
}

}  // namespace console::detail
