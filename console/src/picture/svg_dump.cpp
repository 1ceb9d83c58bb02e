#include "picture/svg_dump.hpp"

#include <algorithm>
#include <array>
#include <map>
#include <set>
#include <tuple>
#include <vector>

#include "console/colour.hpp"
#include "console/cp437.hpp"
#include "picture/box_glyph_shapes.hpp"
#include "picture/cursor_shape.hpp"
#include "picture/palette.hpp"

namespace console::detail {

namespace {

constexpr int cell_w = glyph_cell_width;
constexpr int cell_h = glyph_cell_height;
constexpr int picture_w = cell_w * screen_model::columns;
constexpr int picture_h = cell_h * screen_model::rows;
constexpr int font_size = 15;
constexpr int baseline = 12;  // from the top of the cell

int text_colour(const cell& c) {
  return foreground_of(c.attribute);
}

// Blink is shown in its visible phase: the background has the eight dark colours.
int background_colour(const cell& c) {
  return background_of(c.attribute);
}

std::string colour_name(int colour) {
  static constexpr char hex[] = "0123456789ABCDEF";
  const std::uint32_t rgb = palette[static_cast<std::size_t>(colour)];
  std::string name = "#";
  for (int shift = 20; shift >= 0; shift -= 4) {
    name.push_back(hex[(rgb >> shift) & 0x0F]);
  }
  return name;
}

enum class glyph_kind { blank, text, shade, shape };

// A shade glyph's place among the shades: 0 light, 1 medium, 2 dark.
int shade_of(const cell& c) {
  return c.character - cp437::light_shade;
}

glyph_kind kind_of(const cell& c) {
  const char32_t glyph = cp437_to_unicode(c.character);
  if (glyph == U' ' || glyph == U'\u00A0') {
    return glyph_kind::blank;
  }
  if (c.character >= cp437::light_shade && c.character <= cp437::dark_shade) {
    return glyph_kind::shade;
  }
  return is_box_glyph(c.character) ? glyph_kind::shape : glyph_kind::text;
}

// A glyph in its own background's colour cannot be seen, and is left out.
bool glyph_visible(const cell& c) {
  return kind_of(c) != glyph_kind::blank && text_colour(c) != background_colour(c);
}

void append_escaped(std::string& out, std::string_view utf8) {
  for (const char c : utf8) {
    switch (c) {
      case '<':
        out += "&lt;";
        break;
      case '>':
        out += "&gt;";
        break;
      case '&':
        out += "&amp;";
        break;
      case '"':
        out += "&quot;";
        break;
      default:
        // Control characters are not allowed in XML text at all.
        if (static_cast<unsigned char>(c) >= 0x20) {
          out.push_back(c);
        }
    }
  }
}

// Appends the pieces one after the other, numbers in decimal.
void append_piece(std::string& out, std::string_view text) {
  out += text;
}
void append_piece(std::string& out, int number) {
  out += std::to_string(number);
}
template <typename... Pieces>
void append(std::string& out, const Pieces&... pieces) {
  (append_piece(out, pieces), ...);
}

using rect = cell_rect;

// Joins rectangles that continue one another along a row, then along a column, so that a run of
// one colour becomes one rectangle.
std::vector<rect> merged(std::vector<rect> rects) {
  auto join = [](std::vector<rect>& list, auto key, auto touches, auto extend) {
    std::sort(list.begin(), list.end(),
              [&](const rect& a, const rect& b) { return key(a) < key(b); });
    std::vector<rect> out;
    for (const rect& r : list) {
      if (!out.empty() && touches(out.back(), r)) {
        extend(out.back(), r);
      } else {
        out.push_back(r);
      }
    }
    list = std::move(out);
  };
  join(
      rects, [](const rect& r) { return std::tuple(r.y, r.height, r.x, r.width); },
      [](const rect& a, const rect& b) {
        return a.y == b.y && a.height == b.height && b.x <= a.x + a.width;
      },
      [](rect& a, const rect& b) { a.width = std::max(a.width, b.x + b.width - a.x); });
  join(
      rects, [](const rect& r) { return std::tuple(r.x, r.width, r.y, r.height); },
      [](const rect& a, const rect& b) {
        return a.x == b.x && a.width == b.width && b.y <= a.y + a.height;
      },
      [](rect& a, const rect& b) { a.height = std::max(a.height, b.y + b.height - a.y); });
  return rects;
}

void append_path(std::string& out, const std::string& fill, const std::vector<rect>& rects,
                 bool crisp) {
  append(out, "<path fill=\"", fill, crisp ? "\" shape-rendering=\"crispEdges" : "", "\" d=\"");
  for (const rect& r : merged(rects)) {
    append(out, "M", r.x, " ", r.y, "h", r.width, "v", r.height, "h-", r.width, "z");
  }
  out += "\"/>\n";
}

rect cell_area(int column, int row) {
  return {(column - 1) * cell_w, (row - 1) * cell_h, cell_w, cell_h};
}

int most_common_background(const screen_model& screen) {
  std::array<int, 8> counts{};
  for (int row = 1; row <= screen_model::rows; ++row) {
    for (const cell& c : screen.row_cells(row)) {
      ++counts[static_cast<std::size_t>(background_colour(c))];
    }
  }
  return static_cast<int>(std::max_element(counts.begin(), counts.end()) - counts.begin());
}

// The screen filled in its most common background, then every other background by colour.
void append_backgrounds(std::string& out, const screen_model& screen) {
  const int common = most_common_background(screen);
  append(out, "<rect width=\"", picture_w, "\" height=\"", picture_h, "\" fill=\"",
         colour_name(common), "\"/>\n");
  std::map<int, std::vector<rect>> by_colour;
  for (int row = 1; row <= screen_model::rows; ++row) {
    for (int column = 1; column <= screen_model::columns; ++column) {
      const int colour = background_colour(screen.at(column, row));
      if (colour != common) {
        by_colour[colour].push_back(cell_area(column, row));
      }
    }
  }
  for (const auto& [colour, rects] : by_colour) {
    append_path(out, colour_name(colour), rects, true);
  }
}

// The three shades as the text colour's share of a 2 by 2 tile laid over the whole screen,
// so that neighbouring cells continue the pattern.
constexpr std::array<const char*, 3> shade_tiles = {"M0 0h1v1h-1z", "M0 0h1v1h-1zM1 1h1v1h-1z",
                                                    "M0 0h2v1h-1v1h-1z"};

std::string shade_id(int shade, int colour) {
  std::string id;
  append(id, "shade", shade, "-", colour);
  return id;
}

void append_shade_patterns(std::string& out, const screen_model& screen) {
  std::set<std::pair<int, int>> used;
  for (int row = 1; row <= screen_model::rows; ++row) {
    for (const cell& c : screen.row_cells(row)) {
      if (kind_of(c) == glyph_kind::shade && glyph_visible(c)) {
        used.emplace(shade_of(c), text_colour(c));
      }
    }
  }
  if (used.empty()) {
    return;
  }
  out += "<defs>\n";
  for (const auto& [shade, colour] : used) {
    append(out, "<pattern id=\"", shade_id(shade, colour),
           "\" width=\"2\" height=\"2\" patternUnits=\"userSpaceOnUse\"><path fill=\"",
           colour_name(colour), "\" d=\"", shade_tiles[static_cast<std::size_t>(shade)],
           "\"/></pattern>\n");
  }
  out += "</defs>\n";
}

// Box, block and shade glyphs as shapes, gathered by their fill.
void append_shapes(std::string& out, const screen_model& screen) {
  std::map<std::string, std::vector<rect>> by_fill;
  for (int row = 1; row <= screen_model::rows; ++row) {
    for (int column = 1; column <= screen_model::columns; ++column) {
      const cell& c = screen.at(column, row);
      if (!glyph_visible(c)) {
        continue;
      }
      const rect area = cell_area(column, row);
      if (kind_of(c) == glyph_kind::shade) {
        std::string fill;
        append(fill, "url(#", shade_id(shade_of(c), text_colour(c)), ")");
        by_fill[fill].push_back(area);
        continue;
      }
      for (const rect& stroke : box_glyph_shapes(c.character)) {
        by_fill[colour_name(text_colour(c))].push_back(
            {area.x + stroke.x, area.y + stroke.y, stroke.width, stroke.height});
      }
    }
  }
  for (const auto& [fill, rects] : by_fill) {
    append_path(out, fill, rects, true);
  }
}

bool starts_text_run(const cell& c) {
  return glyph_visible(c) && kind_of(c) == glyph_kind::text;
}

// The end of the run of text glyphs of one colour from `start`: blanks inside it belong to it.
std::size_t text_run_end(const std::array<cell, screen_model::columns>& cells, std::size_t start) {
  const int colour = text_colour(cells[start]);
  std::size_t end = start + 1;
  for (std::size_t next = end; next < cells.size(); ++next) {
    if (starts_text_run(cells[next]) && text_colour(cells[next]) == colour) {
      end = next + 1;
    } else if (kind_of(cells[next]) != glyph_kind::blank) {
      break;
    }
  }
  return end;
}

// Other glyphs as text, one element per run of one colour along a row; each glyph starts
// at its own cell's left edge, so any monospace font keeps them in place. Blanks inside a run
// are no-break spaces, which no renderer collapses.
void append_text(std::string& out, const screen_model& screen) {
  append(out, "<g font-family=\"monospace\" font-size=\"", font_size, "\">\n");
  for (int row = 1; row <= screen_model::rows; ++row) {
    const auto& cells = screen.row_cells(row);
    for (std::size_t start = 0; start < cells.size(); ++start) {
      if (!starts_text_run(cells[start])) {
        continue;
      }
      const std::size_t end = text_run_end(cells, start);
      std::string xs;
      std::string glyphs;
      for (std::size_t at = start; at < end; ++at) {
        if (at > start) {
          xs.push_back(' ');
        }
        append(xs, static_cast<int>(at) * cell_w);
        std::string utf8;
        append_utf8(utf8, kind_of(cells[at]) == glyph_kind::blank
                              ? U'\u00A0'
                              : cp437_to_unicode(cells[at].character));
        append_escaped(glyphs, utf8);
      }
      append(out, "<text x=\"", xs, "\" y=\"", (row - 1) * cell_h + baseline, "\" fill=\"",
             colour_name(text_colour(cells[start])), "\">", glyphs, "</text>\n");
      start = end - 1;
    }
  }
  out += "</g>\n";
}

// The cursor as a bar at the foot of its cell, in the cell's text colour.
void append_cursor(std::string& out, const screen_model& screen) {
  const int column = std::clamp(screen.cursor_column(), 1, screen_model::columns);
  const int row = std::clamp(screen.cursor_row(), 1, screen_model::rows);
  const rect area = cell_area(column, row);
  append(out, "<rect x=\"", area.x, "\" y=\"", area.y + cursor_top, "\" width=\"", cell_w,
         "\" height=\"", cursor_height, "\" fill=\"",
         colour_name(text_colour(screen.at(column, row))), "\"/>\n");
}

}  // namespace

std::string svg_dump(const screen_model& screen, std::string_view program_name) {
  std::string out = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n";
  append(out, "<svg xmlns=\"http://www.w3.org/2000/svg\" version=\"1.1\" width=\"", picture_w,
         "\" height=\"", picture_h, "\" viewBox=\"0 0 ", picture_w, " ", picture_h, "\">\n<title>");
  append_escaped(out, program_name);
  out += "</title>\n";
  append_shade_patterns(out, screen);
  append_backgrounds(out, screen);
  append_shapes(out, screen);
  append_text(out, screen);
  append_cursor(out, screen);
  out += "</svg>\n";
  return out;
}

}  // namespace console::detail
