// The final screen as a script reads it, as pure functions of the model and the run's figures.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "console/screen_model.hpp"
#include "picture/dump_format.hpp"

namespace console::detail {

struct dump_facts {
  std::uint64_t elapsed_ms = 0;
  int exit_code = 0;
  std::string_view program_name = {};  // the title of a picture
};

// 25 lines of the rows' glyphs as UTF-8, trailing blanks removed.
std::string text_dump(const screen_model& screen);
// One line of JSON: rows, attributes, cursor, text_attribute, elapsed_ms, beeps, exit_code.
std::string json_dump(const screen_model& screen, const dump_facts& facts);
// One row as a line for the tests' record of scrolled rows: its 80 glyphs as UTF-8, a tab, the
// 160 hex digits of its attributes.
std::string row_line(const std::array<cell, screen_model::columns>& cells);
// The dump in the chosen form.
std::string screen_dump(dump_format format, const screen_model& screen, const dump_facts& facts);

}  // namespace console::detail
