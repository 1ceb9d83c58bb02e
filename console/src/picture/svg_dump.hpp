// A picture of the screen as one SVG 1.1 document: every cell's background in its palette
// colour, its glyph in its text colour at the cell's own place, blinking cells in their visible
// phase, the cursor as a bar under its cell. Only a generic monospace font is referred to.
#pragma once

#include <string>
#include <string_view>

#include "console/screen_model.hpp"

namespace console::detail {

// The document, UTF-8, titled with the program's name. Each cell is 9 by 16 units, so the
// picture is 720 by 400.
std::string svg_dump(const screen_model& screen, std::string_view program_name);

}  // namespace console::detail
