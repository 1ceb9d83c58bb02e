/*
 * Feeds two fractions to the fraction adder and checks the worked solution it prints on rows 8 to
 * 12: the fractions as typed, each one reduced, both over a common denominator, their sum, and the
 * reduced sum. The sums suite covers signs, zero numerators and 32-bit wrap-around, and the
 * failures suite checks on which row and in which function a run stops. Most scripts come from
 * keys_of, which adds the final Enter; a script without it leaves the program waiting with exit
 * code 255.
 */
#include <gtest/gtest.h>

#include <array>
#include <string>

#include "console/colour.hpp"
#include "scripted_run.hpp"

namespace {

using console::attribute_of;
namespace colour = console::colour;

using suite_test::run_scripted;

constexpr int yellow_on_blue = attribute_of(colour::yellow, colour::blue);
constexpr int white_on_blue = attribute_of(colour::white, colour::blue);

// Four answers with an Enter each, in the order the program asks for them, and one more Enter for
// the final wait.
std::string keys_of(const char* n1, const char* d1, const char* n2, const char* d2) {
  return std::string(n1) + "\r" + d1 + "\r" + n2 + "\r" + d2 + "\r\r";
}

// The fourth Enter ends the last answer, and no key is left for the final wait, so the cursor is
// seen on row 13 below the solution.
TEST(fraction_adder, one_half_plus_one_third_fills_every_row_in_its_colour) {
  const auto run = run_scripted("fraction_adder", "1\r2\r1\r3\r");
  EXPECT_EQ(run.exit_code, 255);  // waiting for the final Enter
  std::string bars_27;
  std::string bars_26;
  // The title with its blanks is 27 columns wide, an odd number, so the bars cannot be equal: 27 +
  // 27 + 26 = 80.
  for (int i = 0; i < 27; ++i) {
    bars_27 += "▒";
    bars_26 += i < 26 ? "▒" : "";
  }
  EXPECT_EQ(run.row(1), bars_27 + " Talvek's Bruch - Addierer " + bars_26);
  // rows counts from 0, row() from 1. The size is compared with the 80 columns, not with the bytes
  // of the text, in which a bar character takes three in UTF-8.
  EXPECT_EQ(run.rows[0].size(), 80u);
  EXPECT_EQ(run.row(2), "");
  EXPECT_EQ(run.row(3), "Geben Sie Zähler 1 ein: 1");
  EXPECT_EQ(run.row(4), "Geben Sie Nenner 1 ein: 2");
  EXPECT_EQ(run.row(5), "Geben Sie Zähler 2 ein: 1");
  EXPECT_EQ(run.row(6), "Geben Sie Nenner 2 ein: 3");
  EXPECT_EQ(run.row(7), "");
  EXPECT_EQ(run.row(8), "   1/2 + 1/3");
  EXPECT_EQ(run.row(9), " = 1/2 + 1/3");
  EXPECT_EQ(run.row(10), " = 3/6 + 2/6");
  EXPECT_EQ(run.row(11), " = 5/6");
  EXPECT_EQ(run.row(12), " = 5/6");
  EXPECT_EQ(run.cursor(), "1,13");
  EXPECT_EQ(run.attribute(1, 1), yellow_on_blue);
  EXPECT_EQ(run.attribute(80, 1), yellow_on_blue);
  EXPECT_EQ(run.attribute(1, 3), white_on_blue);
  EXPECT_EQ(run.attribute(25, 6), white_on_blue);  // the echoed answer
  EXPECT_EQ(run.attribute(4, 8), yellow_on_blue);
  EXPECT_EQ(run.attribute(2, 12), yellow_on_blue);
  EXPECT_EQ(
      run.attribute(80, 25),
      attribute_of(colour::light_grey, colour::blue));  // blue since the clear, before any colour

  const auto ended = run_scripted("fraction_adder", keys_of("1", "2", "1", "3"));
  EXPECT_EQ(ended.exit_code, 0);
  EXPECT_EQ(ended.process_exit, 0);
}

struct sum_case {
  std::array<const char*, 4> answers;
  std::array<const char*, 5> rows_8_to_12;
  friend void PrintTo(const sum_case& c, std::ostream* out) { *out << c.rows_8_to_12[0]; }
};

// Signs are not normalised, because a fraction is divided by a gcd that may be negative. For -1/2
// the remainders lead to a gcd of -1 and the fraction becomes 1/-2, whereas 1/-6 has a gcd of 1
// and stays as it is. A maintainer who changes the order or sign of the gcd changes these rows.
class fraction_sums : public testing::TestWithParam<sum_case> {};

// The five rows are compared together, so a case fails if just one intermediate step differs, even
// when the final sum is right.
TEST_P(fraction_sums, rows_8_to_12) {
  const auto& c = GetParam();
  const auto& a = c.answers;
  const auto run = run_scripted("fraction_adder", keys_of(a[0], a[1], a[2], a[3]));
  EXPECT_EQ(run.exit_code, 0);
  EXPECT_TRUE(rows_are(run, 8, 12, {c.rows_8_to_12.begin(), c.rows_8_to_12.end()}));
}

INSTANTIATE_TEST_SUITE_P(
    worked_examples, fraction_sums,
    testing::Values(
        sum_case{{"2", "4", "3", "6"},
                 {"   2/4 + 3/6", " = 1/2 + 1/2", " = 1/2 + 1/2", " = 2/2", " = 1/1"}},
        sum_case{{"1", "6", "1", "3"},
                 {"   1/6 + 1/3", " = 1/6 + 1/3", " = 1/6 + 2/6", " = 3/6", " = 1/2"}},
        sum_case{{"5", "3", "7", "3"},
                 {"   5/3 + 7/3", " = 5/3 + 7/3", " = 5/3 + 7/3", " = 12/3", " = 4/1"}},
        sum_case{{"0", "5", "1", "3"},
                 {"   0/5 + 1/3", " = 0/1 + 1/3", " = 0/3 + 1/3", " = 1/3", " = 1/3"}},
        sum_case{{"-1", "2", "1", "3"},
                 {"   -1/2 + 1/3", " = 1/-2 + 1/3", " = 3/-6 + -2/-6", " = 1/-6", " = 1/-6"}},
        sum_case{{"1", "-2", "1", "-3"},
                 {"   1/-2 + 1/-3", " = 1/-2 + 1/-3", " = 3/-6 + 2/-6", " = 5/-6", " = -5/6"}},
        sum_case{{"1", "2", "-1", "2"},
                 {"   1/2 + -1/2", " = 1/2 + 1/-2", " = 1/2 + -1/2", " = 0/2", " = 0/1"}},
        sum_case{{"5", "-6", "1", "1"},
                 {"   5/-6 + 1/1", " = -5/6 + 1/1", " = -5/6 + 6/6", " = 1/6", " = 1/6"}},
        // The common denominator 65536 * 65537 wraps to 65536.
        sum_case{{"1", "65536", "1", "65537"},
                 {"   1/65536 + 1/65537", " = 1/65536 + 1/65537", " = 1/65536 + 0/65536",
                  " = 1/65536", " = 1/65536"}},
        // The sum of the numerators wraps to the most negative value.
        sum_case{{"2147483647", "1", "1", "1"},
                 {"   2147483647/1 + 1/1", " = 2147483647/1 + 1/1", " = 2147483647/1 + 1/1",
                  " = -2147483648/1", " = -2147483648/1"}},
        // Hexadecimal answers, and the rest of a line discarded.
        sum_case{
            {"$10", "1 2", "1", "$20"},
            {"   16/1 + 1/32", " = 16/1 + 1/32", " = 512/32 + 1/32", " = 513/32", " = 513/32"}}));

struct failure_case {
  std::array<const char*, 4> answers;
  // Answers are typed on rows 3 to 6 and a refused one is reported on the next row, so a bad first
  // answer gives 4 and a bad fourth gives 7. Division errors appear on row 9, below the typed
  // fractions.
  int report_row;
  const char* report;
  int exit_code;
  friend void PrintTo(const failure_case& c, std::ostream* out) { *out << c.report; }
};

class fraction_failures : public testing::TestWithParam<failure_case> {};

TEST_P(fraction_failures, stop_with_the_report_on_its_row) {
  const auto& c = GetParam();
  const auto& a = c.answers;
  const auto run = run_scripted("fraction_adder", keys_of(a[0], a[1], a[2], a[3]));
  EXPECT_EQ(run.exit_code, c.exit_code);
  EXPECT_EQ(run.process_exit, c.exit_code);
  EXPECT_EQ(run.row(c.report_row), c.report);
  EXPECT_EQ(run.row(c.report_row + 1), "");
}

// Row 9 must hold the report alone, even when the second denominator is the zero one, so both
// fractions are reduced before that row is begun. For -2147483648/5 the remainders -3, 2, -1 give
// a gcd of -1, and the quotient 2147483648 does not fit into 32 bits, hence the stop in
// reduce_fraction and not in gcd_of.
INSTANTIATE_TEST_SUITE_P(
    errors, fraction_failures,
    testing::Values(
        failure_case{{"1", "0", "1", "2"}, 9, "Runtime error 200 at division in gcd_of.", 200},
        failure_case{{"1", "2", "3", "0"}, 9, "Runtime error 200 at division in gcd_of.", 200},
        // A remainder of -2147483648 by -1, and a quotient by a divisor of -1.
        failure_case{
            {"-2147483648", "-1", "1", "2"}, 9, "Runtime error 200 at division in gcd_of.", 200},
        failure_case{{"-2147483648", "5", "1", "2"},
                     9,
                     "Runtime error 200 at division in reduce_fraction.",
                     200},
        failure_case{
            {"1.5", "2", "1", "3"}, 4, "Runtime error 106 at read_integer in fraction_adder.", 106},
        failure_case{{"1", "2", "1", "2147483648"},
                     7,
                     "Runtime error 106 at read_integer in fraction_adder.",
                     106}));

// Row 8 is written before anything is divided, so the zero denominator can still be seen above the
// report.
TEST(fraction_adder, typed_fractions_stand_before_a_division_by_zero) {
  const auto run = run_scripted("fraction_adder", keys_of("1", "0", "1", "2"));
  EXPECT_EQ(run.row(8), "   1/0 + 1/2");
}

// The empty line is skipped as an answer but takes up a row: the 1 is echoed on row 4, and the
// later rows stand one lower than usual, with the reduced sum on row 13 and not on row 12.
TEST(fraction_adder, empty_line_moves_the_later_rows_down) {
  const auto run = run_scripted("fraction_adder", "\r1\r2\r1\r3\r\r");
  EXPECT_EQ(run.exit_code, 0);
  EXPECT_EQ(run.row(3), "Geben Sie Zähler 1 ein:");
  EXPECT_EQ(run.row(4), "1");
  EXPECT_EQ(run.row(5), "Geben Sie Nenner 1 ein: 2");
  EXPECT_EQ(run.row(9), "   1/2 + 1/3");
  EXPECT_EQ(run.row(13), " = 5/6");
}

}  // namespace
