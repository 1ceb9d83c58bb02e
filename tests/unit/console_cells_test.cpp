// The cells a Windows console shows for the screen, and the runs of them that changed.
#include "device/console/console_cells.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using console::cell;
using console::screen_model;
using console::detail::cell_run;
using console::detail::console_cell;
using console::detail::console_cell_of;
using console::detail::console_cells;

TEST(console_cells, a_cell_shows_its_glyph_and_colours) {
  struct cell_case {
    cell model;
    bool blink_visible;
    console_cell shown;
  };
  const std::vector<cell_case> cases{
      {{'A', 0x07}, true, {u'A', 0x07}},
      {{0x00, 0x1E}, true, {u' ', 0x1E}},       // 0x00 is a blank
      {{0xB1, 0x4F}, true, {u'\u2592', 0x4F}},  // ▒, bright white on red
      {{0x84, 0x70}, true, {u'\u00e4', 0x70}},  // ä
      {{0x10, 0x02}, true, {u'\u25ba', 0x02}},  // ►
      {{'*', 0x9E}, true, {u'*', 0x1E}},        // blinking, visible: no bright background
      {{'*', 0x9E}, false, {u'*', 0x11}},       // blinking, hidden: text in its background
      {{'*', 0x1E}, false, {u'*', 0x1E}},       // not blinking: the same in either phase
  };
  for (const auto& c : cases) {
    EXPECT_EQ(console_cell_of(c.model, c.blink_visible), c.shown)
        << int{c.model.character} << " " << int{c.model.attribute} << " " << c.blink_visible;
  }
}

TEST(console_cells, the_first_frame_writes_every_row_then_only_changed_runs) {
  screen_model screen;
  console_cells cells;
  const auto first = cells.changes(screen, true);
  ASSERT_EQ(first.size(), 25u);
  EXPECT_EQ(first[24], (cell_run{25, 1, 80}));
  EXPECT_TRUE(cells.changes(screen, true).empty());

  screen.move_cursor(5, 3);
  screen.write("ab");
  screen.put(70, 3, {'z', 0x07});
  screen.put(1, 25, {'q', 0x07});
  EXPECT_EQ(cells.changes(screen, true), (std::vector<cell_run>{{3, 5, 70}, {25, 1, 1}}));
  EXPECT_EQ(cells.shown()[2][5].character, u'b');

  cells.forget();
  EXPECT_EQ(cells.changes(screen, true).size(), 25u);
}

TEST(console_cells, a_new_blink_phase_rewrites_the_blinking_cells_alone) {
  screen_model screen;
  screen.put(10, 4, {'x', 0x87});
  screen.put(12, 4, {'y', 0x87});
  console_cells cells;
  cells.changes(screen, true);
  EXPECT_EQ(cells.changes(screen, false), (std::vector<cell_run>{{4, 10, 12}}));
  EXPECT_EQ(cells.shown()[3][9].attributes, 0x00);
  EXPECT_EQ(cells.changes(screen, true), (std::vector<cell_run>{{4, 10, 12}}));
}

// After a scroll of the console's rows only the new bottom rows are written; the rows that left
// come back as they were shown.
TEST(console_cells, a_scroll_costs_the_new_rows_alone) {
  screen_model screen;
  for (int row = 1; row <= 25; ++row) {
    screen.move_cursor(1, row);
    screen.write(std::string(1, static_cast<char>('a' + row - 1)));
  }
  console_cells cells;
  cells.changes(screen, true);
  screen.write("\n\nz");
  const auto left = cells.scroll_up(2);
  ASSERT_EQ(left.size(), 2u);
  ASSERT_TRUE(left[0].has_value() && left[1].has_value());
  EXPECT_EQ((*left[0])[0].character, u'a');
  EXPECT_EQ((*left[1])[0].character, u'b');
  EXPECT_EQ(cells.changes(screen, true), (std::vector<cell_run>{{24, 1, 80}, {25, 1, 80}}));

  cells.forget();
  const auto unknown = cells.scroll_up(30);
  ASSERT_EQ(unknown.size(), 25u);
  EXPECT_FALSE(unknown[0].has_value());
  EXPECT_EQ(cells.changes(screen, true).size(), 25u);
}

}  // namespace
