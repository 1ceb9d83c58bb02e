#include "picture/box_glyph_shapes.hpp"

#include <array>

namespace console::detail {

namespace {

// How a glyph's line leaves the cell towards one edge.
enum arm : std::uint8_t { none = 0, single = 1, twin = 2 };

struct arms {
  arm up, down, left, right;
};

// 0xB3-0xDA, in code order: the line towards each edge.
constexpr std::array<arms, 0xDA - 0xB3 + 1> line_glyphs = {{
    {single, single, none, none},      // B3 │
    {single, single, single, none},    // B4 ┤
    {single, single, twin, none},      // B5 ╡
    {twin, twin, single, none},        // B6 ╢
    {none, twin, single, none},        // B7 ╖
    {none, single, twin, none},        // B8 ╕
    {twin, twin, twin, none},          // B9 ╣
    {twin, twin, none, none},          // BA ║
    {none, twin, twin, none},          // BB ╗
    {twin, none, twin, none},          // BC ╝
    {twin, none, single, none},        // BD ╜
    {single, none, twin, none},        // BE ╛
    {none, single, single, none},      // BF ┐
    {single, none, none, single},      // C0 └
    {single, none, single, single},    // C1 ┴
    {none, single, single, single},    // C2 ┬
    {single, single, none, single},    // C3 ├
    {none, none, single, single},      // C4 ─
    {single, single, single, single},  // C5 ┼
    {single, single, none, twin},      // C6 ╞
    {twin, twin, none, single},        // C7 ╟
    {twin, none, none, twin},          // C8 ╚
    {none, twin, none, twin},          // C9 ╔
    {twin, none, twin, twin},          // CA ╩
    {none, twin, twin, twin},          // CB ╦
    {twin, twin, none, twin},          // CC ╠
    {none, none, twin, twin},          // CD ═
    {twin, twin, twin, twin},          // CE ╬
    {single, none, twin, twin},        // CF ╧
    {twin, none, single, single},      // D0 ╨
    {none, single, twin, twin},        // D1 ╤
    {none, twin, single, single},      // D2 ╥
    {twin, none, none, single},        // D3 ╙
    {single, none, none, twin},        // D4 ╘
    {none, single, none, twin},        // D5 ╒
    {none, twin, none, single},        // D6 ╓
    {twin, twin, single, single},      // D7 ╫
    {single, single, twin, twin},      // D8 ╪
    {single, none, single, none},      // D9 ┘
    {none, single, none, single},      // DA ┌
}};

// Strokes are one unit thick; a twin line's two strokes lie one unit either side of the
// single line's place.
constexpr int single_x = 4;  // the vertical line's column
constexpr int single_y = 7;  // the horizontal line's row
constexpr int twin_gap = 2;  // from one stroke of a twin line to the other

// Where a stroke coming from one edge stops, as the crossing line it reaches: -1 the crossing
// twin stroke nearer that edge, 0 the centre line, +1 the farther twin stroke.
using stop = int;

// `own_side` is the crossing arm on the stroke's own side (for the left stroke of an upward
// twin line, the left arm), `other_side` the one opposite.
stop twin_stroke_stop(bool straight_through, arm own_side, arm other_side) {
  if (own_side == twin) {
    return -1;  // leaves room for the crossing twin line to come in
  }
  if (straight_through) {
    return 0;
  }
  return other_side == twin ? +1 : 0;  // the outer stroke of a corner
}

stop single_stroke_stop(bool straight_through, arm first_cross, arm second_cross) {
  if (straight_through || (first_cross != twin && second_cross != twin)) {
    return 0;
  }
  // A T onto a twin line meets its near stroke; a corner reaches across to the far one.
  return first_cross != none && second_cross != none ? -1 : +1;
}

// The span along one axis that a stroke from an edge covers: from the edge to the crossing
// line it stops at, that line included. `centre` is the single line's place on this axis.
struct span {
  int from, to;
};

span stroke_span(bool from_low_edge, stop where, int centre, int length) {
  const int crossing = centre + (from_low_edge ? where : -where) * (twin_gap / 2);
  return from_low_edge ? span{0, crossing + 1} : span{crossing, length};
}

// The strokes of one arm along an axis. `vertical` arms run up or down.
void add_arm(std::vector<cell_rect>& out, bool vertical, bool from_low_edge, arm kind,
             bool straight_through, arm low_cross, arm high_cross) {
  const int centre_along = vertical ? single_y : single_x;
  const int length = vertical ? glyph_cell_height : glyph_cell_width;
  const int centre_across = vertical ? single_x : single_y;
  auto emit = [&](int across, stop where) {
    const span s = stroke_span(from_low_edge, where, centre_along, length);
    out.push_back(vertical ? cell_rect{across, s.from, 1, s.to - s.from}
                           : cell_rect{s.from, across, s.to - s.from, 1});
  };
  if (kind == single) {
    emit(centre_across, single_stroke_stop(straight_through, low_cross, high_cross));
  } else if (kind == twin) {
    const int offset = twin_gap / 2;
    emit(centre_across - offset, twin_stroke_stop(straight_through, low_cross, high_cross));
    emit(centre_across + offset, twin_stroke_stop(straight_through, high_cross, low_cross));
  }
}

std::vector<cell_rect> line_shapes(const arms& a) {
  std::vector<cell_rect> out;
  add_arm(out, true, true, a.up, a.down != none, a.left, a.right);
  add_arm(out, true, false, a.down, a.up != none, a.left, a.right);
  add_arm(out, false, true, a.left, a.right != none, a.up, a.down);
  add_arm(out, false, false, a.right, a.left != none, a.up, a.down);
  return out;
}

}  // namespace

bool is_box_glyph(std::uint8_t code) {
  return code >= 0xB3 && code <= 0xDF;
}

std::vector<cell_rect> box_glyph_shapes(std::uint8_t code) {
  constexpr int w = glyph_cell_width;
  constexpr int h = glyph_cell_height;
  switch (code) {
    case 0xDB:  // █
      return {{0, 0, w, h}};
    case 0xDC:  // ▄
      return {{0, h / 2, w, h / 2}};
    case 0xDD:  // ▌
      return {{0, 0, single_x, h}};
    case 0xDE:  // ▐
      return {{single_x, 0, w - single_x, h}};
    case 0xDF:  // ▀
      return {{0, 0, w, h / 2}};
    default:
      break;
  }
  if (!is_box_glyph(code)) {
    return {};
  }
  return line_shapes(line_glyphs[static_cast<std::size_t>(code - 0xB3)]);
}

}  // namespace console::detail
