/*
 * Runs the digit sum program with scripted keys and checks what it leaves on the screen: text by
 * row, colours by column and row, the cursor and the exit code. The program asks for a count,
 * lists that many drawn numbers, waits for Enter, then lists their digit sums and how many lie
 * under 20. The draws follow the clock, so the tests pin it; under the shared fixed clock they
 * begin 3907, 4139, 4088, and longer runs extend that sequence. Keys are used up in order: the
 * count, Enter at the announcement, and a last Enter to leave.
 */
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "console/colour.hpp"
#include "scripted_run.hpp"

namespace {

using console::attribute_of;
namespace colour = console::colour;

using suite_test::run_scripted;

constexpr int white_on_blue = attribute_of(colour::white, colour::blue);
constexpr int yellow_on_blue = attribute_of(colour::yellow, colour::blue);
constexpr int light_red_on_blue = attribute_of(colour::light_red, colour::blue);

// The trailing blank matters: typed answers are expected directly after it, as in question + "3".
const std::string question = "Bitte geben Sie n ≤ 1000 ein: ";
const std::string announcement = "Jetzt folgen die Quersummen: ( <RETURN> drücken... )";
const std::map<std::string, std::string> fixed_clock = {{"CONSOLE_CLOCK", "13:45:30.25"}};

std::string result_line(int count) {
  return "Es gibt " + std::to_string(count) + " Zahlen mit einer Quersumme unter 20.";
}

TEST(digit_sum_table, first_screen_asks_in_white_on_blue) {
  const auto run = run_scripted("digit_sum_table", "", fixed_clock);
  EXPECT_EQ(run.exit_code, 255);
  // Rows are read without trailing blanks, so the question's last byte is cut off; the cursor in
  // column 31 shows that the blank was written.
  EXPECT_EQ(run.row(1), question.substr(0, question.size() - 1));
  EXPECT_EQ(run.attribute(1, 1), white_on_blue);
  EXPECT_EQ(run.attribute(80, 25), white_on_blue);
  EXPECT_EQ(run.cursor(), "31,1");
}

TEST(digit_sum_table, three_numbers_at_the_fixed_clock) {
  const auto run = run_scripted("digit_sum_table", "3\r\r", fixed_clock);
  EXPECT_EQ(run.exit_code, 255);  // waiting for the final Enter
  EXPECT_EQ(run.row(1), question + "3");
  EXPECT_EQ(run.row(2), "");
  // Numbers take eight columns each and sums four, right-aligned, so the third number ends in
  // column 24 and the third sum in column 12.
  EXPECT_EQ(run.row(3), "    3907    4139    4088");
  EXPECT_EQ(run.row(4), "");
  EXPECT_EQ(run.row(5), announcement);
  EXPECT_EQ(run.row(6), "");
  EXPECT_EQ(run.row(7), "  19  17  20");
  EXPECT_EQ(run.row(8), "");
  // The limit is strict: of the sums 19, 17 and 20 only the first two count.
  EXPECT_EQ(run.row(9), result_line(2));
  EXPECT_EQ(run.cursor(), "1,10");
  // Column 5 holds the first digit of 3907; 8, 16 and 24 hold the last digit of each number.
  for (const int column : {5, 8, 16, 24}) {
    EXPECT_EQ(run.attribute(column, 3), yellow_on_blue) << "column " << column;
  }
  EXPECT_EQ(run.attribute(1, 5), white_on_blue);
  EXPECT_EQ(run.attribute(4, 7), light_red_on_blue);
  EXPECT_EQ(run.attribute(12, 7), light_red_on_blue);
  EXPECT_EQ(run.attribute(1, 9), yellow_on_blue);

  const auto ended = run_scripted("digit_sum_table", "3\r\r\r", fixed_clock);
  EXPECT_EQ(ended.exit_code, 0);
  EXPECT_EQ(ended.process_exit, 0);
}

TEST(digit_sum_table, twelve_numbers_coloured_by_size) {
  const auto run = run_scripted("digit_sum_table", "12\r\r\r", fixed_clock);
  EXPECT_EQ(run.exit_code, 0);
  EXPECT_EQ(run.row(3),
            "    3907    4139    4088    3281    8253    4247    3648    9905    1175    3306");
  EXPECT_EQ(run.row(4), "    7364    7407");
  EXPECT_EQ(run.row(6), announcement);
  EXPECT_EQ(run.row(8), "  19  17  20  14  18  17  21  23  14  12  20  18");
  // Four of the twelve sums drop out: 20, 21, 23 and 20.
  EXPECT_EQ(run.row(10), result_line(8));
  // Light red from 5000 on: 8253, 9905, 7364 and 7407.
  const int colours_row_3[] = {yellow_on_blue,    yellow_on_blue, yellow_on_blue, yellow_on_blue,
                               light_red_on_blue, yellow_on_blue, yellow_on_blue, light_red_on_blue,
                               yellow_on_blue,    yellow_on_blue};
  for (int i = 0; i < 10; ++i) {
    EXPECT_EQ(run.attribute(8 * i + 8, 3), colours_row_3[i]) << "number " << i + 1;
  }
  EXPECT_EQ(run.attribute(8, 4), light_red_on_blue);
  EXPECT_EQ(run.attribute(16, 4), light_red_on_blue);
}

// 5000 is the first large number: clocks that draw 4999 and 5000 early show both sides.
TEST(digit_sum_table, numbers_from_5000_are_light_red) {
  const struct {
    const char* clock;
    const char* keys;
    int column, row;
    const char* numbers;
    int colour;
  } cases[] = {
      {"13:43:19.00", "3\r\r", 24, 3, "    2375    7295    4999", yellow_on_blue},
      {"13:45:34.50", "17\r\r", 56, 4, "    1303    2552    3359    6351    5139    9685    5000",
       light_red_on_blue},
  };
  for (const auto& c : cases) {
    const auto run = run_scripted("digit_sum_table", c.keys, {{"CONSOLE_CLOCK", c.clock}});
    EXPECT_EQ(run.row(c.row), c.numbers) << c.clock;
    EXPECT_EQ(run.attribute(c.column, c.row), c.colour) << c.clock;
  }
}

// 1000 numbers is the most: taken at once, the table scrolls and the count ends it.
TEST(digit_sum_table, a_count_of_1000_is_taken) {
  const auto run = run_scripted("digit_sum_table", "1000\r\r\r", fixed_clock);
  EXPECT_EQ(run.exit_code, 0);
  // The count line stands on row 24 with the cursor below it; the final Enter then scrolls it up
  // to row 23.
  EXPECT_EQ(run.row(23), result_line(579));
}

TEST(digit_sum_table, counts_above_1000_are_asked_again_on_the_next_row) {
  // 70000 keeps its low 16 bits, 4464, which is still above 1000 and so is refused too. The two
  // extra questions push the table from row 3 to row 5 and the count line from row 9 to row 11.
  const auto run = run_scripted("digit_sum_table", "1001\r70000\r3\r\r\r", fixed_clock);
  EXPECT_EQ(run.exit_code, 0);
  EXPECT_EQ(run.row(1), question + "1001");
  EXPECT_EQ(run.row(2), question + "70000");
  EXPECT_EQ(run.row(3), question + "3");
  EXPECT_EQ(run.row(5), "    3907    4139    4088");
  EXPECT_EQ(run.row(11), result_line(2));
}

// Counts of 0 and below (100000 keeps the low 16 bits, -31072) draw nothing.
class digit_sum_table_no_numbers : public testing::TestWithParam<const char*> {};

TEST_P(digit_sum_table_no_numbers, lists_nothing_and_counts_0) {
  const auto run = run_scripted("digit_sum_table", std::string(GetParam()) + "\r\r\r", fixed_clock);
  EXPECT_EQ(run.exit_code, 0);
  // Rows 3 and 7 stay blank but are still used up, so the announcement and the count line stand
  // where they do for three numbers.
  for (const int row : {2, 3, 4, 6, 7, 8}) {
    EXPECT_EQ(run.row(row), "") << "row " << row;
  }
  EXPECT_EQ(run.row(5), announcement);
  EXPECT_EQ(run.row(9), result_line(0));
}

INSTANTIATE_TEST_SUITE_P(counts, digit_sum_table_no_numbers, testing::Values("0", "-5", "100000"));

TEST(digit_sum_table, count_65537_keeps_its_low_16_bits) {
  const auto run = run_scripted("digit_sum_table", "65537\r\r\r", fixed_clock);
  EXPECT_EQ(run.row(3), "    3907");
  EXPECT_EQ(run.row(7), "  19");
  EXPECT_EQ(run.row(9), result_line(1));
}

TEST(digit_sum_table, ten_numbers_fill_a_row_and_wrap) {
  const auto run = run_scripted("digit_sum_table", "10\r\r\r", fixed_clock);
  EXPECT_EQ(run.row(3).size(), 80u);
  // Ten numbers of eight columns fill all 80, which already moves the cursor to row 4; the line
  // ends that follow put the announcement on row 6 instead of row 5.
  EXPECT_EQ(run.row(4), "");
  EXPECT_EQ(run.row(5), "");
  EXPECT_EQ(run.row(6), announcement);
  EXPECT_EQ(run.row(8), "  19  17  20  14  18  17  21  23  14  12");
  EXPECT_EQ(run.row(9), "");
  EXPECT_EQ(run.row(10), result_line(7));
}

TEST(digit_sum_table, twenty_sums_fill_a_row_and_two_empty_rows_follow) {
  const auto run = run_scripted("digit_sum_table", "20\r\r\r", fixed_clock);
  EXPECT_EQ(run.exit_code, 0);
  EXPECT_EQ(run.row(7), announcement);
  EXPECT_EQ(run.row(9).size(), 80u);
  // Twenty sums of four columns fill row 9 and wrap in the same way, so the count line comes on
  // row 12. Only its start is compared, leaving the number itself unchecked here.
  EXPECT_EQ(run.row(10), "");
  EXPECT_EQ(run.row(11), "");
  EXPECT_EQ(run.row(12).substr(0, 8), "Es gibt ");
}

TEST(digit_sum_table, unreadable_count_reports_106_below_its_line) {
  const auto run = run_scripted("digit_sum_table", "abc\r", fixed_clock);
  EXPECT_EQ(run.exit_code, 106);
  EXPECT_EQ(run.process_exit, 106);
  EXPECT_EQ(run.row(1), question + "abc");
  EXPECT_EQ(run.row(2), "Runtime error 106 at read_integer in digit_sum_table.");
}

}  // namespace
