/*
 * Runs the factorial program on scripted keys and checks the screen, cursor, colours and exit
 * codes it leaves. A script that ends before the program does gives exit code 255, so such runs
 * show the screen while the program still waits. Adding the final Enter scrolls everything up one
 * row, which is why the same result is expected on row 3 in one test and on row 2 in another.
 * Parameterised cases pair an answer with its row 2 and exit code, for results and runtime errors
 * alike.
 */
#include <gtest/gtest.h>

#include <string>

#include "console/colour.hpp"
#include "scripted_run.hpp"

namespace {

using console::attribute_of;
namespace colour = console::colour;

using suite_test::run_scripted;

// These are 49 characters, so a cursor left right behind them on row 25 stands in column 50.
constexpr const char* credit_line = "Teil einer Suite aus 15 Mathematikprogrammen, C++";

TEST(factorial, ten_shows_question_result_and_credit_line_then_waits_after_the_credit) {
  const auto run = run_scripted("factorial", "10\r");
  EXPECT_EQ(run.exit_code, 255);  // still waiting for the final Enter
  EXPECT_EQ(run.row(1), "Bitte n eingeben: 10");
  EXPECT_EQ(run.row(2), "");
  EXPECT_EQ(run.row(3), "Fakultät n! = 3628800");
  EXPECT_TRUE(rows_are(run, 4, 24, {}));
  EXPECT_EQ(run.row(25), credit_line);
  EXPECT_EQ(run.cursor(), "50,25");
}

// The last Enter is typed on the bottom row, so the screen has to scroll: the question on row 1 is
// lost, the result moves from row 3 to row 2, and the credit with the echoed "ok" from row 25 to
// row 24.
TEST(factorial, final_enter_on_row_25_scrolls_the_screen_up_one_row) {
  const auto run = run_scripted("factorial", "10\rok\r", {{"CONSOLE_ATTRIBUTE", "0x1E"}});
  EXPECT_EQ(run.exit_code, 0);
  EXPECT_EQ(run.process_exit, 0);
  EXPECT_EQ(run.row(1), "");
  EXPECT_EQ(run.row(2), "Fakultät n! = 3628800");
  EXPECT_EQ(run.row(24), std::string(credit_line) + "ok");
  EXPECT_EQ(run.row(25), "");
  EXPECT_EQ(run.cursor(), "1,25");
  // The program sets no colour: its text, and the row scrolled in, keep the start colours.
  constexpr int yellow_on_blue = attribute_of(colour::yellow, colour::blue);
  // First and last character of the result, first and last of the credit, then the start of the
  // fresh bottom row.
  for (const auto& [column, row] : {std::pair{1, 2}, {21, 2}, {1, 24}, {49, 24}, {1, 25}}) {
    EXPECT_EQ(run.attribute(column, row), yellow_on_blue) << column << "," << row;
  }
}

struct outcome_case {
  const char* answer;
  const char* row_2;  // the result after the final scroll, or the report below the question
  int exit_code;
  // GoogleTest picks this friend up by argument-dependent lookup and names a failing case by its
  // quoted answer; without it the raw bytes of the struct would be printed.
  friend void PrintTo(const outcome_case& c, std::ostream* out) {
    *out << testing::PrintToString(c.answer);
  }
};

// Expected values for fractional n fit a product that steps down by 1 and stops below 2: 4.5 gives
// 4.5 * 3.5 * 2.5 = 39.375, shown as 39, while 2.5 is shown as 3 and 1.5 gives 1.
class factorial_outcomes : public testing::TestWithParam<outcome_case> {};

TEST_P(factorial_outcomes, row_2_of_the_final_screen) {
  const auto& c = GetParam();
  const auto run = run_scripted("factorial", std::string(c.answer) + "\r\r");
  EXPECT_EQ(run.row(2), c.row_2);
  EXPECT_EQ(run.exit_code, c.exit_code);
  EXPECT_EQ(run.process_exit, c.exit_code);
  // A result has gone through the final scroll, so the credit is on row 24. An error stops the run
  // earlier: the question is still on row 1 and no credit is written.
  if (c.exit_code == 0) {
    EXPECT_EQ(run.row(24), credit_line);
  } else {
    EXPECT_EQ(run.row(1), "Bitte n eingeben: " + std::string(c.answer));
    EXPECT_TRUE(rows_are(run, 3, 25, {}));
  }
}

constexpr const char* unreadable = "Runtime error 106 at read_real in factorial.";
constexpr const char* too_deep = "Runtime error 202 at stack check in compute_factorial.";

// Products from 26! on are rounded; from 1e36 on the scientific form starts with a blank.
INSTANTIATE_TEST_SUITE_P(
    results, factorial_outcomes,
    testing::Values(
        outcome_case{"10", "Fakultät n! = 3628800", 0}, outcome_case{"0", "Fakultät n! = 1", 0},
        outcome_case{"1", "Fakultät n! = 1", 0}, outcome_case{"-5", "Fakultät n! = 1", 0},
        outcome_case{"1.5", "Fakultät n! = 1", 0}, outcome_case{"-0", "Fakultät n! = 1", 0},
        outcome_case{"3", "Fakultät n! = 6", 0}, outcome_case{"2.5", "Fakultät n! = 3", 0},
        outcome_case{"3.5", "Fakultät n! = 9", 0}, outcome_case{"4.5", "Fakultät n! = 39", 0},
        outcome_case{"1e1", "Fakultät n! = 3628800", 0}, outcome_case{"5.", "Fakultät n! = 120", 0},
        outcome_case{".5", "Fakultät n! = 1", 0}, outcome_case{"+.5E+1", "Fakultät n! = 120", 0},
        outcome_case{"1e-4998", "Fakultät n! = 1", 0},
        outcome_case{"5 abc", "Fakultät n! = 120", 0},
        outcome_case{"21", "Fakultät n! = 51090942171709440000", 0},
        outcome_case{"25", "Fakultät n! = 15511210043330986000000000", 0},
        outcome_case{"32", "Fakultät n! = 263130836933693530000000000000000000", 0},
        outcome_case{"33", "Fakultät n! =  8.68331761881188650E+0036", 0},
        outcome_case{"100", "Fakultät n! =  9.33262154439441526E+0157", 0},
        outcome_case{"170", "Fakultät n! =  7.25741561530799896E+0306", 0},
        outcome_case{"600", "Fakultät n! =  1.26557231622543074E+1408", 0}));

INSTANTIATE_TEST_SUITE_P(
    errors, factorial_outcomes,
    testing::Values(outcome_case{"abc", unreadable, 106}, outcome_case{"3,5", unreadable, 106},
                    outcome_case{".", unreadable, 106}, outcome_case{"1e", unreadable, 106},
                    outcome_case{"1e+", unreadable, 106}, outcome_case{"--1", unreadable, 106},
                    outcome_case{"1e99999", unreadable, 106},
                    outcome_case{"1e4999", unreadable, 106},
                    outcome_case{"1e4998", unreadable, 106}, outcome_case{"1E4000", too_deep, 202},
                    outcome_case{"30000", too_deep, 202}));

// A token of 64 characters is read; one of 65 is refused. The question and the token fill row 1
// and wrap onto row 2.
TEST(factorial, a_token_may_hold_64_characters) {
  // The question takes 18 of 80 columns, which leaves 62 for the token. With 64 characters two
  // wrap onto row 2, so the result lands on row 4 and the final scroll lifts it to row 3.
  const std::string five_in_64 = std::string(63, '0') + "5";
  const auto read = run_scripted("factorial", five_in_64 + "\r\r");
  EXPECT_EQ(read.exit_code, 0);
  EXPECT_EQ(read.row(3), "Fakultät n! = 120");

  // One more leading zero keeps the value 5 but makes 65 characters. Three of them wrap onto row
  // 2, and the report follows on row 3 without a scroll.
  const auto refused = run_scripted("factorial", "0" + five_in_64 + "\r\r");
  EXPECT_EQ(refused.exit_code, 106);
  EXPECT_EQ(refused.row(2), "005");
  EXPECT_EQ(refused.row(3), unreadable);
}

TEST(factorial, unreadable_answer_is_refused_only_after_its_enter) {
  const auto run = run_scripted("factorial", "3,5");
  EXPECT_EQ(run.exit_code, 255);
  EXPECT_EQ(run.row(1), "Bitte n eingeben: 3,5");
  EXPECT_EQ(run.row(2), "");
}

// Each empty line is echoed as a line break and the read goes on, so two of them push the result
// from row 3 to row 5. The credit has a fixed place on row 25 and does not move.
TEST(factorial, empty_lines_move_the_result_down) {
  const auto run = run_scripted("factorial", "\r\r4\r");
  EXPECT_EQ(run.row(1), "Bitte n eingeben:");
  EXPECT_EQ(run.row(3), "4");
  EXPECT_EQ(run.row(4), "");
  EXPECT_EQ(run.row(5), "Fakultät n! = 24");
  EXPECT_EQ(run.row(25), credit_line);
}

}  // namespace
