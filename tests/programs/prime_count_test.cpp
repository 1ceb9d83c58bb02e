#include <gtest/gtest.h>

#include <cstdio>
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

constexpr const char* prompt = " Bis zu welcher Zahl sollen die Primzahlen berechnet werden: ";
constexpr const char* bottom_line =
    " Primzahlen V3.11 - Teil der Schulmathematik-Suite aus 15 Programmen, in C++.";

// Without a key at the end the run stops in the key wait, showing the screen before the clearing.
TEST(prime_count, twenty_fills_every_row_in_its_colour) {
  const auto run = run_scripted("prime_count", "20\r");
  EXPECT_EQ(run.exit_code, 255);
  const std::vector<std::string> rows = {
      std::string(prompt) + "20",
      "",
      "     2       3       5       7      11      13      17      19",
      "",
      " Zwischen 1 und 20 gibt es 8 Primzahlen.",
  };
  EXPECT_TRUE(rows_are(run, 1, 24, rows));
  for (int row = 1; row <= 24; ++row) {
    EXPECT_EQ(run.attribute(80, row) >> 4, 1) << "row " << row << " is on blue";
  }
  EXPECT_EQ(run.row(25), bottom_line);
  EXPECT_EQ(run.cursor(), "78,25");
  EXPECT_EQ(run.attribute(1, 1), white_on_blue);
  EXPECT_EQ(run.attribute(62, 1), white_on_blue);  // the echoed answer
  EXPECT_EQ(run.attribute(6, 3), yellow_on_blue);
  EXPECT_EQ(run.attribute(64, 3), yellow_on_blue);  // the last entry's trailing blanks
  EXPECT_EQ(run.attribute(65, 3), white_on_blue);
  EXPECT_EQ(run.attribute(2, 5), white_on_blue);
  EXPECT_EQ(run.attribute(1, 25), white_on_cyan);
  EXPECT_EQ(run.attribute(78, 25), white_on_cyan);
  EXPECT_EQ(run.attribute(80, 25), white_on_cyan);
}

TEST(prime_count, any_key_clears_to_black_and_ends) {
  const auto run = run_scripted("prime_count", "20\rx");
  EXPECT_EQ(run.exit_code, 0);
  EXPECT_EQ(run.process_exit, 0);
  EXPECT_TRUE(suite_test::cleared_screen(run, white_on_black));
}

TEST(prime_count, rows_of_ten_entries) {
  const auto thirty = run_scripted("prime_count", "30\r");
  EXPECT_EQ(thirty.row(3),
            "     2       3       5       7      11      13      17      19      23      29");
  EXPECT_EQ(thirty.row(4), "");  // the tenth entry wrapped the cursor to row 4
  EXPECT_EQ(thirty.row(5), "");
  EXPECT_EQ(thirty.row(6), " Zwischen 1 und 30 gibt es 10 Primzahlen.");

  const auto hundred = run_scripted("prime_count", "100\r");
  EXPECT_EQ(hundred.row(4),
            "    31      37      41      43      47      53      59      61      67      71");
  EXPECT_EQ(hundred.row(5), "    73      79      83      89      97");
  EXPECT_EQ(hundred.row(6), "");
  EXPECT_EQ(hundred.row(7), " Zwischen 1 und 100 gibt es 25 Primzahlen.");
}

// The rows a correct listing of the primes up to the bound gives, as the screen shows them at
// the key wait: prompt, empty row, entries of eight characters ten to a row, two line ends,
// the count line, then the bottom bar on row 25 (the screen scrolled as far as needed).
std::vector<std::string> expected_screen(const std::string& typed, int bound, int& count) {
  std::vector<std::string> logical = {std::string(prompt) + typed, ""};
  std::string row;
  count = 0;
  for (int i = 2; i <= bound; ++i) {
    bool prime = true;
    for (int d = 2; d * d <= i; ++d) {
      prime = prime && i % d != 0;
    }
    if (prime) {
      char entry[16];
      std::snprintf(entry, sizeof entry, " %5d  ", i);
      row += entry;
      ++count;
      if (count % 10 == 0) {
        logical.push_back(row);
        row.clear();
      }
    }
  }
  logical.push_back(row);  // the row the cursor stands on
  logical.push_back("");
  logical.push_back(" Zwischen 1 und " + std::to_string(bound) + " gibt es " +
                    std::to_string(count) + " Primzahlen.");
  logical.push_back("");  // the cursor's row after the count line
  const std::size_t first = logical.size() > 25 ? logical.size() - 25 : 0;
  std::vector<std::string> screen(logical.begin() + static_cast<std::ptrdiff_t>(first),
                                  logical.end());
  screen.resize(24);
  for (auto& text : screen) {
    text.erase(text.find_last_not_of(' ') + 1);
  }
  screen.push_back(bottom_line);
  return screen;
}

