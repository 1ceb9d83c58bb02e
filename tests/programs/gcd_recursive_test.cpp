/*
 * Checks the recursive gcd program by typing two numbers and reading the screen it leaves. The
 * results suite fixes the sign of the gcd, the cut to 16 bits and the division errors, all on row
 * 8. The other tests cover colours, the final wait, refused input, skipped lines and a break key.
 */
#include <gtest/gtest.h>

#include "console/colour.hpp"
#include "scripted_run.hpp"

namespace {

using console::attribute_of;
namespace colour = console::colour;

using suite_test::run_scripted;

constexpr int yellow = attribute_of(colour::yellow, colour::black);
constexpr int white = attribute_of(colour::white, colour::black);

TEST(gcd_recursive, first_example_fills_every_row_in_its_colour) {
  const auto run = run_scripted("gcd_recursive", "12\r18\r\r");
  EXPECT_EQ(run.exit_code, 0);
  EXPECT_EQ(run.process_exit, 0);
  EXPECT_EQ(run.row(1), "Berechnung des ggT [REKURSIV]");
  EXPECT_EQ(run.row(2), "");
  EXPECT_EQ(run.row(3), "");
  EXPECT_EQ(run.row(4), "Bitte a eingeben: 12");
  EXPECT_EQ(run.row(5), "");
  EXPECT_EQ(run.row(6), "Bitte b eingeben: 18");
  EXPECT_EQ(run.row(7), "");
  EXPECT_EQ(run.row(8), "ggT = 6");
  EXPECT_EQ(run.row(9), "");
  // Row 25 is filled although the program waits on row 9, so the final Enter moves the cursor to
  // row 10 and nothing scrolls.
  EXPECT_EQ(run.row(25).size(), 49u);
  EXPECT_EQ(run.attribute(1, 1), yellow);
  EXPECT_EQ(run.attribute(1, 25), yellow);
  EXPECT_EQ(run.attribute(1, 4), white);
  EXPECT_EQ(run.attribute(1, 8), white);
  EXPECT_EQ(run.cursor(), "1,10");  // after the final Enter on row 9
}

// Exit code 255 comes with the message "input ended" on standard error: the script ran out while
// the program waited for a key.
TEST(gcd_recursive, waits_on_row_9_for_the_final_enter) {
  const auto run = run_scripted("gcd_recursive", "12\r18\r");
  EXPECT_EQ(run.exit_code, 255);
  EXPECT_EQ(run.cursor(), "1,9");
  EXPECT_NE(run.standard_error.find("input ended"), std::string::npos);
}

struct result_case {
  const char* keys;
  const char* row_8;
  int exit_code;
  friend void PrintTo(const result_case& c, std::ostream* out) {
    *out << testing::PrintToString(c.keys);
  }
};

// The result is the last divisor that leaves no remainder, sign included: 12 and -18 give the
// remainders 12, -6, 0 and so -6, while -12 and 18 end at 6. Inputs are cut to signed 16 bits:
// 70000 becomes 4464, whose gcd with 1000 is 8.
class gcd_results : public testing::TestWithParam<result_case> {};

TEST_P(gcd_results, row_8_and_exit_code) {
  const auto& c = GetParam();
  const auto run = run_scripted("gcd_recursive", c.keys);
  // On a division error the label "ggT = " is already on the row and the report follows it there.
  EXPECT_EQ(run.row(8), c.row_8) << c.keys;
  EXPECT_EQ(run.exit_code, c.exit_code) << c.keys;
  EXPECT_EQ(run.process_exit, c.exit_code) << c.keys;
}

INSTANTIATE_TEST_SUITE_P(
    worked_examples, gcd_results,
    testing::Values(
        result_case{"18\r12\r\r", "ggT = 6", 0}, result_case{"17\r5\r\r", "ggT = 1", 0},
        result_case{"100\r75\r\r", "ggT = 25", 0},
        result_case{"32767\r32767\r\r", "ggT = 32767", 0}, result_case{"0\r7\r\r", "ggT = 7", 0},
        result_case{"-12\r18\r\r", "ggT = 6", 0}, result_case{"12\r-18\r\r", "ggT = -6", 0},
        result_case{"-12\r-18\r\r", "ggT = -6", 0}, result_case{"70000\r1000\r\r", "ggT = 8", 0},
        result_case{"40000\r-25536\r\r", "ggT = -25536", 0},
        result_case{"28657\r17711\r\r", "ggT = 1", 0}, result_case{"$1F\r-$1F\r\r", "ggT = -31", 0},
        result_case{"7\r0\r", "ggT = Runtime error 200 at division in ggt.", 200},
        result_case{"0\r0\r", "ggT = Runtime error 200 at division in ggt.", 200},
        result_case{"-32768\r-1\r", "ggT = Runtime error 200 at division in ggt.", 200},
        result_case{"-1\r-32768\r", "ggT = Runtime error 200 at division in ggt.", 200}));

TEST(gcd_recursive, unreadable_answer_reports_106_below_its_line) {
  const auto run = run_scripted("gcd_recursive", "abc\r18\r\r");
  EXPECT_EQ(run.exit_code, 106);
  EXPECT_EQ(run.row(4), "Bitte a eingeben: abc");
  EXPECT_EQ(run.row(5), "Runtime error 106 at read_integer in gcd_recursive.");
  EXPECT_EQ(run.row(6), "");
}

// The 18 behind the 12 does not answer the question for b, which is still asked and needs its own
// line.
TEST(gcd_recursive, empty_line_moves_later_rows_down_and_rest_of_line_is_discarded) {
  const auto run = run_scripted("gcd_recursive", "\r12 18\r18\r\r");
  EXPECT_EQ(run.exit_code, 0);
  EXPECT_EQ(run.row(4), "Bitte a eingeben:");
  EXPECT_EQ(run.row(5), "12 18");
  EXPECT_EQ(run.row(7), "Bitte b eingeben: 18");
  EXPECT_EQ(run.row(9), "ggT = 6");
}

// The break ends the run during the read, without waiting for an Enter, and the cursor moves to
// the next row.
TEST(gcd_recursive, ctrl_break_while_typing_ends_with_caret_c) {
  const auto run = run_scripted("gcd_recursive", "12\x03");
  EXPECT_EQ(run.exit_code, 255);
  EXPECT_EQ(run.row(4), "Bitte a eingeben: 12^C");
  EXPECT_EQ(run.cursor(), "1,5");
}

}  // namespace
