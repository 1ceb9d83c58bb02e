// The box and block glyphs as shapes: each edge is met by no line, the single line or the twin
// line, always at the same place, so any two glyphs side by side or one above the other join.
#include "picture/box_glyph_shapes.hpp"

#include <gtest/gtest.h>

#include <iterator>
#include <set>
#include <string>
#include <utility>

#include "console/cp437.hpp"

namespace console::detail {
namespace {

enum edge { top, bottom, left, right };
using profile = std::set<std::pair<int, int>>;  // spans along the edge where strokes meet it

profile edge_profile(std::uint8_t code, edge side) {
  profile out;
  for (const cell_rect& r : box_glyph_shapes(code)) {
    const bool meets = side == top      ? r.y == 0
                       : side == bottom ? r.y + r.height == glyph_cell_height
                       : side == left   ? r.x == 0
                                        : r.x + r.width == glyph_cell_width;
    if (meets) {
      out.emplace(side <= bottom ? std::pair(r.x, r.width) : std::pair(r.y, r.height));
    }
  }
  return out;
}

// Which line meets an edge: 0 none, 1 single, 2 twin.
int line_at(std::uint8_t code, edge side) {
  const profile found = edge_profile(code, side);
  const std::uint8_t single = side <= bottom ? 0xB3 : 0xC4;  // │ ─
  const std::uint8_t twin = side <= bottom ? 0xBA : 0xCD;    // ║ ═
  if (found.empty()) {
    return 0;
  }
  if (found == edge_profile(single, side)) {
    return 1;
  }
  return found == edge_profile(twin, side) ? 2 : -1;
}

// Every line glyph, its arms read from its Unicode name (LIGHT or SINGLE 1, DOUBLE 2; "vertical"
// is up and down, "horizontal" left and right).
TEST(box_glyph_shapes, lines_meet_each_edge_as_the_glyph_names_say) {
  struct line_case {
    std::uint8_t code;
    const char* glyph;
    int up, down, left, right;
  };
  // clang-format off
  const line_case cases[] = {
      {0xB3, "│", 1, 1, 0, 0},  // light vertical
      {0xB4, "┤", 1, 1, 1, 0},  // light vertical and left
      {0xB5, "╡", 1, 1, 2, 0},  // vertical single and left double
      {0xB6, "╢", 2, 2, 1, 0},  // vertical double and left single
      {0xB7, "╖", 0, 2, 1, 0},  // down double and left single
      {0xB8, "╕", 0, 1, 2, 0},  // down single and left double
      {0xB9, "╣", 2, 2, 2, 0},  // double vertical and left
      {0xBA, "║", 2, 2, 0, 0},  // double vertical
      {0xBB, "╗", 0, 2, 2, 0},  // double down and left
      {0xBC, "╝", 2, 0, 2, 0},  // double up and left
      {0xBD, "╜", 2, 0, 1, 0},  // up double and left single
      {0xBE, "╛", 1, 0, 2, 0},  // up single and left double
      {0xBF, "┐", 0, 1, 1, 0},  // light down and left
      {0xC0, "└", 1, 0, 0, 1},  // light up and right
      {0xC1, "┴", 1, 0, 1, 1},  // light up and horizontal
      {0xC2, "┬", 0, 1, 1, 1},  // light down and horizontal
      {0xC3, "├", 1, 1, 0, 1},  // light vertical and right
      {0xC4, "─", 0, 0, 1, 1},  // light horizontal
      {0xC5, "┼", 1, 1, 1, 1},  // light vertical and horizontal
      {0xC6, "╞", 1, 1, 0, 2},  // vertical single and right double
      {0xC7, "╟", 2, 2, 0, 1},  // vertical double and right single
      {0xC8, "╚", 2, 0, 0, 2},  // double up and right
      {0xC9, "╔", 0, 2, 0, 2},  // double down and right
      {0xCA, "╩", 2, 0, 2, 2},  // double up and horizontal
      {0xCB, "╦", 0, 2, 2, 2},  // double down and horizontal
      {0xCC, "╠", 2, 2, 0, 2},  // double vertical and right
      {0xCD, "═", 0, 0, 2, 2},  // double horizontal
      {0xCE, "╬", 2, 2, 2, 2},  // double vertical and horizontal
      {0xCF, "╧", 1, 0, 2, 2},  // up single and horizontal double
      {0xD0, "╨", 2, 0, 1, 1},  // up double and horizontal single
      {0xD1, "╤", 0, 1, 2, 2},  // down single and horizontal double
      {0xD2, "╥", 0, 2, 1, 1},  // down double and horizontal single
      {0xD3, "╙", 2, 0, 0, 1},  // up double and right single
      {0xD4, "╘", 1, 0, 0, 2},  // up single and right double
      {0xD5, "╒", 0, 1, 0, 2},  // down single and right double
      {0xD6, "╓", 0, 2, 0, 1},  // down double and right single
      {0xD7, "╫", 2, 2, 1, 1},  // vertical double and horizontal single
      {0xD8, "╪", 1, 1, 2, 2},  // vertical single and horizontal double
      {0xD9, "┘", 1, 0, 1, 0},  // light up and left
      {0xDA, "┌", 0, 1, 0, 1},  // light down and right
  };
  // clang-format on
  ASSERT_EQ(std::size(cases), std::size_t{0xDA - 0xB3 + 1});
  for (std::size_t i = 0; i < std::size(cases); ++i) {
    const auto& c = cases[i];
    ASSERT_EQ(std::size_t{c.code}, 0xB3 + i);
    std::string shown;
    console::append_utf8(shown, console::cp437_to_unicode(c.code));
    EXPECT_EQ(shown, c.glyph) << std::hex << int{c.code};
    EXPECT_EQ(line_at(c.code, top), c.up) << c.glyph << " up";
    EXPECT_EQ(line_at(c.code, bottom), c.down) << c.glyph << " down";
    EXPECT_EQ(line_at(c.code, left), c.left) << c.glyph << " left";
    EXPECT_EQ(line_at(c.code, right), c.right) << c.glyph << " right";
  }
}

TEST(box_glyph_shapes, every_line_glyph_meets_its_neighbours_and_stays_in_its_cell) {
  for (int code = 0xB3; code <= 0xDA; ++code) {
    const auto glyph = static_cast<std::uint8_t>(code);
    int edges_met = 0;
    for (const edge side : {top, bottom, left, right}) {
      const int line = line_at(glyph, side);
      EXPECT_GE(line, 0) << std::hex << code << " edge " << side;
      edges_met += line > 0 ? 1 : 0;
    }
    EXPECT_GE(edges_met, 2) << std::hex << code;
    for (const cell_rect& r : box_glyph_shapes(glyph)) {
      EXPECT_TRUE(r.x >= 0 && r.y >= 0 && r.width > 0 && r.height > 0 &&
                  r.x + r.width <= glyph_cell_width && r.y + r.height <= glyph_cell_height)
          << std::hex << code;
    }
  }
}

// How many separate pieces the glyph's strokes make, cells touching by a side counting as one.
int pieces(std::uint8_t code) {
  bool ink[glyph_cell_height][glyph_cell_width] = {};
  for (const cell_rect& r : box_glyph_shapes(code)) {
    for (int y = r.y; y < r.y + r.height; ++y) {
      for (int x = r.x; x < r.x + r.width; ++x) {
        ink[y][x] = true;
      }
    }
  }
  int found = 0;
  for (int y = 0; y < glyph_cell_height; ++y) {
    for (int x = 0; x < glyph_cell_width; ++x) {
      if (!ink[y][x]) {
        continue;
      }
      ++found;
      std::vector<std::pair<int, int>> todo = {{x, y}};
      ink[y][x] = false;
      while (!todo.empty()) {
        const auto [px, py] = todo.back();
        todo.pop_back();
        for (const auto& [dx, dy] : {std::pair(1, 0), {-1, 0}, {0, 1}, {0, -1}}) {
          const int nx = px + dx;
          const int ny = py + dy;
          if (nx >= 0 && ny >= 0 && nx < glyph_cell_width && ny < glyph_cell_height &&
              ink[ny][nx]) {
            ink[ny][nx] = false;
            todo.emplace_back(nx, ny);
          }
        }
      }
    }
  }
  return found;
}

TEST(box_glyph_shapes, lines_meet_inside_the_cell_as_the_glyph_shows) {
  // 0xB3-0xDA: single lines are one piece; each twin line adds its second stroke unless a
  // crossing line joins the two.
  const int expected[] = {
      1, 1, 1, 2, 1, 1, 3, 2, 2, 2, 1, 1, 1,  // │ ┤ ╡ ╢ ╖ ╕ ╣ ║ ╗ ╝ ╜ ╛ ┐
      1, 1, 1, 1, 1, 1, 1, 2, 2, 2, 3, 3, 3,  // └ ┴ ┬ ├ ─ ┼ ╞ ╟ ╚ ╔ ╩ ╦ ╠
      2, 4, 2, 1, 2, 1, 1, 1, 1, 1, 1, 1, 1,  // ═ ╬ ╧ ╨ ╤ ╥ ╙ ╘ ╒ ╓ ╫ ╪ ┘
      1,                                      // ┌
  };
  for (int code = 0xB3; code <= 0xDA; ++code) {
    EXPECT_EQ(pieces(static_cast<std::uint8_t>(code)), expected[code - 0xB3]) << std::hex << code;
  }
}

TEST(box_glyph_shapes, blocks_fill_their_part_and_other_codes_have_no_shape) {
  EXPECT_EQ(box_glyph_shapes(0xDB), (std::vector<cell_rect>{{0, 0, 9, 16}}));  // █
  EXPECT_EQ(box_glyph_shapes(0xDC), (std::vector<cell_rect>{{0, 8, 9, 8}}));   // ▄
  EXPECT_EQ(box_glyph_shapes(0xDF), (std::vector<cell_rect>{{0, 0, 9, 8}}));   // ▀
  for (const int code : {0xB3, 0xDA, 0xDB, 0xDF}) {  // the first and last line and block
    EXPECT_TRUE(is_box_glyph(static_cast<std::uint8_t>(code))) << code;
  }
  for (const int code : {0x00, 0x41, 0xB0, 0xB2, 0xE0, 0xFE}) {
    EXPECT_FALSE(is_box_glyph(static_cast<std::uint8_t>(code))) << code;
    EXPECT_TRUE(box_glyph_shapes(static_cast<std::uint8_t>(code)).empty()) << code;
  }
}

}  // namespace
}  // namespace console::detail