struct bound_case {
  const char* typed;
  int bound;  // the low 16 bits of what was typed
  int count;
  friend void PrintTo(const bound_case& b, std::ostream* out) { *out << b.typed; }
};

class bounds : public testing::TestWithParam<bound_case> {};

TEST_P(bounds, list_and_count_every_prime_up_to_the_bound) {
  const auto& b = GetParam();
  const auto run = run_scripted("prime_count", std::string(b.typed) + "\r");
  ASSERT_EQ(run.exit_code, 255) << "stops in the key wait";
  int count = 0;
  const auto screen = expected_screen(b.typed, b.bound, count);
  EXPECT_EQ(count, b.count) << "the reference listing";
  EXPECT_TRUE(rows_are(run, 1, 25, screen));
  EXPECT_EQ(run.attribute(1, 25), white_on_cyan);
}

INSTANTIATE_TEST_SUITE_P(
    worked_examples, bounds,
    testing::Values(bound_case{"3", 3, 2}, bound_case{"4", 4, 2}, bound_case{"20", 20, 8},
                    // A square bound is sieved by its root: 49 and 121 are not listed.
                    bound_case{"49", 49, 15}, bound_case{"121", 121, 30}, bound_case{"30", 30, 10},
                    bound_case{"100", 100, 25},
                    // Only the low 16 bits become the bound.
                    bound_case{"70000", 4464, 607}, bound_case{"$10014", 20, 8},
                    // The listing scrolls the screen.
                    bound_case{"32630", 32630, 3502}));

// Below 3 nothing is sieved; from 32631 on the marking stops where its 16-bit position would
// wrap around. Either way the listing holds exactly the primes up to the bound.
INSTANTIATE_TEST_SUITE_P(
    beyond_the_sieve, bounds,
    testing::Values(bound_case{"2", 2, 1}, bound_case{"1", 1, 0}, bound_case{"0", 0, 0},
                    bound_case{"-1", -1, 0}, bound_case{"-32768", -32768, 0},
                    bound_case{"65535", -1, 0}, bound_case{"32631", 32631, 3502},
                    bound_case{"32700", 32700, 3507}, bound_case{"32767", 32767, 3512}));

TEST(prime_count, unreadable_bound_stops_with_106_before_any_listing) {
  for (const char* typed : {"abc", "2.5", "2147483648"}) {
    const auto run = run_scripted("prime_count", std::string(typed) + "\rx");
    EXPECT_EQ(run.exit_code, 106) << typed;
    EXPECT_EQ(run.process_exit, 106) << typed;
    EXPECT_EQ(run.row(1), std::string(prompt) + typed);
    EXPECT_EQ(run.row(2), "Runtime error 106 at read_integer in prime_count.");
    EXPECT_TRUE(rows_are(run, 3, 25, {})) << typed;
  }
}

TEST(prime_count, empty_line_is_no_answer) {
  const auto run = run_scripted("prime_count", "\r  \r20\r");
  EXPECT_EQ(run.row(1), " Bis zu welcher Zahl sollen die Primzahlen berechnet werden:");
  EXPECT_EQ(run.row(2), "");
  EXPECT_EQ(run.row(3), "20");
  EXPECT_EQ(run.row(5), "     2       3       5       7      11      13      17      19");
  EXPECT_EQ(run.row(7), " Zwischen 1 und 20 gibt es 8 Primzahlen.");
}

}  // namespace
