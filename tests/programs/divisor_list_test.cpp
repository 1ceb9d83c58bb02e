/*
 * Feeds numbers to the divisor program and checks the numbered list, the divisor count, the prime
 * verdict and the bar in row 25. The program finishes by waiting for a key and then clears the
 * screen, so tests that read a result leave that key out and expect exit code 255. Rows below the
 * list depend on its length: the parameterized suite derives them from the expected list, and a
 * number with 100 divisors covers scrolling.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "console/colour.hpp"
#include "scripted_run.hpp"

namespace {

using console::attribute_of;
namespace colour = console::colour;

using suite_test::run_scripted;

constexpr int white_on_blue = attribute_of(colour::white, colour::blue);
constexpr int yellow_on_blue = attribute_of(colour::yellow, colour::blue);
constexpr int white_on_cyan = attribute_of(colour::white, colour::cyan);
constexpr int white_on_black = attribute_of(colour::white, colour::black);

// The text is 76 columns wide, which puts the cursor in column 77; the colour of the bar still
// reaches column 80.
constexpr const char* bottom_line =
    " Teiler-Bestimmung mit Primzahlenprobe - Teil der Schulmathematik-Suite, C++";

// Without a key at the end the run stops in the key wait, showing the screen before the clearing.
TEST(divisor_list, twelve_fills_every_row_in_its_colour) {
  const auto run = run_scripted("divisor_list", "12\r");
  EXPECT_EQ(run.exit_code, 255);
  const std::vector<std::string> rows = {
      " Geben Sie eine Zahl ein: 12",
      "",
      " Diese Zahl hat die folgenden Teiler:",
      "",
      " ( 1)  1",
      " ( 2)  2",
      " ( 3)  3",
      " ( 4)  4",
      " ( 5)  6",
      " ( 6)  12",
      "",
      " Anzahl der Teiler ist: 6",
      "",
      " (Die Zahl 12 ist keine Primzahl.)",
  };
  EXPECT_TRUE(rows_are(run, 1, 24, rows));
  for (int row = 1; row <= 24; ++row) {
    // The upper four bits hold the background, where 1 is blue. Shifting drops the text colour,
    // which the loop leaves open.
    EXPECT_EQ(run.attribute(80, row) >> 4, 1) << "row " << row << " is on blue";
  }
  EXPECT_EQ(run.row(25), bottom_line);
  EXPECT_EQ(run.attribute(1, 1), white_on_blue);
  EXPECT_EQ(run.attribute(2, 10), white_on_blue);
  EXPECT_EQ(run.attribute(2, 12), yellow_on_blue);
  EXPECT_EQ(run.attribute(2, 14), yellow_on_blue);
  EXPECT_EQ(run.attribute(1, 25), white_on_cyan);
  EXPECT_EQ(run.attribute(80, 25), white_on_cyan);
  EXPECT_EQ(run.cursor(), "77,25");
}

TEST(divisor_list, any_key_clears_to_black_and_ends) {
  const auto run = run_scripted("divisor_list", "12\rx");
  EXPECT_EQ(run.exit_code, 0);
  EXPECT_EQ(run.process_exit, 0);
  EXPECT_TRUE(suite_test::cleared_screen(run, white_on_black));
}

struct divisor_case {
  const char* keys;
  // The length of this list is also the expected divisor count, and it sets the rows checked below
  // the list.
  std::vector<std::string> list;  // from row 5
  const char* verdict;
  friend void PrintTo(const divisor_case& c, std::ostream* out) {
    *out << testing::PrintToString(c.keys);
  }
};

class divisor_lists : public testing::TestWithParam<divisor_case> {};

// The count row and the verdict follow the list, each after an empty row.
TEST_P(divisor_lists, list_count_and_verdict) {
  const auto& c = GetParam();
  const auto run = run_scripted("divisor_list", c.keys);
  // A run that got past the key wait has cleared its screen and left no rows worth comparing, so
  // ASSERT ends the case here.
  ASSERT_EQ(run.exit_code, 255) << "stops in the key wait";
  const int count = static_cast<int>(c.list.size());
  for (int k = 0; k < count; ++k) {
    EXPECT_EQ(run.row(5 + k), c.list[static_cast<std::size_t>(k)]) << "row " << 5 + k;
  }
  // For 7 the list fills rows 5 and 6, row 7 is blank, the count stands in row 8 and the verdict
  // in row 10.
  EXPECT_EQ(run.row(5 + count), "");
  EXPECT_EQ(run.row(6 + count), " Anzahl der Teiler ist: " + std::to_string(count));
  EXPECT_EQ(run.row(8 + count), c.verdict);
  EXPECT_EQ(run.attribute(2, 8 + count), yellow_on_blue);
}

// 1, 0 and negative numbers list just themselves and are not prime. 2147483647 and -2147483648 are
// the two ends of the signed 32-bit range.
INSTANTIATE_TEST_SUITE_P(
    worked_examples, divisor_lists,
    testing::Values(
        divisor_case{"7\r", {" ( 1)  1", " ( 2)  7"}, " ══► Die Zahl 7 ist eine Primzahl!"},
        divisor_case{"2\r", {" ( 1)  1", " ( 2)  2"}, " ══► Die Zahl 2 ist eine Primzahl!"},
        divisor_case{
            "4\r", {" ( 1)  1", " ( 2)  2", " ( 3)  4"}, " (Die Zahl 4 ist keine Primzahl.)"},
        divisor_case{"1\r", {" ( 1)  1"}, " (Die Zahl 1 ist keine Primzahl.)"},
        divisor_case{"0\r", {" ( 1)  0"}, " (Die Zahl 0 ist keine Primzahl.)"},
        divisor_case{"-6\r", {" ( 1)  -6"}, " (Die Zahl -6 ist keine Primzahl.)"},
        divisor_case{
            "-2147483648\r", {" ( 1)  -2147483648"}, " (Die Zahl -2147483648 ist keine Primzahl.)"},
        // The largest prime: every candidate up to half of it is tried.
        divisor_case{"2147483647\r",
                     {" ( 1)  1", " ( 2)  2147483647"},
                     " ══► Die Zahl 2147483647 ist eine Primzahl!"},
        // The count fills both columns from the tenth row on.
        divisor_case{"48\r",
                     {" ( 1)  1", " ( 2)  2", " ( 3)  3", " ( 4)  4", " ( 5)  6", " ( 6)  8",
                      " ( 7)  12", " ( 8)  16", " ( 9)  24", " (10)  48"},
                     " (Die Zahl 48 ist keine Primzahl.)"},
        // What follows the number on its line is discarded.
        divisor_case{
            "9 7\r", {" ( 1)  1", " ( 2)  3", " ( 3)  9"}, " (Die Zahl 9 ist keine Primzahl.)"}));

// 45360 has 100 divisors: the list scrolls, new rows are blue, the count widens to three
// columns, and the bar still takes the bottom row.
TEST(divisor_list, long_list_scrolls_and_the_count_widens) {
  const auto run = run_scripted("divisor_list", "45360\r");
  // Without scrolling, divisor 100 would stand in row 104; it stands in row 19, so the screen
  // moved up by 85 rows and row 1 shows the 82nd, due in row 86. That one is 1680 because its
  // partner 27 is the 19th smallest divisor.
  EXPECT_EQ(run.row(1), " (82)  1680");
  EXPECT_EQ(run.row(18), " (99)  22680");
  EXPECT_EQ(run.row(19), " (100)  45360");
  EXPECT_EQ(run.row(21), " Anzahl der Teiler ist: 100");
  EXPECT_EQ(run.row(23), " (Die Zahl 45360 ist keine Primzahl.)");
  EXPECT_EQ(run.row(24), "");
  // Row 24 came in by scrolling, and even though nothing is written on it, its background must be
  // blue.
  EXPECT_EQ(run.attribute(1, 24) >> 4, 1);
  EXPECT_EQ(run.row(25), bottom_line);
}

TEST(divisor_list, empty_line_moves_every_later_row_down) {
  // The number is echoed at the start of row 2 without a second prompt, and what follows sits one
  // row lower than in a plain run.
  const auto run = run_scripted("divisor_list", "\r7\r");
  EXPECT_EQ(run.row(1), " Geben Sie eine Zahl ein:");
  EXPECT_EQ(run.row(2), "7");
  EXPECT_EQ(run.row(4), " Diese Zahl hat die folgenden Teiler:");
  EXPECT_EQ(run.row(7), " ( 2)  7");
  EXPECT_EQ(run.row(11), " ══► Die Zahl 7 ist eine Primzahl!");
}

class unreadable_answers : public testing::TestWithParam<const char*> {};

TEST_P(unreadable_answers, end_with_106_below_the_answer) {
  // Held as a string so that + can join it to literals; two char pointers cannot be added.
  const std::string answer = GetParam();
  const auto run = run_scripted("divisor_list", answer + "\rx");
  EXPECT_EQ(run.exit_code, 106);
  EXPECT_EQ(run.process_exit, 106);
  EXPECT_EQ(run.row(1), " Geben Sie eine Zahl ein: " + answer);
  EXPECT_EQ(run.row(2), "Runtime error 106 at read_integer in divisor_list.");
  EXPECT_EQ(run.row(3), "");
}

// 12a begins like a number but does not end like one, and 2147483648 is one above the largest
// number in the worked examples.
INSTANTIATE_TEST_SUITE_P(bad_input, unreadable_answers,
                         testing::Values("abc", "12a", "2147483648"));

}  // namespace
