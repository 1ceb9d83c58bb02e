#include "console/screen_model.hpp"

#include <gtest/gtest.h>

#include <string>

#include "console/colour.hpp"

namespace {

using console::attribute_of;
using console::blinking_colours;
namespace colour = console::colour;

using console::screen_model;

void write(screen_model& screen, const std::string& text) {
  for (const char c : text) {
    screen.write(static_cast<std::uint8_t>(c));
  }
}

std::string row_text(const screen_model& screen, int row) {
  std::string text;
  for (const auto& c : screen.row_cells(row)) {
    text.push_back(static_cast<char>(c.character));
  }
  return text.substr(0, text.find_last_not_of(' ') + 1);
}

TEST(screen_model, starts_blank_in_the_start_attribute_with_blink_off_for_new_text) {
  const screen_model screen(attribute_of(colour::yellow, colour::blue, true));
  EXPECT_EQ(screen.at(80, 25).attribute, attribute_of(colour::yellow, colour::blue, true));
  EXPECT_EQ(screen.text_attribute(), attribute_of(colour::yellow, colour::blue));
  EXPECT_EQ(screen.cursor_column(), 1);
  EXPECT_EQ(screen.cursor_row(), 1);
}

TEST(screen_model, a_full_row_wraps_the_cursor_to_the_next_row) {
  screen_model screen;
  write(screen, std::string(80, 'x'));
  EXPECT_EQ(screen.cursor_column(), 1);
  EXPECT_EQ(screen.cursor_row(), 2);
  write(screen, "\r\n");
  EXPECT_EQ(screen.cursor_row(), 3);  // so the row after a full row stays empty
}

TEST(screen_model, writing_the_bottom_right_cell_scrolls_at_once) {
  screen_model screen;
  write(screen, "top");
  screen.move_cursor(80, 25);
  screen.set_background(colour::blue);
  write(screen, "z");
  EXPECT_EQ(screen.cursor_column(), 1);
  EXPECT_EQ(screen.cursor_row(), 25);
  EXPECT_EQ(screen.scroll_count(), 1u);
  EXPECT_EQ(screen.at(80, 24).character, 'z');
  EXPECT_EQ(row_text(screen, 25), "");
  EXPECT_EQ(
      screen.at(1, 25).attribute,
      attribute_of(colour::light_grey, colour::blue));  // the new row is blank in text_attribute
  EXPECT_EQ(row_text(screen, 1), "");                   // "top" scrolled off
}

TEST(screen_model, control_bytes_follow_their_rules_and_others_show_glyphs) {
  screen_model screen;
  write(screen, "ab\bc");  // BS moves back without erasing
  EXPECT_EQ(row_text(screen, 1), "ac");
  write(screen, "\r\b");  // BS never goes past column 1
  EXPECT_EQ(screen.cursor_column(), 1);
  write(screen, "\nx");  // LF keeps the column
  EXPECT_EQ(screen.at(1, 2).character, 'x');
  write(screen, "\r\b");  // nor to the row above
  EXPECT_EQ(screen.cursor_column(), 1);
  EXPECT_EQ(screen.cursor_row(), 2);
  write(screen, "x");
  write(screen, "\a\t");
  EXPECT_EQ(screen.beeps(), 1u);
  EXPECT_EQ(screen.at(2, 2).character, '\t');  // a glyph like any other
}

TEST(screen_model, insert_line_pushes_rows_down_and_blanks_the_cursor_row) {
  screen_model screen;
  for (int row = 1; row <= 25; ++row) {
    screen.move_cursor(1, row);
    write(screen, std::to_string(row));
  }
  screen.set_background(colour::cyan);
  screen.move_cursor(5, 24);
  screen.insert_line();
  EXPECT_EQ(row_text(screen, 23), "23");
  EXPECT_EQ(row_text(screen, 24), "");
  EXPECT_EQ(screen.at(1, 24).attribute, attribute_of(colour::light_grey, colour::cyan));
  EXPECT_EQ(row_text(screen, 25), "24");  // row 25 is lost
  EXPECT_EQ(screen.cursor_column(), 5);
  EXPECT_EQ(screen.cursor_row(), 24);
}

TEST(screen_model, colours_and_blink) {
  screen_model screen(attribute_of(colour::light_grey, colour::black));
  screen.set_background(colour::light_blue);  // 9 mod 8: blue
  EXPECT_EQ(screen.text_attribute(), attribute_of(colour::light_grey, colour::blue));
  screen.set_text_colour(blinking_colours + colour::light_red);
  EXPECT_EQ(screen.text_attribute(), attribute_of(colour::light_red, colour::blue, true));
  screen.set_background(colour::black);  // blink and foreground stay
  EXPECT_EQ(screen.text_attribute(), attribute_of(colour::light_red, colour::black, true));
  screen.set_text_colour(colour::white);
  EXPECT_EQ(screen.text_attribute(), attribute_of(colour::white, colour::black));
  screen.set_text_colour(blinking_colours + colour::black);  // the first blinking colour
  EXPECT_EQ(screen.text_attribute(), attribute_of(colour::black, colour::black, true));
}

TEST(screen_model, cursor_outside_the_screen_stays_and_clear_homes_it) {
  screen_model screen;
  screen.move_cursor(10, 5);
  for (const auto& [column, row] : {std::pair{0, 1}, {81, 1}, {1, 0}, {1, 26}}) {
    screen.move_cursor(column, row);
    EXPECT_EQ(screen.cursor_column(), 10);
    EXPECT_EQ(screen.cursor_row(), 5);
  }
  screen.set_background(colour::red);
  screen.clear();
  EXPECT_EQ(screen.cursor_column(), 1);
  EXPECT_EQ(screen.cursor_row(), 1);
  EXPECT_EQ(screen.at(40, 12).attribute, attribute_of(colour::light_grey, colour::red));
}

}  // namespace
