// The menu's lines after a program: how it ended, in the words the page says too, then its
// code; wrapped at a space onto a second row where one row is too narrow.
#pragma once

#include <string>
#include <string_view>
#include <utility>

#include "console/ending_words.hpp"
#include "console/exit_code.hpp"
#include "console/glyph_count.hpp"

namespace menu {

struct ending_lines {
  std::string first;
  std::string second;  // empty when the first holds it all
  bool well = false;   // the program ran to its end
};

// The text of the ending, in one line.
inline std::string ending_text(std::string_view program, int exit_code) {
  const std::string name(program);
  if (exit_code == console::exit_normal) {
    return name + " " + std::string(console::ended_words);
  }
  const std::string code = " (Code " + std::to_string(exit_code) + ")";
  if (exit_code == console::exit_ctrl_break) {
    return name + " " + std::string(console::broken_off_words) + code;
  }
  if (const auto words = console::fatal_error_words(exit_code)) {
    return name + " endete: " + std::string(*words) + code;
  }
  return name + " endete mit Code " + std::to_string(exit_code) + ".";
}

// The text in rows of `columns` glyphs: the first ends at the last space that lets it fit.
inline ending_lines ending_of(std::string_view program, int exit_code, int columns) {
  std::string text = ending_text(program, exit_code);
  ending_lines lines{.first = text, .second = "", .well = exit_code == console::exit_normal};
  if (std::cmp_less_equal(console::glyph_count(text), columns)) {
    return lines;
  }
  for (std::size_t space = text.rfind(' '); space != std::string::npos && space > 0;
       space = text.rfind(' ', space - 1)) {
    if (std::cmp_less_equal(console::glyph_count(std::string_view(text).substr(0, space)),
                            columns)) {
      lines.first = text.substr(0, space);
      lines.second = text.substr(space + 1);
      break;
    }
  }
  return lines;
}

}  // namespace menu
