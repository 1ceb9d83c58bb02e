/*
 * Runs the alternating_sum program on scripted keys, where \r is Enter, and compares the screen it
 * leaves and its exit code, in one test also colours, cursor and elapsed time. The first Enter
 * after a number hands in the answer, and one more answers the closing wait. A script that stops
 * short of that last Enter ends with exit code 255, with the finished screen still there to
 * compare.
 */
#include <gtest/gtest.h>

#include <string>

#include "console/colour.hpp"
#include "scripted_run.hpp"

namespace {

using console::attribute_of;
namespace colour = console::colour;

using suite_test::run_scripted;

constexpr int yellow_on_blue = attribute_of(colour::yellow, colour::blue);
constexpr int white_on_blue = attribute_of(colour::white, colour::blue);

constexpr const char* question = "Bis zu welcher natürlichen Zahl (n) soll aufsummiert werden? ";

std::string closing_sentence(const std::string& n) {
  return "Dies war die alternierende Summe aller Zahlen von 1 bis " + n + ".";
}

TEST(alternating_sum, six_fills_every_row_in_its_colour) {
  const auto run = run_scripted("alternating_sum", "6\r");
  EXPECT_EQ(run.exit_code, 255) << "waits for the final Enter";
  EXPECT_EQ(run.row(1),
            "▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒ Talvek's Alternierende Summen ▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒");
  EXPECT_EQ(run.row(2), "");
  EXPECT_EQ(run.row(3), "Dieses Programm berechnet alternierende Summenfolgen bis zu einer");
  EXPECT_EQ(run.row(4), "eingegebenen Zahl n. Das bedeutet z.B. 1 + 2 - 3 + 4 - 5 + 6 ....");
  EXPECT_EQ(run.row(5), "");
  EXPECT_EQ(run.row(6), std::string(question) + "6");
  EXPECT_EQ(run.row(7), "");
  EXPECT_EQ(run.row(8), "");
  EXPECT_EQ(run.row(9), " s = -3");
  EXPECT_EQ(run.row(10), "");
  EXPECT_EQ(run.row(11), closing_sentence("6"));
  // Only the length of this row is checked, in bytes, not its wording.
  EXPECT_EQ(run.row(12).size(), 29u);
  EXPECT_EQ(run.row(13), "");
  EXPECT_EQ(run.cursor(), "1,13");
  EXPECT_EQ(run.elapsed_ms, 500u);

  EXPECT_EQ(run.attribute(1, 1), yellow_on_blue);
  EXPECT_EQ(run.attribute(80, 1), yellow_on_blue);
  EXPECT_EQ(run.attribute(1, 3), yellow_on_blue);
  EXPECT_EQ(run.attribute(1, 4), yellow_on_blue);
  EXPECT_EQ(run.attribute(1, 6), white_on_blue);
  EXPECT_EQ(run.attribute(2, 9), yellow_on_blue);
  EXPECT_EQ(run.attribute(1, 11), white_on_blue);
  EXPECT_EQ(run.attribute(1, 12), white_on_blue);
  // The background sits above the lower four bits of an attribute, so the shift leaves 1 for blue,
  // here in a corner cell far below the last row of text.
  EXPECT_EQ(run.attribute(80, 25) >> 4, 1) << "the whole screen is blue";

  const auto ended = run_scripted("alternating_sum", "6\r\r");
  EXPECT_EQ(ended.exit_code, 0);
  EXPECT_EQ(ended.process_exit, 0);
}

// PrintTo makes GoogleTest show a case by its answer instead of the raw bytes of the struct.
struct sum_case {
  const char* answer;
  const char* result_row;
  friend void PrintTo(const sum_case& c, std::ostream* out) { *out << c.answer; }
};

class sums : public testing::TestWithParam<sum_case> {};

TEST_P(sums, result_row_and_closing_sentence) {
  const auto& c = GetParam();
  const auto run = run_scripted("alternating_sum", std::string(c.answer) + "\r\r");
  EXPECT_EQ(run.exit_code, 0);
  EXPECT_EQ(run.row(9), c.result_row);
  EXPECT_EQ(run.row(11), closing_sentence(c.answer));
}

// Each pair such as 1 - 2 or 3 - 4 adds -1, so an even n gives -n/2 (100 gives -50) and an odd n
// gives (n + 1)/2 (99 gives -49 + 99 = 50). Zero and negative answers sum nothing.
INSTANTIATE_TEST_SUITE_P(worked_examples, sums,
                         testing::Values(sum_case{"5", " s = 3"}, sum_case{"1", " s = 1"},
                                         sum_case{"2", " s = -1"}, sum_case{"100", " s = -50"},
                                         sum_case{"99", " s = 50"}, sum_case{"0", " s = 0"},
                                         sum_case{"-4", " s = 0"},
                                         sum_case{"-2147483648", " s = 0"},
                                         // Every term summed, up to the top of the range.
                                         sum_case{"2147483647", " s = 1073741824"}));

// The answer's row moves down, the result row does not: the cursor is put on row 8 first.
TEST(alternating_sum, empty_line_before_the_answer_keeps_the_result_on_row_9) {
  // The first Enter makes an empty line, which the number reader passes over, so the answer is
  // echoed on row 7. Of "6 9" only the 6 counts; the rest of that line is dropped, and the last
  // Enter is left for the closing wait.
  const auto run = run_scripted("alternating_sum", "\r6 9\r\r");
  EXPECT_EQ(run.row(6), "Bis zu welcher natürlichen Zahl (n) soll aufsummiert werden?");
  EXPECT_EQ(run.row(7), "6 9");
  EXPECT_EQ(run.row(8), "");
  EXPECT_EQ(run.row(9), " s = -3");
  EXPECT_EQ(run.row(11), closing_sentence("6"));
}

// The run ends while the answer is being read, so the second Enter plays no part and both exit
// codes are 106.
TEST(alternating_sum, unreadable_answer_ends_with_106_below_its_line) {
  const auto run = run_scripted("alternating_sum", "abc\r\r");
  EXPECT_EQ(run.exit_code, 106);
  EXPECT_EQ(run.process_exit, 106);
  EXPECT_EQ(run.row(6), std::string(question) + "abc");
  EXPECT_EQ(run.row(7), "Runtime error 106 at read_integer in alternating_sum.");
  EXPECT_EQ(run.row(8), "");
}

}  // namespace
