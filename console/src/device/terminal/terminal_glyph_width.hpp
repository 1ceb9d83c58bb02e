// Which code page 437 glyphs every terminal draws one column wide.
#pragma once

#include <cstdint>

namespace console::detail {

// False for the glyphs of ambiguous width (box drawing, shades, ², ≤, ü, ß and the like), which
// a terminal set up for East Asian text draws two columns wide: after one of them the cursor
// is placed absolutely, so that a row never shifts.
bool has_certain_width(std::uint8_t code);

}  // namespace console::detail
