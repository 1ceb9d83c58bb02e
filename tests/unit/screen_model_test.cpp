#include "console/screen_model.hpp"

#include <gtest/gtest.h>

#include <array>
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

// A row's characters, trailing blanks removed.
std::string text_of(const std::array<console::cell, screen_model::columns>& cells) {
  std::string text;
  for (const auto& c : cells) {
    text.push_back(static_cast<char>(c.character));
  }
  return text.substr(0, text.find_last_not_of(' ') + 1);
}

std::string row_text(const screen_model& screen, int row) {
  return text_of(screen.row_cells(row));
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

// Writes "line 1" to "line n" on rows of their own: from the 25th on, each scrolls a row off.
void write_lines(screen_model& screen, int from, int to) {
  for (int n = from; n <= to; ++n) {
    write(screen, "line " + std::to_string(n) + "\r\n");
  }
}

// The rows that scrolled off stay readable by their scroll's number, the last kept_scrolled
// of them, each as it was when it left.
TEST(screen_model, the_last_rows_that_scrolled_off_stay_readable) {
  screen_model screen;
  write_lines(screen, 1, 300);
  ASSERT_EQ(screen.scroll_count(), 276u);  // scroll k took "line k" off the top
  const std::uint64_t oldest_kept = 276 - screen_model::kept_scrolled + 1;
  for (std::uint64_t k = oldest_kept; k <= 276; ++k) {
    const auto* row = screen.scrolled_row(k);
    ASSERT_NE(row, nullptr) << k;
    EXPECT_EQ(text_of(*row), "line " + std::to_string(k));
  }
  for (const std::uint64_t gone :
       {std::uint64_t{0}, std::uint64_t{1}, oldest_kept - 1, std::uint64_t{277}}) {
    EXPECT_EQ(screen.scrolled_row(gone), nullptr) << gone;
  }
  EXPECT_EQ(row_text(screen, 1), "line 277");
  EXPECT_EQ(row_text(screen, 24), "line 300");
}

// A follower is equal to the model after any distance: its screen rows, and the rows that
// scrolled off that both still keep.
TEST(screen_model, a_follower_becomes_equal_however_far_behind) {
  screen_model screen;
  screen_model follower;
  int written = 0;
  for (const int lines : {0, 1, 30, 103, 104, 250, 25}) {
    write_lines(screen, written + 1, written + lines);
    written += lines;
    screen.set_text_colour(static_cast<std::uint8_t>(lines % 16));
    follower.follow(screen);
    SCOPED_TRACE(written);
    for (int row = 1; row <= screen_model::rows; ++row) {
      EXPECT_EQ(follower.row_cells(row), screen.row_cells(row)) << row;
    }
    EXPECT_EQ(follower.scroll_count(), screen.scroll_count());
    EXPECT_EQ(follower.cursor_row(), screen.cursor_row());
    EXPECT_EQ(follower.text_attribute(), screen.text_attribute());
    for (std::uint64_t k = 1; k <= screen.scroll_count(); ++k) {
      if (screen.scrolled_row(k) != nullptr) {
        ASSERT_NE(follower.scrolled_row(k), nullptr) << k;
        EXPECT_EQ(*follower.scrolled_row(k), *screen.scrolled_row(k)) << k;
      }
    }
  }
  // And back to a model that has scrolled less.
  screen_model fresh;
  write(fresh, "anew");
  follower.follow(fresh);
  for (int row = 1; row <= screen_model::rows; ++row) {
    EXPECT_EQ(follower.row_cells(row), fresh.row_cells(row)) << row;
  }
}

}  // namespace
