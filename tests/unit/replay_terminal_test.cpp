// The replay terminal that the frame writer's tests trust: its cursor moves, colours, erasing,
// scrolling into the scrollback, wide glyphs and resizes, and the errors it notes for bytes a
// frame may not contain.
#include "replay_terminal.hpp"

#include <gtest/gtest.h>

#include <string>
#include <string_view>

namespace suite_test {
namespace {

constexpr std::string_view autowrap_off = "\x1b[?7l";

// A terminal with autowrap off, then the bytes.
replay_terminal fed(std::string_view bytes, int columns = 10, int rows = 5,
                    bool erase_paints = true, bool ambiguous_wide = false) {
  replay_terminal terminal(columns, rows, erase_paints, ambiguous_wide);
  terminal.feed(autowrap_off);
  terminal.feed(bytes);
  return terminal;
}

// The glyphs of a row as text, the right half of a wide glyph as '|'.
std::u32string row_text(const replay_terminal& terminal, int row, int columns = 10) {
  std::u32string text;
  for (int column = 1; column <= columns; ++column) {
    const char32_t glyph = terminal.at(column, row).glyph;
    text += glyph == covered ? U'|' : glyph;
  }
  return text;
}

TEST(replay_terminal, moves_the_cursor_as_a_terminal_does) {
  struct move_case {
    const char* name;
    std::string_view bytes;
    int column;
    int row;
  };
  const move_case cases[] = {
      {"home by default", "\x1b[3;4H\x1b[H", 1, 1},
      {"absolute, clamped to the screen", "\x1b[9;99H", 10, 5},
      {"a row alone", "\x1b[3H", 1, 3},
      {"up and down by one and by several", "\x1b[5;2H\x1b[A\x1b[2A\x1b[B", 2, 3},
      {"up stops at the top", "\x1b[2;2H\x1b[9A", 2, 1},
      {"down stops at the region's bottom", "\x1b[1;3r\x1b[2;1H\x1b[9B", 1, 3},
      {"down below the region to the screen's edge", "\x1b[1;3r\x1b[4;1H\x1b[9B", 1, 5},
      {"a column within the row", "\x1b[2;2H\x1b[7G", 7, 2},
      {"carriage return and line feed", "\x1b[2;6H\r\n", 1, 3},
      {"glyphs move it and stop at the last column", "\x1b[1;8Habcd", 10, 1},
      {"a region homes it", "\x1b[4;4H\x1b[1;3r", 1, 1},
      {"a region of one row is ignored", "\x1b[4;4H\x1b[2;2r", 4, 4},
      {"saved and restored", "\x1b[2;3H\0337\x1b[5;5H\0338", 3, 2},
  };
  for (const auto& [name, bytes, column, row] : cases) {
    const auto terminal = fed(bytes);
    EXPECT_EQ(terminal.errors(), "") << name;
    EXPECT_EQ(terminal.column(), column) << name;
    EXPECT_EQ(terminal.row(), row) << name;
  }
}

TEST(replay_terminal, takes_colours_and_blink_from_sgr) {
  struct pen_case {
    const char* name;
    std::string_view bytes;
    replayed_cell pen;
  };
  const pen_case cases[] = {
      {"ANSI colours and blink", "\x1b[0;31;44;5m", {U' ', 1, 4, true}},
      {"bright foreground", "\x1b[97m", {U' ', 15, default_colour, false}},
      {"24-bit colours", "\x1b[38;2;1;2;3;48;2;255;0;16m", {U' ', 0x1010203, 0x1FF0010, false}},
      {"reset, also without parameters", "\x1b[31;44m\x1b[m", {}},
  };
  for (const auto& [name, bytes, pen] : cases) {
    const auto terminal = fed(bytes);
    EXPECT_EQ(terminal.errors(), "") << name;
    EXPECT_EQ(terminal.pen(), pen) << name;
  }
  const auto terminal = fed("\x1b[31;42mA");
  EXPECT_EQ(terminal.at(1, 1), (replayed_cell{U'A', 1, 2, false})) << "a glyph in the pen";
}

TEST(replay_terminal, erases_in_the_background_where_erasing_paints) {
  for (const bool erase_paints : {true, false}) {
    const auto terminal =
        fed("abcdefghij\x1b[44m\x1b[1;3H\x1b[K\x1b[2;1Hklmnopqrst\x1b[2;2H\x1b[3X", 10, 5,
            erase_paints);
    const int background = erase_paints ? 4 : default_colour;
    EXPECT_EQ(row_text(terminal, 1), U"ab        ");
    EXPECT_EQ(terminal.at(3, 1).background, background);
    EXPECT_EQ(terminal.at(10, 1).background, background);
    EXPECT_EQ(row_text(terminal, 2), U"k   opqrst");
    EXPECT_EQ(terminal.at(4, 2).background, background);
    EXPECT_EQ(terminal.at(5, 2).background, 4) << "drawn, not erased";
    EXPECT_EQ(terminal.column(), 2) << "erasing leaves the cursor";
  }
}

TEST(replay_terminal, scrolls_the_region_and_keeps_what_leaves_the_top) {
  auto terminal = fed("one\r\ntwo\r\nthree\x1b[1;3r\x1b[3;1H\n");
  ASSERT_EQ(terminal.history().size(), 1u);
  EXPECT_EQ(terminal.history()[0][0].glyph, U'o');
  EXPECT_EQ(row_text(terminal, 1), U"two       ");
  EXPECT_EQ(row_text(terminal, 2), U"three     ");
  EXPECT_EQ(row_text(terminal, 3), U"          ");
  EXPECT_EQ(terminal.row(), 3);

  terminal.feed("\x1b[2;4r\x1b[4;1Hfour\n\x1b[5;1H\n");
  EXPECT_EQ(terminal.history().size(), 1u) << "a region below the top keeps nothing";
  EXPECT_EQ(row_text(terminal, 1), U"two       ");
  EXPECT_EQ(row_text(terminal, 3), U"four      ");
  EXPECT_EQ(terminal.row(), 5) << "a line feed below the region stops at the last row";
}

TEST(replay_terminal, clearing_sends_the_rows_down_to_the_last_written_to_the_scrollback) {
  auto terminal = fed("\x1b[2;1Htwo\x1b[H\x1b[2J");
  ASSERT_EQ(terminal.history().size(), 2u);
  EXPECT_EQ(terminal.history()[1][0].glyph, U't');
  EXPECT_EQ(row_text(terminal, 2), U"          ");
  terminal.feed("\x1b[2J");
  EXPECT_EQ(terminal.history().size(), 2u) << "a blank screen adds nothing";
}

TEST(replay_terminal, draws_glyphs_of_uncertain_width_two_wide_where_asked) {
  // U+2592 (a shade) is of uncertain width, 'a' is not.
  const auto wide = fed("\u2592a\x1b[1;9H\u2592", 10, 5, true, true);
  EXPECT_EQ(row_text(wide, 1), U"\u2592|a     \u2592|");
  const auto narrow = fed("\u2592a", 10, 5, true, false);
  EXPECT_EQ(row_text(narrow, 1), U"\u2592a        ");
  auto overwritten = fed("\u2592\u2592", 10, 5, true, true);
  overwritten.feed("\x1b[1;2Hx");
  EXPECT_EQ(row_text(overwritten, 1), U" x\u2592|      ") << "either half blanks the other";
}

TEST(replay_terminal, a_terminal_that_pulls_back_moves_rows_through_its_scrollback) {
  auto terminal = fed("one\r\ntwo\r\nthree\r\nfour\x1b[4;3H");
  terminal.resize(8, 2, true);  // drops the row below the cursor, pushes the top two
  ASSERT_EQ(terminal.history().size(), 2u);
  EXPECT_EQ(row_text(terminal, 1, 8), U"three   ");
  EXPECT_EQ(terminal.row(), 2);
  terminal.resize(8, 5, true);
  EXPECT_EQ(terminal.history().size(), 0u);
  EXPECT_EQ(row_text(terminal, 1, 8), U"one     ");
  EXPECT_EQ(terminal.row(), 4) << "the cursor moves down with the rows";
  EXPECT_EQ(terminal.column(), 3);
  terminal.feed("\x1b[4;9H");
  terminal.resize(10, 5, true);
  EXPECT_EQ(terminal.column(), 5) << "back to the row's trailing blanks";
}

TEST(replay_terminal, a_terminal_that_keeps_its_top_row_adds_and_drops_at_the_bottom) {
  auto terminal = fed("one\r\ntwo\r\nthree\x1b[1;3r\x1b[2;2H");
  terminal.resize(10, 2, false);
  EXPECT_EQ(terminal.history().size(), 0u);
  EXPECT_EQ(row_text(terminal, 1), U"one       ");
  terminal.resize(10, 5, false);
  EXPECT_EQ(row_text(terminal, 3), U"          ");
  EXPECT_EQ(terminal.region_bottom(), 5) << "a resize frees the region";
  EXPECT_EQ(terminal.row(), 2);
}

TEST(replay_terminal, notes_every_byte_a_frame_may_not_contain) {
  const std::string_view cases[] = {
      "\x01",
      "\x1b[?1049h",
      "\x1b[1K",
      "\x1b[1J",
      "\x1b[4m",
      "\x1b"
      "c",
      "\x1b[12",
      "\x1b[S",
      "\x1b[?7h"
      "a",
  };
  for (const auto bytes : cases) {
    EXPECT_NE(fed(bytes).errors(), "") << testing::PrintToString(std::string(bytes));
  }
  EXPECT_EQ(fed("\x1b[?25l\x1b[?25h\a\a").bells(), 2);
  EXPECT_EQ(fed("\x1b[?25l\x1b[?25h\a").errors(), "");
  EXPECT_FALSE(fed("\x1b[?25l").cursor_visible());
  EXPECT_TRUE(fed("\x1b[?7h").autowrap());
}

}  // namespace
}  // namespace suite_test
