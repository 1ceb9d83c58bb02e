// The menu's window onto the programs: it scrolls only when the highlighted program would leave
// it, and then as little as it takes.
#include "program_window.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>

namespace {

using menu::program_window;
using menu::scrolled_to;

TEST(program_window, scrolls_the_least_that_shows_the_highlighted_program) {
  struct scroll_case {
    int top;
    int selected;
    int new_top;
  };
  // A window of 16 rows onto, say, 40 programs.
  for (const auto& [top, selected, new_top] : {
           scroll_case{1, 1, 1},     // in view: no scrolling
           scroll_case{1, 16, 1},    // in the last row
           scroll_case{1, 17, 2},    // one below: one row
           scroll_case{1, 40, 25},   // End: the last program in the last row
           scroll_case{25, 1, 1},    // Home, or Down round from the last
           scroll_case{25, 24, 24},  // one above: one row
           scroll_case{25, 33, 25}, scroll_case{10, 30, 15},  // a typed number far below
       }) {
    const program_window window = scrolled_to({.top = top, .rows = 16}, selected);
    EXPECT_EQ(window.top, new_top) << top << " to " << selected;
    EXPECT_EQ(window.rows, 16);
    EXPECT_TRUE(window.shows(selected));
  }
}

TEST(program_window, rows_count_from_the_top_program) {
  const program_window window{.top = 5, .rows = 16};
  EXPECT_FALSE(window.shows(4));
  EXPECT_TRUE(window.shows(5));
  EXPECT_TRUE(window.shows(20));
  EXPECT_FALSE(window.shows(21));
  EXPECT_EQ(window.row_of(5), 0);
  EXPECT_EQ(window.row_of(20), 15);
}

// Walking the list with Up and Down, round at its ends: the window never leaves the list, moves
// at most one row per key except when it jumps round, and never moves when every program fits.
TEST(program_window, follows_every_walk_through_the_list) {
  for (const int count : {1, 15, 16, 17, 40}) {
    for (const int step : {1, -1}) {
      program_window window{.top = 1, .rows = 16};
      int selected = 1;
      for (int key = 0; key < 2 * count; ++key) {
        const int next = (selected - 1 + step + count) % count + 1;
        const program_window moved = scrolled_to(window, next);
        const bool round = (step == 1 && next == 1) || (step == -1 && next == count);
        if (!round) {
          EXPECT_LE(std::abs(moved.top - window.top), 1) << count << ": " << next;
        }
        EXPECT_GE(moved.top, 1) << count << ": " << next;
        EXPECT_LE(moved.top, std::max(1, count - 16 + 1)) << count << ": " << next;
        EXPECT_TRUE(moved.shows(next)) << count << ": " << next;
        if (count <= 16) {
          EXPECT_EQ(moved.top, 1) << count << ": " << next;
        }
        window = moved;
        selected = next;
      }
    }
  }
}

}  // namespace
