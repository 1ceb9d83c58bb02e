/*
 * Types answers into the digit sum program and checks the result row, the colours and the line
 * editing. The answer is handled as text, so the parameterized suite can mix digits with signs,
 * letters, blanks and a dot. One Enter ends the answer and a second one the final wait; without
 * the second, the run stops with exit code 255.
 */
#include <gtest/gtest.h>

#include <string>

#include "console/colour.hpp"
#include "scripted_run.hpp"

namespace {

using console::attribute_of;
namespace colour = console::colour;

using suite_test::run_scripted;

constexpr int white_on_brown = attribute_of(colour::white, colour::brown);
// Cells that were cleared but not written afterwards keep the foreground found at start.
constexpr int start_colour_on_brown = attribute_of(colour::light_grey, colour::brown);

const std::string question = "Bitte geben Sie eine Zahl ein: ";

TEST(digit_sum, answer_12345_on_a_brown_screen) {
  const auto run = run_scripted("digit_sum", "12345\r");
  EXPECT_EQ(run.exit_code, 255);  // waiting for the final Enter
  EXPECT_EQ(run.row(1), question + "12345");
  EXPECT_EQ(run.row(2), "");
  EXPECT_EQ(run.row(3), "Quersumme ist: 15");
  EXPECT_EQ(run.cursor(), "1,4");
  EXPECT_EQ(run.attribute(1, 1), white_on_brown);
  // The prompt is 31 columns wide, so the first echoed digit lands in column 32.
  EXPECT_EQ(run.attribute(32, 1), white_on_brown);  // the echo
  EXPECT_EQ(run.attribute(17, 3), white_on_brown);
  // The screen was cleared brown before white was set.
  EXPECT_EQ(run.attribute(80, 1), start_colour_on_brown);
  EXPECT_EQ(run.attribute(80, 25), start_colour_on_brown);

  const auto ended = run_scripted("digit_sum", "12345\r\r");
  EXPECT_EQ(ended.exit_code, 0);
  EXPECT_EQ(ended.process_exit, 0);
}

TEST(digit_sum, an_erased_digit_leaves_a_blank_in_the_text_colour) {
  const auto run = run_scripted("digit_sum", "123\b");
  EXPECT_EQ(run.row(1), question + "12");
  // The 3 stood in column 34. A cell untouched since the clearing would have the start colour
  // instead of white.
  EXPECT_EQ(run.attribute(34, 1), white_on_brown);
  EXPECT_EQ(run.cursor(), "34,1");
}

struct sum_case {
  std::string answer;
  const char* result;
  friend void PrintTo(const sum_case& c, std::ostream* out) {
    *out << testing::PrintToString(c.answer);
  }
};

class digit_sums : public testing::TestWithParam<sum_case> {};

TEST_P(digit_sums, every_character_counts_on_its_own) {
  const auto& c = GetParam();
  const auto run = run_scripted("digit_sum", c.answer + "\r\r");
  EXPECT_EQ(run.exit_code, 0);
  EXPECT_EQ(run.row(3), c.result);
}

// Characters other than digits add nothing: 12a3 gives 1 + 2 + 3 = 6. Forty nines still fit on row
// 1, as 31 + 40 is 71, so the result stays in row 3.
INSTANTIATE_TEST_SUITE_P(
    answers, digit_sums,
    testing::Values(sum_case{"999", "Quersumme ist: 27"}, sum_case{"0", "Quersumme ist: 0"},
                    sum_case{"", "Quersumme ist: 0"}, sum_case{"-123", "Quersumme ist: 6"},
                    sum_case{"12a3", "Quersumme ist: 6"}, sum_case{"1.5", "Quersumme ist: 6"},
                    sum_case{" 4 2 ", "Quersumme ist: 6"}, sum_case{"abc", "Quersumme ist: 0"},
                    sum_case{"$12", "Quersumme ist: 3"}, sum_case{"+9", "Quersumme ist: 9"},
                    sum_case{std::string(40, '9'), "Quersumme ist: 360"}));

TEST(digit_sum, line_input_keeps_126_characters) {
  const auto run = run_scripted("digit_sum", std::string(130, '9') + "\r\r");
  EXPECT_EQ(run.exit_code, 0);
  // Of the 130 nines typed, 126 are kept: 80 - 31 = 49 on row 1 and 77 on row 2. The wrap moves
  // the result to row 4, and 126 * 9 is 1134.
  EXPECT_EQ(run.row(1), question + std::string(49, '9'));
  EXPECT_EQ(run.row(2), std::string(77, '9'));
  EXPECT_EQ(run.row(4), "Quersumme ist: 1134");
}

}  // namespace
