/*
 * Runs recursive_sort on scripted keystrokes and compares the text screen it leaves, the cursor
 * and the exit code with worked values. Short lists are written out, while long ones come from
 * drawn_numbers, which repeats the program's draws so that the test can sort them itself. A full
 * script closes with two Enters, one for the count and one for the final wait; a script that stops
 * sooner leaves the program waiting for input, which shows as exit code 255.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "console/colour.hpp"
#include "scripted_run.hpp"

namespace {

using console::attribute_of;
namespace colour = console::colour;

using suite_test::run_scripted;

// The trailing space belongs to the prompt, so typed digits follow it directly. Where no digits
// are echoed the tests cut it off, since the expected row ends without blanks.
const std::string question = "Bitte geben Sie die Anzahl der zu sortierenden Zahlen ein: ";

// The numbers an unseeded run draws for a count, by the generator's own formula.
std::vector<int> drawn_numbers(int count) {
  // A count of zero or less skips the loop and gives an empty list.
  std::vector<int> numbers;
  std::uint32_t state = 0;
  for (int position = 1; position <= count; ++position) {
    // Unsigned arithmetic wraps modulo 2^32, and the sequence depends on that. Whatever the count,
    // the states begin 1, 134775814.
    state = state * 134775813u + 1u;
    // The upper half of the 64-bit product scales the state to 0 up to count - 1: for count 1000
    // the second state gives 134775814 * 1000 >> 32 = 31. Without widening before the
    // multiplication that upper half would be lost.
    numbers.push_back(static_cast<int>(
        (static_cast<std::uint64_t>(state) * static_cast<std::uint32_t>(count)) >> 32));
  }
  return numbers;
}

TEST(recursive_sort, start_screen_waits_behind_the_question) {
  const auto run = run_scripted("recursive_sort", "");
  EXPECT_EQ(run.exit_code, 255);
  EXPECT_EQ(run.row(1), "Rekursives Sortieren eines Feldes... Teil der Schulmathematik-Suite, C++");
  EXPECT_EQ(run.row(1).size(), 72u);
  EXPECT_EQ(run.row(2), std::string(72, '='));
  EXPECT_EQ(run.row(3), "");
  EXPECT_EQ(run.row(4), question.substr(0, question.size() - 1));
  // The prompt takes 59 columns with its space, so an answer would start in column 60.
  EXPECT_EQ(run.cursor(), "60,4");
  EXPECT_EQ(run.attribute(1, 1),
            attribute_of(colour::light_grey, colour::black));  // the start colours, none set
}

struct listing_case {
  const char* answer;
  std::vector<std::string> rows_from_6;
  // GoogleTest finds this through the argument's type and names a failing case by its answer
  // instead of dumping the struct's bytes.
  friend void PrintTo(const listing_case& c, std::ostream* out) { *out << c.answer; }
};

class recursive_sort_listing : public testing::TestWithParam<listing_case> {};

TEST_P(recursive_sort_listing, lists_them_sorted_from_row_6) {
  const auto& c = GetParam();
  const auto run = run_scripted("recursive_sort", std::string(c.answer) + "\r\r");
  EXPECT_EQ(run.exit_code, 0);
  EXPECT_EQ(run.row(4), question + c.answer);
  EXPECT_EQ(run.row(5), "");
  // The final Enter is echoed on the row after the list.
  EXPECT_TRUE(rows_are(run, 6, static_cast<int>(6 + c.rows_from_6.size()), c.rows_from_6));
  // Ten numbers fill rows 6 to 15, the cursor waits on row 16, and the final Enter takes it to row
  // 17 = 7 + 10.
  EXPECT_EQ(run.cursor(), "1," + std::to_string(7 + c.rows_from_6.size()));
}

// The count acts as a signed 16-bit value: 65546 - 65536 = 10 gives the list for 10, and 40000 -
// 65536 = -25536 lists nothing, just like -7.
INSTANTIATE_TEST_SUITE_P(
    worked_examples, recursive_sort_listing,
    testing::Values(listing_case{"10", {"0", "0", "1", "2", "2", "3", "3", "4", "6", "8"}},
                    listing_case{"5", {"0", "0", "1", "1", "4"}},
                    listing_case{"3", {"0", "0", "2"}}, listing_case{"2", {"0", "0"}},
                    listing_case{"1", {"0"}},
                    listing_case{"65546", {"0", "0", "1", "2", "2", "3", "3", "4", "6", "8"}},
                    listing_case{"0", {}}, listing_case{"-7", {}}, listing_case{"40000", {}}));

// Twenty numbers from row 6 reach row 25, and the line end after the last scrolls everything up by
// one: the heading is lost, its underline stands on row 1 and the list on rows 5 to 24.
TEST(recursive_sort, count_20_reaches_the_bottom_row_and_scrolls_once) {
  // Without the final Enter: the screen as the program waits for it.
  const auto run = run_scripted("recursive_sort", "20\r");
  const std::vector<std::string> sorted = {"0", "0", "1", "1", "1", "3",  "4",  "5",  "5",  "6",
                                           "6", "7", "7", "8", "9", "13", "15", "16", "17", "18"};
  EXPECT_EQ(run.exit_code, 255);
  EXPECT_EQ(run.row(1), std::string(72, '='));
  EXPECT_EQ(run.row(3), question + "20");
  EXPECT_EQ(run.row(4), "");
  for (int i = 0; i < 20; ++i) {
    EXPECT_EQ(run.row(5 + i), sorted[static_cast<std::size_t>(i)]) << "row " << 5 + i;
  }
  EXPECT_EQ(run.cursor(), "1,25");
}

TEST(recursive_sort, count_1000_nests_deeply_and_lists_the_sorted_numbers) {
  auto expected = drawn_numbers(1000);
  // Checks the helper itself first; ASSERT stops here, so a wrong formula is not mistaken for a
  // fault in the program's sorting.
  ASSERT_EQ(std::vector<int>(expected.begin(), expected.begin() + 6),
            (std::vector<int>{0, 31, 861, 202, 272, 671}));
  std::sort(expected.begin(), expected.end());
  ASSERT_EQ(std::vector<int>(expected.begin(), expected.begin() + 6),
            (std::vector<int>{0, 0, 0, 3, 3, 5}));

  const auto run = run_scripted("recursive_sort", "1000\r\r");
  EXPECT_EQ(run.exit_code, 0);
  // The last 23 numbers stand on rows 1 to 23; the final Enter was echoed on row 24.
  std::vector<std::string> last_rows;
  // Index 977 is 1000 - 23, the first number still visible.
  for (std::size_t i = 977; i < 1000; ++i) {
    last_rows.push_back(std::to_string(expected[i]));
  }
  EXPECT_TRUE(rows_are(run, 1, 24, last_rows));
}

TEST(recursive_sort, counts_above_1001_are_served_as_1001) {
  auto expected = drawn_numbers(1001);
  std::sort(expected.begin(), expected.end());
  const auto full = run_scripted("recursive_sort", "1001\r\r");
  EXPECT_EQ(full.exit_code, 0);
  EXPECT_EQ(full.row(23), std::to_string(expected.back()));
  for (const char* count : {"1002", "32767"}) {
    const auto larger = run_scripted("recursive_sort", std::string(count) + "\r\r");
    EXPECT_EQ(larger.exit_code, 0) << count;
    // The rows can match although the typed counts differ, because the line echoing the count has
    // long scrolled off.
    EXPECT_EQ(larger.rows, full.rows) << count;
  }
}

TEST(recursive_sort, unreadable_count_reports_106_below_its_line) {
  const auto run = run_scripted("recursive_sort", "abc\r\r");
  EXPECT_EQ(run.exit_code, 106);
  EXPECT_EQ(run.process_exit, 106);
  EXPECT_EQ(run.row(4), question + "abc");
  EXPECT_EQ(run.row(5), "Runtime error 106 at read_integer in recursive_sort.");
}

TEST(recursive_sort, empty_line_moves_the_list_down_and_rest_of_line_is_discarded) {
  // The first Enter only moves the cursor to row 5. There 3 is read and 20 dropped with its line,
  // so the last Enter still ends the program and the list starts on row 7 instead of 6.
  const auto run = run_scripted("recursive_sort", "\r3 20\r\r");
  EXPECT_EQ(run.exit_code, 0);
  EXPECT_EQ(run.row(4), question.substr(0, question.size() - 1));
  EXPECT_EQ(run.row(5), "3 20");
  EXPECT_EQ(run.row(6), "");
  EXPECT_EQ(run.row(7), "0");
  EXPECT_EQ(run.row(8), "0");
  EXPECT_EQ(run.row(9), "2");
  EXPECT_EQ(run.row(10), "");
}

}  // namespace
