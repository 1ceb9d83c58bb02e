/*
 * Turns the text tmux captures from a pane into cells with glyph, colours and blink, and compares
 * them with what a scripted run expects. parse_capture takes the last captured line as the pane's
 * state and hands the lines before it to parse_line, which stamps the current sgr_state on each
 * glyph and lets apply_sgr change that state at each escape sequence. One sgr_state has to travel
 * through the rows from top to bottom, because a row may depend on colours set in an earlier one.
 * screen_difference walks the area that pane and dump share, and cell_difference translates each
 * expected attribute into the colours tmux would report; an empty string means a match.
 */
#include "pane_screen.hpp"

#include <algorithm>
#include <array>
#include <sstream>

#include "console/colour.hpp"
#include "console/cp437.hpp"

namespace terminal_test {

// parse_capture reads these fields back by position, so a change of order or number here needs the
// same change there.
const char* const pane_state_format =
    "#{pane_width} #{pane_height} #{cursor_x} #{cursor_y} #{cursor_flag} #{wrap_flag} "
    "#{scroll_region_upper} #{scroll_region_lower} #{window_bell_flag}";

namespace {

// The standard text-mode palette, and the ANSI index of each text colour.
constexpr std::array<int, 16> palette = {0x000000, 0x0000AA, 0x00AA00, 0x00AAAA, 0xAA0000, 0xAA00AA,
                                         0xAA5500, 0xAAAAAA, 0x555555, 0x5555FF, 0x55FF55, 0x55FFFF,
                                         0xFF5555, 0xFF55FF, 0xFFFF55, 0xFFFFFF};
// Text mode has blue in bit 0 and red in bit 2, ANSI the other way round: 1 (blue) becomes 4, 4
// (red) becomes 1, while 0, 2, 5 and 7 keep their number.
constexpr std::array<int, 8> ansi_of_text_colour = {0, 4, 2, 6, 1, 5, 3, 7};

// The member defaults are the terminal's state after a reset, so assigning {} is all that code 0
// takes.
struct sgr_state {
  colour foreground;
  colour background;
  bool blink = false;
  bool reverse = false;
};

// Reads an extended colour (5;n or 2;r;g;b) from the parameters after 38 or 48.
colour extended_colour(const std::vector<int>& parameters, std::size_t& at) {
  // `at` ends on the last parameter used, and the caller's loop steps past it. With 38;5;12;7 it
  // moves from 0 to 2, the colour is index 12, and 7 is read next as a code of its own.
  if (at + 1 < parameters.size() && parameters[at + 1] == 5 && at + 2 < parameters.size()) {
    at += 2;
    return {colour::kind::indexed, parameters[at]};
  }
  if (at + 1 < parameters.size() && parameters[at + 1] == 2 && at + 4 < parameters.size()) {
    // Packs the three parts as 0xRRGGBB, the form the palette has too: 255;85;85 gives 0xFF5555.
    const int rgb = parameters[at + 2] << 16 | parameters[at + 3] << 8 | parameters[at + 4];
    at += 4;
    return {colour::kind::rgb, rgb};
  }
  // A sequence cut short or of another form gives the default colour and leaves `at` where it was.
  return {};
}

// Codes apply from left to right, so a later one overrides an earlier one; codes without a branch
// here, such as 1 for bold, change nothing. Bright colours land on 8 to 15: 94 gives index 12.
void apply_sgr(const std::vector<int>& parameters, sgr_state& state) {
  for (std::size_t at = 0; at < parameters.size(); ++at) {
    const int p = parameters[at];
    if (p == 0) {
      state = {};
    } else if (p == 5 || p == 6) {
      state.blink = true;
    } else if (p == 25) {
      state.blink = false;
    } else if (p == 7) {
      state.reverse = true;
    } else if (p == 27) {
      state.reverse = false;
    } else if (p >= 30 && p <= 37) {
      state.foreground = {colour::kind::indexed, p - 30};
    } else if (p >= 90 && p <= 97) {
      state.foreground = {colour::kind::indexed, p - 90 + 8};
    } else if (p >= 40 && p <= 47) {
      state.background = {colour::kind::indexed, p - 40};
    } else if (p >= 100 && p <= 107) {
      state.background = {colour::kind::indexed, p - 100 + 8};
    } else if (p == 38) {
      state.foreground = extended_colour(parameters, at);
    } else if (p == 48) {
      state.background = extended_colour(parameters, at);
    } else if (p == 39) {
      state.foreground = {};
    } else if (p == 49) {
      state.background = {};
    }
  }
}

// capture-pane carries the colours in force from one line to the next.
std::vector<pane_cell> parse_line(const std::string& line, int columns, sgr_state& state) {
  // The row gets its full width at once; cells that no glyph reaches stay blanks with `reported`
  // false.
  std::vector<pane_cell> cells(static_cast<std::size_t>(columns));
  std::size_t column = 0;
  for (std::size_t at = 0; at < line.size();) {
    if (line[at] == '\x1b' && at + 1 < line.size() && line[at + 1] == '[') {
      // Starting with a single 0 makes the bare sequence ESC[m a reset. Each separator opens a new
      // number, so "7;31" becomes {7, 31}.
      std::vector<int> parameters{0};
      at += 2;
      for (; at < line.size() && line[at] != 'm'; ++at) {
        if (line[at] == ';' || line[at] == ':') {
          parameters.push_back(0);
        } else if (line[at] >= '0' && line[at] <= '9') {
          parameters.back() = parameters.back() * 10 + (line[at] - '0');
        }
      }
      ++at;
      apply_sgr(parameters, state);
      continue;
    }
    // The loop header has no step, so this call has to move `at` past the character.
    const char32_t glyph = console::next_code_point(line, at);
    // Each code point takes one cell; those beyond the pane's width are dropped.
    if (column < cells.size()) {
      cells[column] = {glyph, state.foreground, state.background, state.blink, state.reverse, true};
    }
    ++column;
  }
  return cells;
}

// The number must lie in 0 to 15, as the palette is indexed unchecked. Colour 12 is 0xFF5555 in
// truecolor; otherwise its low bits 4 map to 1 and bit 3 adds 8, giving index 9.
colour text_colour(int colour_number, bool truecolor) {
  if (truecolor) {
    return {colour::kind::rgb, palette[static_cast<std::size_t>(colour_number)]};
  }
  return {colour::kind::indexed,
          ansi_of_text_colour[static_cast<std::size_t>(colour_number & 7)] + (colour_number & 8)};
}

std::string describe(const colour& value) {
  std::ostringstream out;
  switch (value.type) {
    case colour::kind::terminal_default:
      return "default";
    case colour::kind::indexed:
      out << "index " << value.value;
      return out.str();
    case colour::kind::rgb:
      out << "#" << std::hex << value.value;
      return out.str();
  }
  return "?";
}

std::string describe(const pane_cell& cell) {
  return suite_test::to_utf8(std::u32string(1, cell.glyph)) + " on " + describe(cell.background) +
         " in " + describe(cell.foreground) + (cell.blink ? ", blinking" : "");
}

}  // namespace

// GoogleTest looks for a PrintTo of this signature to print values in a failed expectation.
void PrintTo(const colour& value, std::ostream* out) {
  *out << describe(value);
}

// `row` counts from 1, and a row outside the screen makes at() throw std::out_of_range. Only plain
// spaces are trimmed, so a trailing no-break space stays.
std::string pane_screen::row_text(int row) const {
  std::u32string text;
  for (const auto& cell : cells.at(static_cast<std::size_t>(row - 1))) {
    text.push_back(cell.glyph);
  }
  while (!text.empty() && text.back() == U' ') {
    text.pop_back();
  }
  return suite_test::to_utf8(text);
}

// Searches one row at a time, so text that wraps onto the next row is not found, nor are blanks at
// a row's end.
bool pane_screen::shows(const std::string& text) const {
  for (int row = 1; row <= rows; ++row) {
    if (row_text(row).find(text) != std::string::npos) {
      return true;
    }
  }
  return false;
}

pane_screen parse_capture(const std::string& captured) {
  std::vector<std::string> lines;
  std::istringstream in(captured);
  for (std::string line; std::getline(in, line);) {
    lines.push_back(line);
  }
  pane_screen screen;
  if (lines.empty()) {
    return screen;
  }
  // A last line without numbers leaves the size at 0, so the result has no cells and
  // screen_difference reports that there is no screen to compare.
  std::istringstream state(lines.back());
  int cursor_x = 0;
  int cursor_y = 0;
  int visible = 0;
  int wrap = 0;
  int bell = 0;
  state >> screen.columns >> screen.rows >> cursor_x >> cursor_y >> visible >> wrap >>
      screen.region_top >> screen.region_bottom >> bell;
  // tmux counts from 0 and pane_screen from 1: cursor_x 79 is column 80.
  screen.cursor_column = cursor_x + 1;
  screen.cursor_row = cursor_y + 1;
  screen.cursor_visible = visible != 0;
  screen.autowrap = wrap != 0;
  screen.region_top += 1;
  screen.region_bottom += 1;
  screen.bell = bell != 0;
  // The state line must go before the rows are read, or it could pass for a row of the screen.
  lines.pop_back();
  sgr_state colours;
  for (int row = 0; row < screen.rows; ++row) {
    const auto index = static_cast<std::size_t>(row);
    // Rows missing from the capture are parsed as empty lines, so that `cells` has as many
    // full-width rows as the state line says.
    screen.cells.push_back(
        parse_line(index < lines.size() ? lines[index] : std::string(), screen.columns, colours));
  }
  return screen;
}

// Unlike parse_capture, this expects no state line and adds no missing rows.
std::vector<std::vector<pane_cell>> parse_lines(const std::string& captured, int columns) {
  std::vector<std::vector<pane_cell>> rows;
  std::istringstream in(captured);
  sgr_state colours;
  for (std::string line; std::getline(in, line);) {
    rows.push_back(parse_line(line, columns, colours));
  }
  return rows;
}

std::string cell_difference(const pane_cell& got, char32_t glyph, int attribute,
                            const look_rules& rules) {
  const auto byte = static_cast<std::uint8_t>(attribute);
  pane_cell wanted{glyph, {}, {}, console::blinks(byte), false, true};
  wanted.foreground = text_colour(console::foreground_of(byte), rules.truecolor);
  wanted.background = text_colour(console::background_of(byte), rules.truecolor);
  // Foreground and blink cannot be seen on a blank, so they are not compared there. A blank with
  // `reported` false matches on its glyph alone, whereas a wanted letter fails against such a cell
  // because the glyph differs.
  const bool blank = glyph == U' ' || glyph == U'\u00A0';
  bool same = got.glyph == wanted.glyph;
  if (same && !blank) {
    same = got.foreground == wanted.foreground && got.background == wanted.background &&
           got.blink == wanted.blink;
  } else if (same && got.reported) {
    same = got.background == wanted.background;  // a blank shows only its background
  }
  return same ? std::string() : "wanted " + describe(wanted) + ", shown " + describe(got);
}

std::string screen_difference(const pane_screen& pane, const suite_test::run_result& expected,
                              const look_rules& rules) {
  if (pane.cells.empty() || expected.rows.size() != 25) {
    return "no screen to compare";
  }
  std::ostringstream out;
  int differences = 0;
  // Only the common area counts: a 40x10 pane is compared in 40x10 cells, a 100x30 one in 80x25.
  const int columns = std::min(pane.columns, 80);
  const int rows = std::min(pane.rows, 25);
  for (int row = 1; row <= rows; ++row) {
    for (int column = 1; column <= columns; ++column) {
      const auto& got = pane.at(column, row);
      const char32_t glyph =
          expected.rows[static_cast<std::size_t>(row - 1)][static_cast<std::size_t>(column - 1)];
      const std::string difference =
          cell_difference(got, glyph, expected.attribute(column, row), rules);
      // Every difference is counted but only the first five are written out: with 12 there are
      // five lines and the total "12 cells differ".
      if (!difference.empty() && ++differences <= 5) {
        out << "cell " << column << "," << row << ": " << difference << "\n";
      }
    }
  }
  // In a smaller pane the wanted cursor is held at the edge: column 60 becomes 40 when the pane
  // has 40 columns.
  const int cursor_column = std::min(expected.cursor_column, columns);
  const int cursor_row = std::min(expected.cursor_row, rows);
  if (pane.cursor_column != cursor_column || pane.cursor_row != cursor_row) {
    out << "cursor at " << pane.cursor_column << "," << pane.cursor_row << ", wanted "
        << cursor_column << "," << cursor_row << "\n";
  }
  // The second condition catches a screen whose cells all match but whose cursor is elsewhere.
  if (differences > 0 || !out.str().empty()) {
    out << differences << " cells differ. Shown:\n";
    for (int row = 1; row <= rows; ++row) {
      out << "  |" << pane.row_text(row) << "\n";
    }
    out << "Wanted:\n";
    for (int row = 1; row <= 25; ++row) {
      out << "  |" << expected.row(row) << "\n";
    }
  }
  return out.str();
}

}  // namespace terminal_test
